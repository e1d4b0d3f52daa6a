#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QMouseEvent;
class QWidget;

// Drags the panel sideways along the top edge with the left button. The panel
// never takes the focus and has no title bar, so the window manager cannot move
// it: the drag is done here, from the view's own mouse events. A press that moves
// less than the desktop's drag distance stays a click (which plays or pauses);
// once it is a drag, its moves and release go no further than here.
class PanelDrag final : public QObject {
    Q_OBJECT
public:
    // Where the window's left edge may go for one it is dragged to; nothing
    // while the window cannot be dragged (then a press and release stay a click).
    using Clamp = std::function<std::optional<int>(int x)>;
    // Told the left edge where a drag ended.
    using Dropped = std::function<void(int x)>;

    // Watches `view`'s mouse and moves `window`; parented to `view`.
    PanelDrag(QWidget *window, QWidget *view, Clamp clamp, Dropped dropped);
    Q_DISABLE_COPY_MOVE(PanelDrag)

    [[nodiscard]] bool dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool press(const QMouseEvent &event);
    bool move(const QMouseEvent &event);
    bool release(const QMouseEvent &event);

    QPointer<QWidget> window_;
    Clamp clamp_;
    Dropped dropped_;
    bool pressed_ = false;
    bool dragging_ = false;
    int pressX_ = 0; // global, where the button went down
    int startX_ = 0; // the window's left edge then
};
