/*
 * Draws up to two pace curves over a grid, on the widget or into an image. setTakes stores the
 * reports, sets the scale both curves share and has rebuild trace them into paths; a resize traces
 * them again. paint does the drawing for both targets: it uses those paths when its area is the
 * widget's and otherwise traces curves for the area it was given. Since the paths depend on the
 * ceiling, the takes and the size, a change to one of these needs a rebuild before the next paint.
 */
#include "ui/mainwindow/paceplot.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

#include "ui/mainwindow/uistyle.h"

namespace {
constexpr int leftMargin = 44;
constexpr int rightMargin = 10;
constexpr int topMargin = 24; // the legend's row
constexpr int legendSwatch = 18;
constexpr int legendGap = 14;
// Around the plot in a picture: the title above, the axes' titles left and below.
constexpr int pictureTitleHeight = 40;
constexpr int pictureAxisTitle = 24;
constexpr int picturePadding = 12;
constexpr int bottomMargin = 22;
constexpr int markHeight = 5;
const QColor skippedShade{0xC6, 0x28, 0x28, 40};
const QColor rereadMark{0xE0, 0x8A, 0x00};

QPen takePen(const QPalette &pal)
{
    return QPen(pal.color(QPalette::Highlight), 2);
}

QPen otherPen(const QPalette &pal)
{
    QColor c = pal.color(QPalette::Text);
    c.setAlpha(120);
    return QPen(c, 1.5, Qt::DashLine);
}
} // namespace

PacePlot::PacePlot(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer clears the widget before painting, so paint has to fill its whole bounds first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(tr("Pace along the script"));
}

QSize PacePlot::sizeHint() const
{
    return {480, 180};
}

QSize PacePlot::minimumSizeHint() const
{
    return {200, 110};
}

void PacePlot::setTakes(std::optional<TakeReport> take, std::optional<TakeReport> other,
                        const QString &takeName, const QString &otherName)
{
    take_ = std::move(take);
    // A second take is kept only beside a first, so code that finds no take need not look for
    // another.
    other_ = take_ ? std::move(other) : std::nullopt;
    takeName_ = takeName.isEmpty() ? tr("this take") : takeName;
    otherName_ = otherName.isEmpty() ? tr("the other take") : otherName;
    // The top of the plot: the fastest stretch of either take, to the next grid line.
    double fastest = 0;
    // Words without a pace are NaN and are left out of the maximum.
    for (const std::optional<TakeReport> *r : {&take_, &other_})
        if (*r)
            for (double p : (*r)->pace())
                if (!std::isnan(p))
                    fastest = std::max(fastest, p);
    // A fastest pace of 212 gives ceil(4.24) = 5 steps, so 250; 130 would give 150 and is raised
    // to 200, which also serves when there is no pace at all.
    ceiling_ = std::max(200.0, std::ceil(fastest / paceStep) * paceStep);
    // Comes after the ceiling, by which curve scales its heights.
    rebuild();
    update();
}

void PacePlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

QRectF PacePlot::plotArea(const QRectF &bounds)
{
    return bounds.adjusted(leftMargin, topMargin, -rightMargin, -bottomMargin);
}

QList<PacePlot::LegendEntry> PacePlot::legend() const
{
    QList<LegendEntry> entries;
    if (!take_)
        return entries;
    entries.append({Mark::Take, takeName_});
    if (other_)
        entries.append({Mark::Other, otherName_});
    // Both kinds of stretch come from the first take; the second adds only its curve.
    if (!take_->skipped().isEmpty())
        entries.append({Mark::Skipped, tr("passed over")});
    if (!take_->reread().isEmpty())
        entries.append({Mark::Reread, tr("read twice")});
    return entries;
}

