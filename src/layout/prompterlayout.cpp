#include "layout/prompterlayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/cuenotes.h"
#include "core/paragraphbreak.h"
#include "core/prefs.h"
#include "core/textcuts.h"

namespace {

// Widest box we lay out; far beyond any screen, well inside the text engine's
// fixed-point range.
constexpr double maxWidth = 1e6;
// The text engine's fixed-point resolution of positions.
constexpr double subpixels = 64;
// Absorbs rounding noise in lines × lineHeight before rounding up to a whole point.
constexpr double roundingSlack = 1e-6;

// A paint device that only answers the resolution: fonts resolved against it take
// their point size as a size in logical pixels.
class PointsDevice : public QPaintDevice {
public:
    static constexpr int dotsPerInch = 72;
    [[nodiscard]] QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    [[nodiscard]] int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dotsPerInch;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }
};

// Spaces that hang at the end of a line: they never push a word to the next line.
bool isHangingSpace(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

PrompterLayout::PrompterLayout(Glyphs glyphs)
    : glyphs_(glyphs)
{}
PrompterLayout::~PrompterLayout() = default;

double PrompterLayout::usableFontSize(double size)
{
    if (!std::isfinite(size) || size < minFontSize)
        return minFontSize;
    return std::min(size, maxFontSize);
}

bool PrompterLayout::setContent(const QString &text, const Style &style)
{
    if (!beginContent(text, style) && isComplete())
        return false;
    addPieces(std::nullopt); // all of it, or the rest of a layout begun a part at a time
    return true;
}

std::pair<qsizetype, qsizetype> PrompterLayout::sharedEnds(const QString &text) const
{
    const TextCuts::SharedEnds ends = TextCuts::sharedEnds(text, text_);
    return {ends.prefix, ends.suffix};
}

qsizetype PrompterLayout::freshCharacters(const QString &text, const Style &style) const
{
    if (!laidOut_ || style != style_)
        return text.size();
    const bool sameText =
        text.size() == text_.size() && (text.constData() == text_.constData() || text == text_);
    if (sameText)
        return text.size() - laidOutTo();
    // Only the pieces already laid out can be kept.
    const auto [head, tail] = sharedEnds(text);
    const qsizetype keptTail = std::max(qsizetype(0), tail - (text_.size() - laidOutTo()));
    return std::max(qsizetype(0), text.size() - std::min(head, laidOutTo()) - keptTail);
}

bool PrompterLayout::beginContent(const QString &text, const Style &style)
{
    // A text handed over again shares our copy's buffer, which spares comparing
    // a long script on every frame.
    const bool sameText =
        text.size() == text_.size() && (text.constData() == text_.constData() || text == text_);
    if (laidOut_ && sameText && style == style_)
        return false;
    // An edit of the same style lays out again only the pieces it touched; of a
    // layout still being made, only the pieces made so far can be kept.
    std::optional<Kept> kept;
    if (laidOut_ && style == style_) {
        kept.emplace();
        kept->pieces.swap(pieces_);
        std::tie(kept->head, kept->tail) = sharedEnds(text);
        kept->oldSize = text_.size();
    }
    text_ = text;
    style_ = style;
    startLayout();
    kept_ = std::move(kept);
    return true;
}

bool PrompterLayout::continueLayout(std::chrono::steady_clock::time_point deadline)
{
    if (!laidOut_)
        return true;
    addPieces(deadline);
    return isComplete();
}

void PrompterLayout::startLayout()
{
    laidOut_ = true;
    lastEnd_ = -1;
    kept_.reset();
    pieces_.clear();
    lineStarts_.clear();
    lineCount_ = 0;
    scanned_ = 0;
    midParagraph_ = false;

    notes_ = style_.cueNotes ? CueNotes::find(text_) : QList<TextRange>();
    fontSize_ = usableFontSize(style_.fontSize);
    width_ = std::isfinite(style_.width) ? std::clamp(style_.width, minWidth, maxWidth) : minWidth;
    lineHeight_ = Prefs::lineHeightFor(fontSize_, style_.lineSpacing);
    const PointsDevice device;
    font_ = QFont(prompterFont(fontSize_, style_.typeface), &device);
    const QFontMetricsF metrics(font_);
    // The glyphs sit in the upper 1.2 letter sizes of each line, centred there when the
    // font is shorter; the extra spacing goes below them.
    const double natural = metrics.ascent() + metrics.descent();
    baseline_ = std::max(0.0, (lineFactor * fontSize_ - natural) / 2) + metrics.ascent();
}

void PrompterLayout::addPieces(std::optional<std::chrono::steady_clock::time_point> deadline)
{
    lastEnd_ = -1;
    // A break at the very end opens no further line; an empty text has no lines.
    while (scanned_ < text_.size()) {
        addPiece();
        if (deadline && scanned_ < text_.size() && std::chrono::steady_clock::now() >= *deadline)
            return;
    }
    kept_.reset();
}

void PrompterLayout::addPiece()
{
    // Read through a const reference: indexing the member itself would detach it from
    // the caller's string and spoil the cheap identity check of setContent.
    const QString &text = text_;
    const qsizetype n = text.size();
    Piece p;
    p.start = scanned_;
    p.firstLine = lineCount_;
    p.opensParagraph = !midParagraph_;
    p.rightToLeft = p.opensParagraph ? paragraphIsRightToLeft(p.start) : pieces_.back().rightToLeft;
    if (Piece *old = keptPiece(p.start, p.opensParagraph, p.rightToLeft)) {
        p.length = old->length;
        p.lineCount = old->lineCount;
        p.endsParagraph = old->endsParagraph;
        p.layout = std::move(old->layout);
        p.breaks = std::move(old->breaks);
        p.notes = std::move(old->notes);
        for (int i = 0; i < p.lineCount; ++i)
            placeLine(p.layout->lineAt(i), lineCount_ + i);
    } else {
        layOutPiece(p, keptStartAfter(p.start));
    }
    for (int i = 0; i < p.lineCount; ++i)
        lineStarts_.push_back(p.start + p.layout->lineAt(i).textStart());
    lineCount_ += p.lineCount;
    qsizetype next = p.start + p.length;
    if (p.endsParagraph && next < n) {
        if (text[next] == u'\r' && next + 1 < n && text[next + 1] == u'\n')
            ++next;
        ++next;
    }
    midParagraph_ = !p.endsParagraph;
    scanned_ = next;
    pieces_.push_back(std::move(p));
}

void PrompterLayout::layOutPiece(Piece &p, qsizetype resync) const
{
    const QString &text = text_;
    const qsizetype n = text.size();
    for (qsizetype window = pieceChars;; window *= 2) {
        const qsizetype limit = std::min(n, p.start + window);
        qsizetype end = p.start;
        while (end < limit && !isParagraphBreak(text[end]))
            ++end;
        p.endsParagraph = end < limit || end == n;
        p.layout = makeLayout(text.mid(p.start, end - p.start), p.start, p.rightToLeft,
                              glyphs_ == Glyphs::Keep);
        p.notes = notesWithin(p.start, end - p.start);
        const int count = placeLines(*p.layout, p.firstLine);
        if (p.endsParagraph) {
            p.length = end - p.start;
            p.lineCount = count;
            return;
        }
        // The last line was cut short by the end of the window: the next piece lays
        // it out again with the text that follows. Before it, the lines are those of
        // the whole paragraph, as each line depends only on the text from its start.
        p.lineCount = count - 1;
        if (resync > p.start && resync < end) {
            for (int i = 1; i < count; ++i)
                if (p.start + p.layout->lineAt(i).textStart() == resync) {
                    p.lineCount = i;
                    break;
                }
        }
        if (p.lineCount > 0) {
            p.length = p.layout->lineAt(p.lineCount).textStart();
            return;
        }
        // A single line took the whole window; try a wider one.
    }
}

PrompterLayout::Piece *PrompterLayout::keptPiece(qsizetype from, bool opensParagraph,
                                                 bool rightToLeft)
{
    if (!kept_)
        return nullptr;
    const qsizetype n = text_.size();
    const qsizetype shift = n - kept_->oldSize;
    // In the unchanged tail, the whole rest of the text is the old one moved by
    // `shift`; in the unchanged head, only what lies before `head` is.
    const bool inTail = from >= n - kept_->tail;
    const qsizetype oldStart = inTail ? from - shift : from;
    std::vector<Piece> &pieces = kept_->pieces;
    const auto it = std::lower_bound(pieces.begin(), pieces.end(), oldStart,
                                     [](const Piece &p, qsizetype at) { return p.start < at; });
    if (it == pieces.end() || it->start != oldStart || !it->layout ||
        it->opensParagraph != opensParagraph || it->rightToLeft != rightToLeft)
        return nullptr;
    // Its italics must be those of the notes there now: a bracket typed elsewhere in
    // the paragraph can open or close a note in a piece whose text is unchanged.
    if (notesWithin(from, it->layout->text().size()) != it->notes)
        return nullptr;
    if (inTail)
        return &*it;
    // The lines depend on all the text the piece was laid out from, and on whether a
    // paragraph ends right after it.
    const qsizetype reach = from + it->layout->text().size();
    if (reach > kept_->head)
        return nullptr;
    if (it->endsParagraph && reach < n && !isParagraphBreak(text_[reach]))
        return nullptr;
    return &*it;
}

qsizetype PrompterLayout::keptStartAfter(qsizetype from) const
{
    if (!kept_)
        return -1;
    const qsizetype shift = text_.size() - kept_->oldSize;
    const qsizetype after = std::max(from - shift, kept_->oldSize - kept_->tail - 1);
    const std::vector<Piece> &pieces = kept_->pieces;
    const auto it = std::upper_bound(pieces.begin(), pieces.end(), after,
                                     [](qsizetype at, const Piece &p) { return at < p.start; });
    if (it == pieces.end() || it->opensParagraph)
        return -1;
    return it->start + shift;
}

bool PrompterLayout::paragraphIsRightToLeft(qsizetype from) const
{
    const QString &text = text_;
    qsizetype end = from;
    while (end < text.size() && !isParagraphBreak(text[end]))
        ++end;
    return QStringView(text).sliced(from, end - from).isRightToLeft();
}

QList<TextRange> PrompterLayout::notesWithin(qsizetype from, qsizetype length) const
{
    QList<TextRange> within;
    const auto first =
        std::upper_bound(notes_.cbegin(), notes_.cend(), from,
                         [](qsizetype at, const TextRange &note) { return at < note.upper; });
    for (auto it = first; it != notes_.cend() && it->lower < from + length; ++it)
        within.append(
            TextRange{std::max(it->lower, from) - from, std::min(it->upper, from + length) - from});
    return within;
}

std::unique_ptr<QTextLayout> PrompterLayout::makeLayout(const QString &text, qsizetype from,
                                                        bool rightToLeft, bool keep) const
{
    auto layout = std::make_unique<QTextLayout>(text, font_);
    // Cue notes are set in italics, which changes their width: measuring and
    // drawing both lay them out so.
    const QList<TextRange> notes = notesWithin(from, text.size());
    if (!notes.isEmpty()) {
        QTextCharFormat italic;
        italic.setFontItalic(true);
        QList<QTextLayout::FormatRange> formats;
        formats.reserve(notes.size());
        for (const TextRange &note : notes)
            formats.append({int(note.lower), int(note.upper - note.lower), italic});
        layout->setFormats(formats);
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(style_.alignLeft ? Qt::AlignLeft | Qt::AlignAbsolute : Qt::AlignHCenter);
    // A piece of a paragraph, or a part laid out again, takes the direction of the
    // whole paragraph rather than that of its own first letters.
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    // Keeping the shaped glyphs lets drawing reuse them frame after frame.
    layout->setCacheEnabled(keep);
    return layout;
}

int PrompterLayout::placeLines(QTextLayout &layout, int firstLine) const
{
    int count = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width_);
        placeLine(line, firstLine + count);
        ++count;
    }
    layout.endLayout();
    return count;
}

