/*
 * Paints the parts of the panel that lie over the script, working them out afresh at each call
 * from the model, the preferences and the layout's style. One path, through drawOverlay, stacks
 * the reading line's marker, the status and the speed note; the progress row is a separate path
 * through drawProgressRow. Panel sizes are multiplied by scale_, so a full-screen view draws the
 * same shapes larger. The row's geometry is worked out both where it is painted and in the two
 * functions that only measure it, so a change to its insets or dot has to be made in all three.
 */
#include "ui/panel/panelview.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextOption>

#include <algorithm>
#include <cmath>

#include "core/appmodel.h"
#include "core/readingline.h"
#include "layout/promptlayout.h"
#include "ui/panel/panelcolours.h"
#include "ui/panel/paneltimer.h"
#include "ui/panel/promptertextview.h"
#include "ui/panel/readinglinemarker.h"
#include "ui/panel/speednote.h"

// What the panel draws over the text: the reading line's marker, the speed note,
// the status pill or notice, and the progress row with the timer.

namespace {
const QColor progressFill = QColor::fromRgbF(0.25f, 0.55f, 1.0f);
const QColor activityGreen = QColor(0x34, 0xC7, 0x59);

QColor whiteAt(double opacity)
{
    QColor c(Qt::white);
    c.setAlphaF(float(opacity));
    return c;
}

QColor blackAt(double opacity)
{
    QColor c(Qt::black);
    c.setAlphaF(float(opacity));
    return c;
}

// Sizes are rounded to whole pixels and kept at 1 or more, as Qt refuses a pixel size of zero or
// less.
QFont pixelFont(double size, QFont::Weight weight)
{
    QFont f;
    f.setPixelSize(qMax(1, qRound(size)));
    f.setWeight(weight);
    return f;
}
} // namespace

// The order is the stacking order: the countdown's backing covers the marker, and the speed note
// stays readable above both.
void PanelView::drawOverlay(QPainter &p, const QRectF &area)
{
    if (model_.prefs().get<Prefs::Key::ReadingLineShown>())
        drawReadingLine(p);
    drawStatus(p, area);
    if (!speedNote_->text().isEmpty() && speedNote_->opacity() > 0)
        drawSpeedNote(p);
}

QRectF PanelView::readingLineRect() const
{
    // The glyphs of the reading line, as the follow target places the next word's
    // line there: the box's top plus whole lines.
    const QRectF box = text_->geometry();
    const PromptStyle &style = layout_.style();
    const double line = style.lineHeight();
    const int index =
        ReadingLine::index(model_.prefs().get<Prefs::Key::ReadingLine>(), box.height(), line);
    // The band is never taller than one line, so tight line spacing cannot make it reach into the
    // line below.
    const double glyphs = std::min(line, PrompterLayout::lineFactor * style.fontSize);
    return {box.left(), box.top() + index * line, box.width(), glyphs};
}

void PanelView::drawReadingLine(QPainter &p)
{
    ReadingLineMarker::draw(p, text_->geometry(), readingLineRect(),
                            colourFromHex(layout_.style().litHex), scale_);
}