// Gives each word an equal share of the width with its point in the middle: with 4 words over 400
// pixels, the first lies 50 pixels in. A pace of 100 under a ceiling of 200 lies at half height.
QPainterPath PacePlot::curve(const TakeReport &report, const QRectF &area) const
{
    const QList<double> &pace = report.pace();
    const double words = std::max<double>(1, double(pace.size()));
    QPainterPath path;
    bool open = false;
    // Per pixel column at most one point: a long script draws as fast as a short one.
    double lastX = -1;
    for (qsizetype i = 0; i < pace.size(); ++i) {
        // A gap in the pace ends the line; the next measured word starts a new one with moveTo.
        if (std::isnan(pace[i])) {
            open = false;
            continue;
        }
        const double x = area.left() + (double(i) + 0.5) / words * area.width();
        const double y = area.bottom() - std::min(pace[i], ceiling_) / ceiling_ * area.height();
        // With 1000 words over 400 pixels each word takes 0.4, so about every third point is kept.
        // The last word before a gap or the end is kept however close, so the line reaches it; the
        // size test must come before reading pace[i + 1].
        if (open && x - lastX < 1 && i + 1 < pace.size() && !std::isnan(pace[i + 1]))
            continue;
        if (open)
            path.lineTo(x, y);
        else
            path.moveTo(x, y);
        open = true;
        lastX = x;
    }
    return path;
}

void PacePlot::rebuild()
{
    curvesArea_ = plotArea(rect());
    takeCurve_ = take_ ? curve(*take_, curvesArea_) : QPainterPath();
    otherCurve_ = other_ ? curve(*other_, curvesArea_) : QPainterPath();
}

void PacePlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect());
}

void PacePlot::paint(QPainter &p, const QRectF &bounds, bool captioned) const
{
    const QPalette &pal = palette();
    p.fillRect(bounds, pal.color(QPalette::Base));
    const QRectF area = plotArea(bounds);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Grid lines and their words a minute.
    QColor grid = pal.color(QPalette::Text);
    grid.setAlpha(40);
    QColor label = pal.color(QPalette::Text);
    label.setAlpha(150);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    // The ceiling is a multiple of the step, so the last line falls on the top edge: a ceiling of
    // 200 gives five, from 0 to 200.
    for (int wpm = 0; wpm <= int(ceiling_); wpm += paceStep) {
        const double y = area.bottom() - wpm / ceiling_ * area.height();
        p.setPen(grid);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(label);
        p.drawText(QRectF(bounds.left(), y - 8, leftMargin - 6, 16),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(wpm));
    }
    p.drawText(QRectF(area.left(), area.bottom() + 4, area.width(), bottomMargin - 4),
               Qt::AlignLeft | Qt::AlignTop, tr("start"));
    if (captioned)
        p.drawText(QRectF(area.left(), area.bottom() + 4, area.width(), bottomMargin - 4),
                   Qt::AlignHCenter | Qt::AlignTop, tr("words a minute along the script"));
    p.drawText(QRectF(area.left(), area.bottom() + 4, area.width(), bottomMargin - 4),
               Qt::AlignRight | Qt::AlignTop, tr("end"));
    if (!take_)
        return;

    // Counts words() where curve counts pace(), so shades and curve line up only while both lists
    // have the same length.
    const double words = std::max<double>(1, double(take_->words().size()));
    // Gives a word's left edge, not its middle, and a span ends at the left edge of `to`: over 10
    // words and 500 pixels, 2 to 4 covers pixels 100 to 200. Widths have a floor of one pixel, so
    // a short span in a long script stays visible.
    const auto xOf = [&](qsizetype i) { return area.left() + double(i) / words * area.width(); };
    for (const TakeReport::Span &s : take_->skipped())
        p.fillRect(
            QRectF(xOf(s.from), area.top(), std::max(1.0, xOf(s.to) - xOf(s.from)), area.height()),
            skippedShade);
    for (const TakeReport::Span &s : take_->reread())
        p.fillRect(QRectF(xOf(s.from), area.bottom() - markHeight,
                          std::max(1.0, xOf(s.to) - xOf(s.from)), markHeight),
                   rereadMark);

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    // The cached curves fit the widget; another size (a picture) draws its own.
    const bool cached = area == curvesArea_;
    // Drawn first, so the take itself lies on top where they cross.
    if (other_) {
        p.setPen(otherPen(pal));
        p.drawPath(cached ? otherCurve_ : curve(*other_, area));
    }
    p.setPen(takePen(pal));
    p.drawPath(cached ? takeCurve_ : curve(*take_, area));
    paintLegend(p, QRectF(area.left(), bounds.top(), area.width(), topMargin));
}

