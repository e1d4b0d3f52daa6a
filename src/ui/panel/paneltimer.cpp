#include "paneltimer.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "readingtimer.h"

PanelTimer::PanelTimer(const ReadingTimer &timer)
    : timer_(timer)
{
    refresh();
}

bool PanelTimer::refresh()
{
    const ReadingTimer::Reading reading = timer_.reading();
    const double second = std::floor(reading.elapsed);
    if (timer_.counting() && second == shownSecond_)
        return false;
    shownSecond_ = second;
    QString now = ReadingTimer::text(reading);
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
