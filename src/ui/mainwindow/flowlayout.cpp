/*
 * Implements a Qt layout that wraps its items onto lines. Measuring and placing share one routine,
 * so the height promised for a width matches what setGeometry then does with it. Empty items, such
 * as hidden widgets, take no room on a line.
 */
#include "ui/mainwindow/flowlayout.h"

#include <QWidget>

FlowLayout::FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget *parent)
    : QLayout(parent)
    , hSpacing_(horizontalSpacing)
    , vSpacing_(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items until takeAt hands one to the caller.
    qDeleteAll(items_);
}

void FlowLayout::addItem(QLayoutItem *item)
{
    items_.append(item);
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // Null past the end is how Qt's own loops over a layout know when to stop.
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // Every item may get a line of its own, so the widest one sets the minimum width.
    for (const QLayoutItem *item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // On one line when there is room.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        // Spacing goes only between items: widths 50 and 30 with a spacing of 6 make 86.
        width += (width > 0 ? hSpacing_ : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    QList<QPair<QLayoutItem *, QPoint>> line;
    auto flushLine = [&] {
        // Items of one line share its centre line.
        if (apply)
            for (const auto &[item, at] : line) {
                const QSize hint = item->sizeHint();
                item->setGeometry(
                    QRect(QPoint(at.x(), at.y() + (lineHeight - hint.height()) / 2), hint));
            }
        line.clear();
    };
    for (QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // QRect's right() is one less than the true edge, so in a width of 100 an item ending at
        // exactly 100 still fits. The first item of a line never wraps, however wide it is.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            // Must run before lineHeight is reset, since centring uses the finished line's height.
            flushLine();
            x = area.x();
            y += lineHeight + vSpacing_;
            lineHeight = 0;
        }
        line.append({item, QPoint(x, y)});
        x += hint.width() + hSpacing_;
        lineHeight = std::max(lineHeight, hint.height());
    }
    // The last line has no following item to flush it.
    flushLine();
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}