QImage PacePlot::picture(const QString &title) const
{
    QImage image(pictureSize, QImage::Format_RGB32);
    const QPalette &pal = palette();
    image.fill(pal.color(QPalette::Base));
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF whole(QPointF(0, 0), QSizeF(pictureSize));
    const QRectF inner = whole.adjusted(picturePadding, picturePadding / 2.0, -picturePadding,
                                        -picturePadding / 2.0);

    p.setPen(pal.color(QPalette::Text));
    const QFont heading = UiStyle::headingFont(font());
    p.setFont(heading);
    const QRectF titleRow(inner.left(), inner.top(), inner.width(), pictureTitleHeight);
    p.drawText(titleRow, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(heading).elidedText(title, Qt::ElideRight, int(titleRow.width())));

    // In the 960 by 420 picture, inner runs from (12, 6) to (948, 414) and this from (36, 46) to
    // (948, 390).
    const QRectF plot = inner.adjusted(pictureAxisTitle, pictureTitleHeight, 0, -pictureAxisTitle);
    paint(p, plot, false);

    QFont axis = font();
    // paint leaves its small font and its own pen on the painter, so both are set again.
    p.setFont(axis);
    p.setPen(pal.color(QPalette::Text));
    const QRectF area = plotArea(plot);
    const qsizetype words = take_ ? take_->words().size() : 0;
    p.drawText(QRectF(area.left(), plot.bottom(), area.width(), pictureAxisTitle),
               Qt::AlignHCenter | Qt::AlignVCenter,
               tr("position in the script, from the first word to the last (%n words)", nullptr,
                  int(words)));
    // The pace's title reads upwards along its axis.
    p.save();
    // The origin moves to the middle of the axis before the turn, so a rectangle centred on it, as
    // long as the plot is high, runs along the axis.
    p.translate(inner.left() + pictureAxisTitle / 2.0, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-area.height() / 2, -pictureAxisTitle / 2.0, area.height(), pictureAxisTitle),
               Qt::AlignCenter, tr("words a minute"));
    p.restore();
    p.end();
    image.setText(QStringLiteral("Title"), title);
    return image;
}

void PacePlot::paintLegend(QPainter &p, const QRectF &row) const
{
    const QPalette &pal = palette();
    // Measured in the font paint has set, the small one.
    const QFontMetricsF metrics(p.font());
    double x = row.left();
    const double middle = row.center().y();
    for (const LegendEntry &entry : legend()) {
        const QRectF swatch(x, middle - markHeight / 2.0, legendSwatch, markHeight);
        switch (entry.mark) {
        case Mark::Take:
        case Mark::Other:
            p.setPen(entry.mark == Mark::Take ? takePen(pal) : otherPen(pal));
            p.drawLine(QPointF(swatch.left(), middle), QPointF(swatch.right(), middle));
            break;
        case Mark::Skipped:
            p.fillRect(swatch.adjusted(0, -4, 0, 4), skippedShade);
            break;
        case Mark::Reread:
            p.fillRect(swatch, rereadMark);
            break;
        }
        x += legendSwatch + 5;
        QColor text = pal.color(QPalette::Text);
        text.setAlpha(190);
        p.setPen(text);
        const double width = metrics.horizontalAdvance(entry.label);
        p.drawText(QRectF(x, row.top(), width + 2, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   entry.label);
        x += width + legendGap;
    }
}
