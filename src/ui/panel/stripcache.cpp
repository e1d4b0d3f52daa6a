#include "ui/panel/stripcache.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "layout/prompterlayout.h"

namespace {

// Cuts the layout would not honour draw like no cuts at all, and no cuts draw like
// cuts that light nothing and underline nothing.
Cuts effectiveCuts(const std::optional<Cuts> &cuts, qsizetype textSize)
{
    if (cuts && cuts->said >= 0 && cuts->said <= cuts->next() && cuts->next() <= cuts->nextEnd &&
        cuts->nextEnd <= textSize)
        return *cuts;
    return {0, 0};
}

} // namespace

StripCache::StripCache(const PrompterLayout &layout)
    : layout_(layout)
{}

void StripCache::clear()
{
    strips_.clear();
}

void StripCache::dropFrom(double top)
{
    if (strips_.empty() || stripHeight_ <= 0)
        return;
    strips_.erase(strips_.lower_bound(int(std::floor(top * dpr_ / stripHeight_))), strips_.end());
}

void StripCache::setStyle(const Style &style)
{
    const bool sameLook = style.color == style_.color && style.lit == style_.lit &&
                          style.background == style_.background &&
                          style.mirrored == style_.mirrored && style.flipped == style_.flipped;
    const Cuts before = effectiveCuts(style_.cuts, layout_.text().size());
    const Cuts after = effectiveCuts(style.cuts, layout_.text().size());
    style_ = style;
    if (!sameLook) {
        clear();
        return;
    }
    // Between the first position that is lit in one and not the other and the end of
    // the farther underlined word, the colours differ; elsewhere nothing changed.
    if (before != after)
        dropLinesBetween(std::min(before.said, after.said),
                         std::max(before.nextEnd, after.nextEnd));
}

void StripCache::dropLinesBetween(qsizetype from, qsizetype to)
{
    if (strips_.empty() || stripHeight_ <= 0)
        return;
    const int first = layout_.lineOf(from);
    const int last = layout_.lineOf(std::max(from, to - 1));
    // The lines' slots, widened to their glyphs' boxes (tall glyphs may reach past a
    // slot) and by a pixel of antialiased edge.
    const double lineHeight = layout_.lineHeight();
    const double top = std::min(first * lineHeight, layout_.lineRect(first).top() - 1);
    const double bottom = std::max((last + 1) * lineHeight, layout_.lineRect(last).bottom() + 1);
    const int firstStrip = int(std::floor(top * dpr_ / stripHeight_));
    const int lastStrip = int(std::floor((std::ceil(bottom * dpr_) - 1) / stripHeight_));
    strips_.erase(strips_.lower_bound(firstStrip), strips_.upper_bound(lastStrip));
}

double StripCache::snapped(double offset, double dpr)
{
    if (!std::isfinite(offset) || !(dpr > 0))
        return 0;
    return std::round(offset * dpr) / dpr;
}

void StripCache::reset(double width, int stripHeight, double dpr)
{
    clear();
    width_ = width;
    pixelWidth_ = int(std::ceil(width * dpr));
    stripHeight_ = stripHeight;
    dpr_ = dpr;
}

double StripCache::compose(QPainter &painter, double width, double height, double offset,
                           double dpr)
{
    if (!(dpr > 0) || width <= 0 || height <= 0 || layout_.lineCount() == 0)
        return snapped(offset, dpr);
    const int stripHeight = std::max(1, int(std::ceil(linesPerStrip * layout_.lineHeight() * dpr)));
    if (width != width_ || stripHeight != stripHeight_ || dpr != dpr_)
        reset(width, stripHeight, dpr);

    // Whole device pixels, so every strip lands on the device grid exactly as its
    // glyphs would have been placed by drawing them directly.
    const double rowOffset = std::round(std::isfinite(offset) ? offset * dpr : 0);
    const double firstRow = rowOffset;
    const double lastRow = rowOffset + std::ceil(height * dpr); // exclusive
    // The last line's glyphs may reach a little below its slot.
    const double blockRows = std::ceil((layout_.height() + layout_.lineHeight()) * dpr);
    const int firstStrip = std::max(0, int(std::floor(firstRow / stripHeight)));
    const int lastStrip = int(std::floor((std::min(lastRow, blockRows) - 1) / stripHeight));

    for (int i = firstStrip; i <= lastStrip; ++i) {
        auto it = strips_.find(i);
        if (it == strips_.end())
            it = strips_.emplace(i, render(i)).first;
        const double top = (double(i) * stripHeight - rowOffset) / dpr;
        const double y = style_.flipped ? height - top - stripHeight / dpr : top;
        painter.drawImage(QPointF(0, y), it->second);
    }
    // Keep one strip beyond each end of the shown ones, for the next frames; drop the rest.
    strips_.erase(strips_.begin(), strips_.lower_bound(firstStrip - 1));
    strips_.erase(strips_.upper_bound(std::max(firstStrip, lastStrip) + 1), strips_.end());
    return rowOffset / dpr;
}

QImage StripCache::render(int index)
{
    const bool opaque = style_.background.alpha() == 255;
    QImage image(pixelWidth_, stripHeight_,
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr_);
    const double width = width_;
    const double height = stripHeight_ / dpr_;
    const double top = double(index) * stripHeight_ / dpr_;
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRectF(0, 0, width, height), style_.background);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (style_.mirrored || style_.flipped) {
        p.translate(style_.mirrored ? width : 0, style_.flipped ? height : 0);
        p.scale(style_.mirrored ? -1 : 1, style_.flipped ? -1 : 1);
    }
    const QColor lit = style_.lit.isValid() ? style_.lit : style_.color;
    layout_.draw(&p, QPointF(0, -top), style_.color, lit, style_.cuts, QRectF(0, 0, width, height),
                 PrompterLayout::cueNoteColour(style_.color, style_.background));
    ++renders_;
    return image;
}

qsizetype StripCache::bytes() const
{
    qsizetype total = 0;
    for (const auto &[index, image] : strips_)
        total += image.sizeInBytes();
    return total;
}