void PanelView::drawSpeedNote(QPainter &p)
{
    // Over the middle of the text, where it is seen at a glance, clear of the status
    // pill at the bottom.
    const double k = scale_;
    const QRectF box = text_->geometry();
    const QFont font = pixelFont(noteFontSize * k, QFont::DemiBold);
    const QFontMetricsF metrics(font);
    const double padX = noteMarginX * k;
    const double padY = noteMarginY * k;
    // Both paddings come off before eliding, so a long note ends in an ellipsis and the capsule
    // stays within the text box's width.
    const QString text =
        metrics.elidedText(speedNote_->text(), Qt::ElideRight, box.width() - 2 * padX);
    const double w = metrics.horizontalAdvance(text) + 2 * padX;
    const double h = metrics.height() + 2 * padY;
    const QRectF capsule(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
    // The opacity set here would otherwise fade whatever is drawn next with the same painter.
    p.save();
    p.setOpacity(speedNote_->opacity());
    p.setPen(QPen(whiteAt(0.3), k));
    p.setBrush(blackAt(0.92));
    p.drawRoundedRect(capsule, h / 2, h / 2);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(capsule, Qt::AlignCenter, text);
    p.restore();
}

void PanelView::drawStatus(QPainter &p, const QRectF &area)
{
    const Overlay kind = overlay();
    if (kind == Overlay::None)
        return;
    if (kind == Overlay::Countdown) {
        // At 0.9 opacity the backing leaves the script faintly visible behind the digits.
        QColor back = colourFromHex(layout_.style().backHex);
        back.setAlphaF(float(countdownBackOpacity));
        p.fillRect(area, back);
        const double size = countdownSize * scale_;
        QFont digits = PrompterLayout::prompterFont(size);
        digits.setWeight(QFont::Bold);
        digits.setPixelSize(qRound(size)); // points are logical pixels here
        p.setFont(digits);
        p.setPen(colourFromHex(layout_.style().textHex));
        p.drawText(area, Qt::AlignCenter, overlayText());
        return;
    }
    drawPill(p, area, overlayText(), kind == Overlay::Listening);
}

void PanelView::drawPill(QPainter &p, const QRectF &area, const QString &text, bool notice)
{
    const double k = scale_;
    const double padX = pillPadX * k;
    const double padY = pillPadY * k;
    const QFont font = pixelFont(pillFontSize * k, QFont::Medium);
    const QFontMetricsF metrics(font);
    const double maxTextWidth = area.width() - 2 * textInsetSide * k - 2 * padX;
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    // The notice keeps to two lines; a status pill is one short line.
    QRectF textBox = metrics.boundingRect(QRectF(0, 0, maxTextWidth, 1e6),
                                          Qt::AlignHCenter | Qt::TextWordWrap, text);
    // Only the measured height is cut here; the text itself is still whole and the clip below
    // hides its further lines.
    if (notice)
        textBox.setHeight(qMin(textBox.height(), 2 * metrics.lineSpacing()));
    const double w = textBox.width() + 2 * padX;
    const double h = textBox.height() + 2 * padY;
    // Above the timer's figures when they show, which share the bottom edge.
    const double lift = pillLift * k + (timerShown() ? PanelTimer::height(k) : 0);
    // Centred across `area` but measured up from the view's bottom edge: with a height of 200, a
    // lift of 6 and h of 16, the top is at 178.
    const QRectF capsule(area.center().x() - w / 2, height() - lift - h, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(blackAt(0.92));
    p.drawRoundedRect(capsule, h / 2, h / 2);
    p.setFont(font);
    p.setPen(notice ? QColor(Qt::white) : whiteAt(0.75));
    p.save();
    p.setClipRect(capsule.adjusted(padX, padY, -padX, -padY));
    p.drawText(capsule.adjusted(padX, padY, -padX, -padY), text, option);
    p.restore();
}

double PanelView::progressBarWidth() const
{
    // The same condition decides in drawProgressRow whether a dot is drawn. At scale 1 and a width
    // of 400 the result is 353 with the dot and 364 without.
    const bool dot = model_.prefs().follow() || model_.prefs().voice();
    return width() - scale_ * (2 * progressInsetSide + (dot ? dotSize + rowSpacing : 0));
}

QRectF PanelView::shownRect(const QRectF &drawn) const
{
    if (!layout_.style().flipped)
        return drawn;
    // Mirrored top to bottom only: in a view 200 high, a part drawn from 20 to 50 shows from 150
    // to 180.
    return {drawn.left(), height() - drawn.bottom(), drawn.width(), drawn.height()};
}

QRectF PanelView::progressRowRect() const
{
    // This centre has to agree with centreY in drawProgressRow. At height 200 and scale 1 without
    // the timer, top is 191 and the centre 193.5, giving a rectangle from 190 to 197 with its
    // one-pixel margin above and below.
    const double top = height() - scale_ * (progressInsetBottom + dotSize);
    const double row = scale_ * dotSize;
    // The timer's figures are centred on the row and taller than it.
    const double tall = timerShown() ? std::max(row, PanelTimer::height(scale_)) : row;
    const double centre = top + row / 2;
    return {0, centre - tall / 2 - 1, double(width()), tall + 2};
}

void PanelView::drawProgressRow(QPainter &p)
{
    const Prefs &prefs = model_.prefs();
    // Follow wins when both modes are on, and with neither there is no dot and the bar takes its
    // room.
    std::optional<QColor> dot;
    if (prefs.follow())
        dot = model_.tracker().running() ? activityGreen : whiteAt(0.3);
    else if (prefs.voice())
        dot = model_.voice().speaking() ? activityGreen : whiteAt(0.3);

    const double k = scale_;
    const double dotSide = dotSize * k;
    const double barHeight = progressHeight * k;
    const double inset = progressInsetSide * k;
    const double centreY = height() - progressInsetBottom * k - dotSide / 2;
    // The bar gets what is left between the two ends: at width 400 and scale 1, the dot spans 377
    // to 382 and the bar then ends at 371.
    double right = width() - inset;
    if (dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(*dot);
        p.drawEllipse(QRectF(right - dotSide, centreY - dotSide / 2, dotSide, dotSide));
        right -= dotSide + rowSpacing * k;
    }
    double left = inset;
    if (timerShown())
        left += timer_->draw(p, inset, centreY, k);
    const QRectF bar(left, centreY - barHeight / 2, right - left, barHeight);
    // In a narrow view the dot and the timer may leave no room; they are already drawn by now and
    // only the bar is dropped.
    if (bar.width() <= 0)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(whiteAt(0.18));
    p.drawRoundedRect(bar, barHeight / 2, barHeight / 2);
    // Clamped so that the fill cannot run past the track at either end.
    const double progress = std::clamp(model_.engine().progress(), 0.0, 1.0);
    if (progress > 0) {
        p.setBrush(progressFill);
        p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * progress, barHeight),
                          barHeight / 2, barHeight / 2);
    }
}
