/*
 * Paints two-line list rows and tells the view how much room they need. paint() lets the style
 * draw the item without its text, then draws the title and the model's summary over it. sizeHint()
 * adds up the same fonts, gap and padding that paint() uses, so a change to one needs the same
 * change to the other.
 */
#include "ui/mainwindow/scriptrowdelegate.h"

#include <QApplication>
#include <QPainter>

#include "ui/mainwindow/scriptlistmodel.h"

namespace {
constexpr double captionScale = 0.85;
}

QFont ScriptRowDelegate::titleFont(const QFont &base)
{
    QFont f = base;
    f.setBold(true);
    return f;
}

QFont ScriptRowDelegate::captionFont(const QFont &base)
{
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() * captionScale);
    return f;
}

void ScriptRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString title = opt.text;
    // With the text taken out, the style draws the item's background and selection but not the
    // title, which would otherwise appear twice.
    opt.text.clear();
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QRect area =
        opt.rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const QFont tf = titleFont(opt.font);
    const QFont cf = captionFont(opt.font);
    const QFontMetrics tm(tf);

    // The view goes on using this painter, so font and pen are put back at the end.
    painter->save();
    painter->setFont(tf);
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect titleRect(area.left(), area.top(), area.width(), tm.height());
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      tm.elidedText(title, Qt::ElideRight, area.width()));

    painter->setFont(cf);
    QColor dim = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    dim.setAlphaF(selected ? 0.8f : 0.6f);
    painter->setPen(dim);
    const QFontMetrics cm(cf);
    // bottom() of a QRect is the last pixel row inside it, hence the + 1: a title 20 high from y 6
    // ends at 25, and the caption starts at 28, leaving a gap of 2.
    const QRect wordsRect(area.left(), titleRect.bottom() + 1 + lineGap, area.width(), cm.height());
    painter->drawText(wordsRect, Qt::AlignLeft | Qt::AlignVCenter,
                      cm.elidedText(index.data(ScriptListModel::SummaryRole).toString(),
                                    Qt::ElideRight, area.width()));
    painter->restore();
}

QSize ScriptRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const QFontMetrics tm(titleFont(option.font));
    const QFontMetrics cm(captionFont(option.font));
    // With heights of 20 and 16 the row is 20 + 2 + 16 + 12 = 50 high.
    return {tm.averageCharWidth() * 12, tm.height() + lineGap + cm.height() + 2 * verticalPadding};
}
