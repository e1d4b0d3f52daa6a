/*
 * Adds a highlight ring to the default push button while it has focus from the keyboard, on top of
 * what the base style draws.
 */
#include "ui/mainwindow/focusringstyle.h"

#include <QPainter>
#include <QStyleOptionButton>

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton)
        return;
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button || !(button->features & QStyleOptionButton::DefaultButton) ||
        !(button->state & State_HasFocus) || !(button->state & State_KeyboardFocusChange))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(button->palette.color(QPalette::Highlight), ringWidth);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen straddles its path, so half its width is added to keep the stroke's outer edge at
    // ringInset from the button's edge.
    const qreal inset = ringInset + ringWidth / 2.0;
    painter->drawRoundedRect(QRectF(button->rect).adjusted(inset, inset, -inset, -inset), 2, 2);
    painter->restore();
}
