/*
 * Turns left-button events of a watched view into sideways moves of a window. press() records the
 * start, move() decides when it becomes a drag, and release() reports where it ended. A handler
 * returning true keeps the event from the view.
 */
#include "ui/panel/paneldrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>

PanelDrag::PanelDrag(QWidget *window, QWidget *view, Clamp clamp, Dropped dropped)
    : QObject(view)
    , window_(window)
    , clamp_(std::move(clamp))
    , dropped_(std::move(dropped))
{
    view->installEventFilter(this);
}

bool PanelDrag::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return press(*static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return move(*static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return release(*static_cast<QMouseEvent *>(event));
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool PanelDrag::press(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton || !window_)
        return false;
    pressed_ = true;
    dragging_ = false;
    // Global, because view coordinates would shift as the window moves.
    pressX_ = int(event.globalPosition().x());
    startX_ = window_->x();
    return false; // the view still sees the press: a release without a drag is a click
}

bool PanelDrag::move(const QMouseEvent &event)
{
    if (!pressed_ || !window_ || !(event.buttons() & Qt::LeftButton))
        return false;
    // Measured from the press, so clamped moves add up no error: pressed at 800 with the window at
    // 500, a pointer at 830 asks for 530.
    const int dx = int(event.globalPosition().x()) - pressX_;
    if (!dragging_ && std::abs(dx) < QApplication::startDragDistance())
        return false;
    const std::optional<int> x = clamp_(startX_ + dx);
    if (!x)
        return false;
    // From here the distance test is skipped, so the window can return to its start.
    dragging_ = true;
    window_->move(*x, window_->y());
    return true;
}

bool PanelDrag::release(const QMouseEvent &event)
{
    if (event.button() != Qt::LeftButton)
        return false;
    pressed_ = false;
    if (!dragging_)
        return false;
    // Cleared first, so dragging() is already false inside the callback.
    dragging_ = false;
    if (window_)
        dropped_(window_->x());
    return true; // the end of a drag is no click
}
