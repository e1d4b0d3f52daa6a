/*
 * Paints two triangles just outside the text box, tips inward, level with the middle of the given
 * line, and restores the painter's state afterwards.
 */
#include "ui/panel/readinglinemarker.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

void ReadingLineMarker::draw(QPainter &painter, const QRectF &textBox, const QRectF &line,
                             const QColor &colour, double scale)
{
    painter.save();
    QColor arrow = colour;
    arrow.setAlphaF(float(arrowOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrow);
    const double w = arrowWidth * scale;
    // Capped at the line's band: at scale 2 a band 20 high cuts the wanted 28 to 20, while the
    // width stays 16.
    const double h = std::min(arrowHeight * scale, line.height());
    const double y = line.center().y();
    const double leftTip = textBox.left() - arrowGap * scale;
    const double rightTip = textBox.right() + arrowGap * scale;
    painter.drawPolygon(
        QPolygonF{{leftTip - w, y - h / 2}, {leftTip, y}, {leftTip - w, y + h / 2}});
    painter.drawPolygon(
        QPolygonF{{rightTip + w, y - h / 2}, {rightTip, y}, {rightTip + w, y + h / 2}});
    painter.restore();
}
