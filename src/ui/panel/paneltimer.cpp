#include "paneltimer.h"

#include <QFontMetricsF>
#include <QPainter>

#include "readingtimer.h"

PanelTimer::PanelTimer(const ReadingTimer &timer)
    : timer_(timer)
{
    refresh();
}

bool PanelTimer::refresh()
{
    QString now = ReadingTimer::text(timer_.reading());
    if (now == text_)
        return false;
    text_ = std::move(now);
    return true;
}

QFont PanelTimer::font(double scale)
{
    QFont f;
    f.setPixelSize(qMax(1, qRound(fontSize * scale)));
    f.setWeight(QFont::Medium);
    return f;
}

double PanelTimer::height(double scale)
{
    return QFontMetricsF(font(scale)).height();
}

double PanelTimer::draw(QPainter &p, double left, double centreY, double scale) const
{
    const QFont f = font(scale);
    const QFontMetricsF metrics(f);
    const double width = metrics.horizontalAdvance(text_);
    QColor colour(Qt::white);
    colour.setAlphaF(float(opacity));
    p.save();
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QPointF(left, centreY - metrics.height() / 2 + metrics.ascent()), text_);
    p.restore();
    return width + gap * scale;
}