void PrompterLayout::placeLine(QTextLine line, int index) const
{
    // Baselines on a fixed grid, whatever fallback fonts a line uses. The text engine
    // keeps positions in 64ths of a point: round towards the inside of the line's slot.
    const double top = index * lineHeight_;
    const double y = top + baseline_ - line.ascent();
    line.setPosition(QPointF(0, std::ceil(y * subpixels) / subpixels));
}

int PrompterLayout::pieceAt(qsizetype pos) const
{
    const auto it = std::upper_bound(pieces_.begin(), pieces_.end(), pos,
                                     [](qsizetype v, const Piece &p) { return v < p.start; });
    return int(it - pieces_.begin()) - 1;
}

int PrompterLayout::lineAt(const Piece &p, qsizetype pos) const
{
    const auto first = lineStarts_.begin() + p.firstLine;
    const auto last = first + p.lineCount;
    const auto it = std::upper_bound(first, last, p.start + pos);
    return int(it - lineStarts_.begin()) - 1;
}

int PrompterLayout::linesUpTo(qsizetype end) const
{
    end = std::clamp(end, qsizetype(0), text_.size());
    if (end == 0 || pieces_.empty())
        return 0;
    if (end == lastEnd_)
        return lastLines_;
    const Piece &p = pieces_[size_t(pieceAt(end))];
    const qsizetype e = end - p.start;
    int lines = 0;
    if (e == 0)
        lines = p.firstLine; // the prefix ends with a break or a whole line
    else if (e > p.length)
        lines = p.firstLine + p.lineCount; // it ends inside or after the break
    else
        lines = p.firstLine + linesWithin(p, e);
    lastEnd_ = end;
    lastLines_ = lines;
    return lines;
}

