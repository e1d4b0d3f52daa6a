#pragma once

#include <QObject>

// Which display shows the prompter's text now: the panel at the top, or a whole
// screen. The prompter window publishes it each time it lays itself out (full
// screen needs its screen connected, so the setting alone does not say); the model,
// the shared layout and the phone read it from here rather than from the window.
class DisplayState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY changed)

public:
    using QObject::QObject;
    Q_DISABLE_COPY_MOVE(DisplayState)

    [[nodiscard]] bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool fullScreen)
    {
        if (fullScreen_ == fullScreen)
            return;
        fullScreen_ = fullScreen;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    bool fullScreen_ = false;
};
