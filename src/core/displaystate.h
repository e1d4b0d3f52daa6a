#pragma once

#include <QObject>

// Whether the prompter's text is on screen and on which display: the panel at the
// top, or a whole screen. The prompter window publishes it as it is shown, hidden
// and laid out (full screen needs its screen connected, so the setting alone does
// not say); the model, the shared layout and the phone read it from here rather
// than from the window.
class DisplayState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY changed)

public:
    using QObject::QObject;
    Q_DISABLE_COPY_MOVE(DisplayState)

    [[nodiscard]] bool shown() const { return shown_; }
    void setShown(bool shown)
    {
        if (shown_ == shown)
            return;
        shown_ = shown;
        Q_EMIT changed();
    }
    // As last laid out, also while hidden.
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
    bool shown_ = false;
    bool fullScreen_ = false;
};
