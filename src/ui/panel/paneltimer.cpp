/*
 * Draws the reading timer's figures from a cached image. refresh() fetches the text and discards
 * the image when it differs; draw() renders again only if the image is gone or the scale or pixel
 * ratio has changed. New figures therefore appear only after refresh().
 */
#include "ui/panel/paneltimer.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "core/readingtimer.h"

PanelTimer::PanelTimer(const ReadingTimer &timer)
    : timer_(timer)
{
    refresh();
}

bool PanelTimer::refresh()
{
    const ReadingTimer::Reading reading = timer_.reading();
    const double second = std::floor(reading.elapsed);
    // Readings of 12.3 and 12.9 share second 12, so the later one is skipped. A timer that is not
    // counting bypasses this, so its changes show at once.
    if (timer_.counting() && second == shownSecond_)
        return false;
    shownSecond_ = second;
    QString now = ReadingTimer::text(reading);
    if (now == text_)
        return false;
    text_ = std::move(now);
    // A null image tells draw() to render anew.
    rendered_ = QImage();
    return true;
}

QFont PanelTimer::font(double scale)
{
    QFont f;
    // Qt needs a pixel size above zero.
    f.setPixelSize(qMax(1, qRound(fontSize * scale)));
    f.setWeight(QFont::Medium);
    return f;
}

double PanelTimer::height(double scale)
{
    return QFontMetricsF(font(scale)).height();
}

double PanelTimer::draw(QPainter &p, double left, double centreY, double scale)
{
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (rendered_.isNull() || renderedScale_ != scale || rendered_.devicePixelRatio() != dpr) {
        const QFont f = font(scale);
        const QFontMetricsF metrics(f);
        const QSizeF size(std::ceil(metrics.horizontalAdvance(text_)) + 1,
                          std::ceil(metrics.height()));
        // At ratio 1.5, 41 by 13 becomes 62 by 20 pixels; the minimum keeps the image paintable.
        rendered_ =
            QImage((size * dpr).toSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
        // Lets the painter below work in unscaled units.
        rendered_.setDevicePixelRatio(dpr);
        rendered_.fill(Qt::transparent);
        QPainter r(&rendered_);
        r.setRenderHint(QPainter::TextAntialiasing);
        QColor colour(Qt::white);
        colour.setAlphaF(float(opacity));
        r.setFont(f);
        r.setPen(colour);
        r.drawText(QPointF(0, metrics.ascent()), text_);
        renderedScale_ = scale;
    }
    const QSizeF size = rendered_.deviceIndependentSize();
    p.drawImage(QPointF(left, std::round(centreY - size.height() / 2)), rendered_);
    return size.width() + gap * scale;
}
