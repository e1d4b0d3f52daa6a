#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "panelhost.h"

class AppModel;
class PanelView;

// Owns the floating prompter window: frameless, above everything, on every
// desktop, out of the taskbar, never activated by a click. It is created on the
// first show() and kept for the life of the process; hiding only unmaps it.
class PrompterPanelController final : public QObject, public PanelHost {
    Q_OBJECT
public:
    // What the window system can do for the panel, supplied by the platform layer.
    struct WindowSupport {
        std::function<void(QWidget *)> applyHints; // before the first map
        std::function<bool()> compositorActive;    // translucency works
        std::function<void(QWidget *, bool)> excludeFromCapture;
    };

    explicit PrompterPanelController(AppModel &model, WindowSupport support = {},
                                     QObject *parent = nullptr);
    ~PrompterPanelController() override;
    Q_DISABLE_COPY_MOVE(PrompterPanelController)

    [[nodiscard]] bool isVisible() const override;
    void show() override;
    void hide() override;
    void layout() override;

    [[nodiscard]] QWidget *window() const { return window_; }
    [[nodiscard]] PanelView *view() const { return view_; }
    // Milliseconds from the first show() to the first painted frame, or -1.
    [[nodiscard]] qint64 firstFrameMs() const { return firstFrameMs_; }

private:
    void create();
    void applyShape();

    AppModel &model_;
    WindowSupport support_;
    QPointer<QWidget> window_;
    PanelView *view_ = nullptr;
    bool translucent_ = false;
    qint64 firstFrameMs_ = -1;
};
