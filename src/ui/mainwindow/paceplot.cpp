/*
 * Draws one take's words a minute along the script, with an optional second take dashed beneath it
 * for comparison. setTakes() stores the reports, works out the ceiling both curves share and has
 * rebuild() turn each report into a painter path; paintEvent() then only strokes these paths over
 * the grid and the marked stretches. The paths are in widget pixels, so they depend on both
 * plotArea() and ceiling_, and a change of either has to be followed by rebuild(), as setTakes()
 * and resizeEvent() do.
 */
#include "paceplot.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {
constexpr int leftMargin = 44;
constexpr int rightMargin = 10;
constexpr int topMargin = 8;
constexpr int bottomMargin = 22;
constexpr int markHeight = 5;
const QColor skippedShade{0xC6, 0x28, 0x28, 40};
const QColor rereadMark{0xE0, 0x8A, 0x00};
} // namespace

PacePlot::PacePlot(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer clears the background before painting, so paintEvent() has to fill the whole
    // widget first.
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

void PacePlot::setTakes(std::optional<TakeReport> take, std::optional<TakeReport> other)
{
    take_ = std::move(take);
    // A second take counts only beside a first one, which lets paintEvent() stop early when take_
    // is empty.
    other_ = take_ ? std::move(other) : std::nullopt;
    // The top of the plot: the fastest stretch of either take, to the next grid line.
    double fastest = 0;
    for (const std::optional<TakeReport> *r : {&take_, &other_})
        if (*r)
            for (double p : (*r)->pace())
                if (!std::isnan(p))
                    fastest = std::max(fastest, p);
    // Rounded up to a whole grid step and never under 200: a fastest pace of 212 gives 250, one of
    // 150 gives 200. The floor also keeps the divisions by ceiling_ away from zero when there is
    // no pace at all. It must be set before rebuild(), which scales by it.
    ceiling_ = std::max(200.0, std::ceil(fastest / paceStep) * paceStep);
    rebuild();
    update();
}

void PacePlot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

QRectF PacePlot::plotArea() const
{
    return QRectF(rect()).adjusted(leftMargin, topMargin, -rightMargin, -bottomMargin);
}

// Each word's point sits in the middle of its slot: with 4 words over 400 pixels, the first is 50
// pixels in. A NaN pace ends the current stretch, and the next number starts a new one with
// moveTo(), so gaps are not bridged by a line.
QPainterPath PacePlot::curve(const TakeReport &report) const
{
    const QRectF area = plotArea();
    const QList<double> &pace = report.pace();
    const double words = std::max<double>(1, double(pace.size()));
    QPainterPath path;
    bool open = false;
    // Per pixel column at most one point: a long script draws as fast as a short one.
    double lastX = -1;
    for (qsizetype i = 0; i < pace.size(); ++i) {
        if (std::isnan(pace[i])) {
            open = false;
            continue;
        }
        const double x = area.left() + (double(i) + 0.5) / words * area.width();
        const double y = area.bottom() - std::min(pace[i], ceiling_) / ceiling_ * area.height();
        // A point less than a pixel from the last one drawn is dropped, except at the end of a
        // stretch, so that the line still reaches its last word.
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
    takeCurve_ = take_ ? curve(*take_) : QPainterPath();
    otherCurve_ = other_ ? curve(*other_) : QPainterPath();
}

void PacePlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Base));
    const QRectF area = plotArea();
    p.setRenderHint(QPainter::Antialiasing, false);

    // Grid lines and their words a minute.
    QColor grid = pal.color(QPalette::Text);
    grid.setAlpha(40);
    QColor label = pal.color(QPalette::Text);
    label.setAlpha(150);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    p.setFont(small);
    // The ceiling is a multiple of paceStep, so the last line falls on the top edge: 200 gives
    // five lines, from 0 to 200.
    for (int wpm = 0; wpm <= int(ceiling_); wpm += paceStep) {
        const double y = area.bottom() - wpm / ceiling_ * area.height();
        p.setPen(grid);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(label);
        p.drawText(QRectF(0, y - 8, leftMargin - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(wpm));
    }
    p.drawText(QRectF(area.left(), area.bottom() + 4, area.width(), bottomMargin - 4),
               Qt::AlignLeft | Qt::AlignTop, tr("start"));
    p.drawText(QRectF(area.left(), area.bottom() + 4, area.width(), bottomMargin - 4),
               Qt::AlignHCenter | Qt::AlignTop, tr("words a minute along the script"));
    p.drawText(QRectF(area.left(), area.bottom() + 4, area.width(), bottomMargin - 4),
               Qt::AlignRight | Qt::AlignTop, tr("end"));
    if (!take_)
        return;

    const double words = std::max<double>(1, double(take_->words().size()));
    // Gives the left edge of a word's slot, where curve() uses its middle. With 100 words over 400
    // pixels, a span from 10 to 15 starts 40 pixels in and is 20 wide.
    const auto xOf = [&](qsizetype i) { return area.left() + double(i) / words * area.width(); };
    // At least one pixel wide, or a short span in a long script could vanish.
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
    // Drawn first, so that the main take's curve lies on top where the two cross.
    if (other_) {
        QColor c = pal.color(QPalette::Text);
        c.setAlpha(120);
        p.setPen(QPen(c, 1.5, Qt::DashLine));
        p.drawPath(otherCurve_);
    }
    p.setPen(QPen(pal.color(QPalette::Highlight), 2));
    p.drawPath(takeCurve_);
}