int PrompterLayout::linesWithin(const Piece &p, qsizetype e) const
{
    const int line = lineAt(p, e - 1);
    if (breaksAt(p, e))
        return line - p.firstLine + 1;
    // No line may break where the prefix ends, so the prefix can take more of the line
    // that starts before the last break opportunity than the whole text did. Lines
    // that end before that opportunity are the same for both; lay out the rest again.
    // Without an opportunity in the piece, the word runs on from an earlier line
    // that it filled, and the piece's own lines are the ones to lay out again.
    p.breaks->setPosition(e);
    const qsizetype opportunity = std::max(qsizetype(0), p.breaks->toPreviousBoundary());
    const int from = opportunity > 0 ? lineAt(p, opportunity - 1) : p.firstLine;
    const qsizetype fromPos = lineStarts_[size_t(from)] - p.start;
    const auto rest = makeLayout(p.layout->text().mid(fromPos, e - fromPos), p.start + fromPos,
                                 p.rightToLeft, false);
    return from - p.firstLine + placeLines(*rest, from);
}

bool PrompterLayout::breaksAt(const Piece &p, qsizetype e) const
{
    const QString &text = p.layout->text();
    qsizetype o = e;
    while (o < p.length && isHangingSpace(text[o]))
        ++o;
    if (o == p.length)
        return true;
    if (!p.breaks)
        p.breaks = std::make_unique<QTextBoundaryFinder>(QTextBoundaryFinder::Line, text);
    p.breaks->setPosition(o);
    return p.breaks->isAtBoundary();
}

QRectF PrompterLayout::lineRect(int line) const
{
    if (line < 0 || line >= lineCount_)
        return {};
    const auto byLine = [](int l, const Piece &p) { return l < p.firstLine; };
    const auto it = std::upper_bound(pieces_.begin(), pieces_.end(), line, byLine) - 1;
    return it->layout->lineAt(line - it->firstLine).naturalTextRect();
}

int PrompterLayout::lineOf(qsizetype pos) const
{
    if (pieces_.empty())
        return 0;
    pos = std::clamp(pos, qsizetype(0), text_.size());
    const Piece &p = pieces_[size_t(std::max(0, pieceAt(pos)))];
    return std::clamp(lineAt(p, pos - p.start), p.firstLine,
                      p.firstLine + std::max(0, p.lineCount - 1));
}

double PrompterLayout::heightUpTo(qsizetype end) const
{
    return std::ceil(linesUpTo(end) * lineHeight_ - roundingSlack);
}
