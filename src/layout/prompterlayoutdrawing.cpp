/*
 * Paints lines that were laid out and placed beforehand, and leaves the layout unchanged. draw()
 * validates the cuts, turns the clip into block coordinates and finds the pieces it touches.
 * drawPiece() shifts the cuts from text positions into the piece's own, splits each visible line
 * into coloured runs and splits those again at cue notes. drawRun() paints one such stretch, with
 * its underline if it has one.
 */
#include "layout/prompterlayout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "core/textcuts.h"

// Drawing the laid-out lines: the words said in the lit colour, cue notes dimmed,
// only the pieces within the clip.

QColor PrompterLayout::cueNoteColour(const QColor &color, const QColor &background)
{
    // Applied to each channel: at opacity 0.5, a text value of 1.0 over a background of 0.2 gives
    // 0.6.
    const auto mix = [](float a, float b) {
        return float(a * cueNoteOpacity + b * (1 - cueNoteOpacity));
    };
    return QColor::fromRgbF(mix(color.redF(), background.redF()),
                            mix(color.greenF(), background.greenF()),
                            mix(color.blueF(), background.blueF()));
}

void PrompterLayout::draw(QPainter *painter, QPointF origin, const QColor &color, const QColor &lit,
                          std::optional<Cuts> cuts, const QRectF &clip, const QColor &dim) const
{
    // Without pieces, lineHeight_ may still be its initial 0, and it is a divisor below.
    if (!painter || pieces_.empty())
        return;
    // Cuts out of order or past the text's end are dropped whole, not clamped: nextEnd 14 on a
    // text of 12 draws everything in `color`.
    if (cuts && !(cuts->said >= 0 && cuts->said <= cuts->next() && cuts->next() <= cuts->nextEnd &&
                  cuts->nextEnd <= text_.size()))
        cuts.reset();
    // The part of the block to draw, in block coordinates.
    const QRectF block(0, 0, width_, height());
    const QRectF area = clip.isEmpty() ? block : clip.translated(-origin) & block;
    if (area.isEmpty())
        return;
    const int firstLine = std::max(0, int(std::floor(area.top() / lineHeight_)));
    const int lastLine = std::min(lineCount_ - 1, int(std::floor(area.bottom() / lineHeight_)));
    const auto byLine = [](int line, const Piece &p) { return line < p.firstLine; };
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), firstLine, byLine);
    if (it != pieces_.begin())
        --it;
    QColor notes = dim;
    if (!notes.isValid()) {
        notes = color;
        notes.setAlphaF(float(color.alphaF() * cueNoteOpacity));
    }
    painter->save();
    for (; it != pieces_.end() && it->firstLine <= lastLine; ++it)
        drawPiece(painter, origin, *it, area, color, lit, notes, cuts);
    painter->restore();
}

void PrompterLayout::drawPiece(QPainter *painter, QPointF origin, const Piece &p,
                               const QRectF &area, const QColor &color, const QColor &lit,
                               const QColor &dim, const std::optional<Cuts> &cuts) const
{
    // Run boundaries in the piece's own positions; without cuts everything is one run.
    const qsizetype said = cuts ? cuts->said - p.start : 0;
    // A cut before this piece turns negative and one after it exceeds its lines; the min and max
    // below turn both into empty runs.
    const qsizetype nextStart = cuts ? cuts->next() - p.start : 0;
    const qsizetype next = cuts ? cuts->nextEnd - p.start : 0;
    const QColor none;
    for (int i = 0; i < p.lineCount; ++i) {
        const double top = (p.firstLine + i) * lineHeight_;
        if (top + lineHeight_ <= area.top() || top >= area.bottom())
            continue;
        const QTextLine line = p.layout->lineAt(i);
        const qsizetype start = line.textStart();
        const qsizetype end = start + line.textLength();
        const struct {
            qsizetype from, to;
            const QColor &colour;
            bool underline;
        } runs[] = {
            {start, std::min(end, said), lit, false},
            {std::max(start, said), std::min(end, nextStart), color, false},
            {std::max(start, nextStart), std::min(end, next), color, true},
            {std::max(start, next), end, color, false},
        };
        // Each run is cut where a cue note starts or ends; a note is dim whatever
        // run it falls in, as it is never said.
        auto note = std::upper_bound(p.notes.cbegin(), p.notes.cend(), start,
                                     [](qsizetype at, const TextRange &n) { return at < n.upper; });
        // The runs ascend, so `note` only moves forward across them. With a note at 8–12, a run
        // 0–20 is drawn as 0–8, 8–12 dim and 12–20; each step ends beyond `at`, so the loop
        // finishes.
        for (const auto &run : runs) {
            for (qsizetype at = run.from; at < run.to;) {
                while (note != p.notes.cend() && note->upper <= at)
                    ++note;
                if (note != p.notes.cend() && note->lower <= at) {
                    const qsizetype to = std::min(run.to, note->upper);
                    drawRun(painter, origin, line, at, to, dim, none);
                    at = to;
                } else {
                    const qsizetype to =
                        note != p.notes.cend() ? std::min(run.to, note->lower) : run.to;
                    drawRun(painter, origin, line, at, to, run.colour, run.underline ? lit : none);
                    at = to;
                }
            }
        }
    }
}

void PrompterLayout::drawRun(QPainter *painter, QPointF origin, const QTextLine &line,
                             qsizetype from, qsizetype to, const QColor &colour,
                             const QColor &underline) const
{
    if (from >= to)
        return;
    painter->setPen(colour);
    const QList<QGlyphRun> glyphs = line.glyphRuns(int(from), int(to - from));
    for (const QGlyphRun &g : glyphs) {
        // Glyph runs carry their positions within the layout, so only the block's origin is added.
        painter->drawGlyphRun(origin, g);
        if (!underline.isValid())
            continue;
        // Metrics come from font_ rather than the run's own font, so the underline keeps one
        // height and thickness when a fallback font supplies some glyphs.
        const QFontMetricsF metrics(font_);
        const QRectF box = g.boundingRect();
        const double y = line.y() + line.ascent() + metrics.underlinePos();
        painter->fillRect(
            QRectF(origin.x() + box.left(), origin.y() + y, box.width(), metrics.lineWidth()),
            underline);
    }
}
