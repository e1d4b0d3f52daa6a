#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "core/panelhost.h"
#include "ui/panel/panelgeometry.h"

class AppModel;
class PanelView;
class PromptLayout;

// Owns the floating prompter window: frameless, above everything, on every
// desktop, out of the taskbar, never activated by a click. It is created on the
// first show() and kept for the life of the process; hiding only unmaps it.
// The same window is either the panel at the top of the screen or, when the
// settings ask for it and the chosen screen is connected, covers that whole screen.
class PrompterPanelController final : public QObject, public PanelHost {
    Q_OBJECT
public:
    // What the window system can do for the panel, supplied by the platform layer.
    struct WindowSupport {
        std::function<void(QWidget *)> applyHints; // before the first map
        std::function<bool()> compositorActive;    // translucency works
        std::function<void(QWidget *, bool)> excludeFromCapture;
        // Before each show and at every layout: whether the window covers its screen.
        std::function<void(QWidget *, bool fullScreen)> place;
        // Moving to another screen takes an unmap and a new map.
        std::function<bool()> remapsForScreen;
        // What the window system needs beyond Qt::WindowTransparentForInput for
        // clicks to pass through the window (a window manager's frame around it).
        std::function<void(QWidget *, bool through)> passClicks;
        // Whether the window system lets the panel move itself (a drag); yes when not given.
        std::function<bool()> movable;
    };

    // Both must outlive the controller; the view draws the lines of `promptLayout`. The
    // controller is the model's panel while it lives.
    PrompterPanelController(AppModel &model, PromptLayout &promptLayout, WindowSupport support = {},
                            QObject *parent = nullptr);
    ~PrompterPanelController() override;
    Q_DISABLE_COPY_MOVE(PrompterPanelController)

    [[nodiscard]] bool isVisible() const override;
    void show() override;
    void hide() override;
    void layout() override;

    [[nodiscard]] QWidget *window() const { return window_; }
    [[nodiscard]] PanelView *view() const { return view_; }
    // Whether the text shows full screen now: asked for, and its screen is connected.
    [[nodiscard]] bool isFullScreen() const;
    // The name of the screen the window was last placed on (see PanelGeometry::ScreenInfo).
    [[nodiscard]] QString screenName() const { return screenName_; }
    // Milliseconds from the first show() to the first painted frame, or -1.
    [[nodiscard]] qint64 firstFrameMs() const { return firstFrameMs_; }

Q_SIGNALS:
    // The window was shown or hidden, by this controller or by anyone else.
    void visibleChanged(bool visible);

private:
    void create();
    void applyShape();
    // The centred frame of the panel moved by the user's offset on `screen`.
    [[nodiscard]] QRect placedAlongTop(const QRect &centred,
                                       const PanelGeometry::ScreenInfo &screen);
    // A left edge the panel is dragged to, kept on its screen (nothing where it
    // cannot be dragged); and kept for next time.
    [[nodiscard]] std::optional<int> clampedPanelX(int x) const;
    void keepPanelX(int x);
    void applyClickThrough();

    AppModel &model_;
    PromptLayout &promptLayout_;
    WindowSupport support_;
    QPointer<QWidget> window_;
    PanelView *view_ = nullptr;
    bool translucent_ = false;
    QString screenName_;
    PanelGeometry::ScreenInfo panelScreen_; // the panel's screen at the last layout
    int centredX_ = 0;                      // the panel's left edge when centred there
    qint64 firstFrameMs_ = -1;
};
