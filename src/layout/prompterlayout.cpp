#include "prompterlayout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "prefs.h"
#include "textcuts.h"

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

// Characters that end a paragraph. A carriage return followed by a line feed is one break.
bool isParagraphBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// Spaces that hang at the end of a line: they never push a word to the next line.
bool isHangingSpace(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

PrompterLayout::PrompterLayout() = default;
PrompterLayout::~PrompterLayout() = default;

double PrompterLayout::usableFontSize(double size)
{
    if (!std::isfinite(size) || size < minFontSize)
        return minFontSize;
    return std::min(size, maxFontSize);
}

bool PrompterLayout::setContent(const QString &text, const Style &style)
{
    // A text handed over again shares our copy's buffer, which spares comparing
    // a long script on every frame.
    const bool sameText =
        text.size() == text_.size() && (text.constData() == text_.constData() || text == text_);
    if (laidOut_ && sameText && style == style_) {
        if (isComplete())
            return false;
        addParagraphs({}, std::nullopt); // the rest of a layout begun a part at a time
        return true;
    }
    // An edit of the same style lays out again only the paragraphs it touched.
    std::vector<Paragraph> previous;
    qsizetype head = 0;
    qsizetype tail = 0;
    if (laidOut_ && style == style_) {
        previous.swap(paragraphs_);
        std::tie(head, tail) = sharedEnds(text);
    }
    const qsizetype oldSize = text_.size();
    text_ = text;
    style_ = style;
    layOut(std::move(previous), head, tail, oldSize);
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
    // Only the paragraphs already laid out can be kept.
    const auto [head, tail] = sharedEnds(text);
    const qsizetype keptTail = std::max(qsizetype(0), tail - (text_.size() - laidOutTo()));
    return std::max(qsizetype(0), text.size() - std::min(head, laidOutTo()) - keptTail);
}

bool PrompterLayout::beginContent(const QString &text, const Style &style)
{
    const bool sameText =
        text.size() == text_.size() && (text.constData() == text_.constData() || text == text_);
    if (laidOut_ && sameText && style == style_)
        return false;
    text_ = text;
    style_ = style;
    startLayout();
    return true;
}

bool PrompterLayout::continueLayout(std::chrono::steady_clock::time_point deadline)
{
    if (!laidOut_)
        return true;
    addParagraphs({}, deadline);
    return isComplete();
}

void PrompterLayout::layOut(std::vector<Paragraph> previous, qsizetype head, qsizetype tail,
                            qsizetype oldSize)
{
    startLayout();
    const qsizetype n = text_.size();
    // A paragraph whose text and both ends lie in the unchanged head or tail of
    // the text keeps its shaped lines; only their vertical places are set again.
    const qsizetype shift = n - oldSize;
    const auto reusable = [&](qsizetype from, qsizetype end) -> Paragraph * {
        qsizetype oldStart = -1;
        if (end < head)
            oldStart = from;
        else if (from > 0 && from - 1 >= n - tail)
            oldStart = from - shift;
        if (oldStart < 0)
            return nullptr;
        const auto it =
            std::lower_bound(previous.begin(), previous.end(), oldStart,
                             [](const Paragraph &p, qsizetype at) { return p.start < at; });
        if (it == previous.end() || it->start != oldStart || it->length != end - from ||
            !it->layout)
            return nullptr;
        return &*it;
    };
    addParagraphs(reusable, std::nullopt);
}

void PrompterLayout::startLayout()
{
    laidOut_ = true;
    lastEnd_ = -1;
    paragraphs_.clear();
    lineStarts_.clear();
    lineCount_ = 0;
    scanned_ = 0;

    fontSize_ = usableFontSize(style_.fontSize);
    width_ = std::isfinite(style_.width) ? std::clamp(style_.width, minWidth, maxWidth) : minWidth;
    lineHeight_ = Prefs::lineHeightFor(fontSize_, style_.lineSpacing);
    const PointsDevice device;
    font_ = QFont(prompterFont(fontSize_), &device);
    const QFontMetricsF metrics(font_);
    // The glyphs sit in the upper 1.2 letter sizes of each line, centred there when the
    // font is shorter; the extra spacing goes below them.
    const double natural = metrics.ascent() + metrics.descent();
    baseline_ = std::max(0.0, (lineFactor * fontSize_ - natural) / 2) + metrics.ascent();
}

void PrompterLayout::addParagraphs(const Reuse &reuse,
                                   std::optional<std::chrono::steady_clock::time_point> deadline)
{
    // Read through a const reference: indexing the member itself would detach it from
    // the caller's string and spoil the cheap identity check of setContent.
    const QString &text = text_;
    const qsizetype n = text.size();
    lastEnd_ = -1;
    qsizetype start = scanned_;
    auto addParagraph = [&](qsizetype end) {
        Paragraph p;
        p.start = start;
        p.length = end - start;
        p.firstLine = lineCount_;
        int count = 0;
        if (Paragraph *old = reuse ? reuse(start, end) : nullptr) {
            p.layout = std::move(old->layout);
            p.breaks = std::move(old->breaks);
            count = p.layout->lineCount();
            for (int i = 0; i < count; ++i)
                placeLine(p.layout->lineAt(i), lineCount_ + i);
        } else {
            p.layout = makeLayout(text.mid(start, end - start), true);
            count = placeLines(*p.layout, lineCount_);
        }
        for (int i = 0; i < count; ++i)
            lineStarts_.push_back(start + p.layout->lineAt(i).textStart());
        lineCount_ += count;
        paragraphs_.push_back(std::move(p));
    };
    for (qsizetype i = start; i < n; ++i) {
        if (!isParagraphBreak(text[i]))
            continue;
        addParagraph(i);
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
        if (deadline && start < n && std::chrono::steady_clock::now() >= *deadline) {
            scanned_ = start;
            return;
        }
    }
    // A break at the very end opens no further line; an empty text has no lines.
    if (start < n || (n > 0 && paragraphs_.empty()))
        addParagraph(n);
    scanned_ = n;
}

std::unique_ptr<QTextLayout> PrompterLayout::makeLayout(const QString &text, bool keep) const
{
    auto layout = std::make_unique<QTextLayout>(text, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(style_.alignLeft ? Qt::AlignLeft | Qt::AlignAbsolute : Qt::AlignHCenter);
    option.setTextDirection(Qt::LayoutDirectionAuto);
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

int PrompterLayout::paragraphAt(qsizetype pos) const
{
    const auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), pos,
                                     [](qsizetype v, const Paragraph &p) { return v < p.start; });
    return int(it - paragraphs_.begin()) - 1;
}

int PrompterLayout::lineAt(const Paragraph &p, qsizetype pos) const
{
    const auto first = lineStarts_.begin() + p.firstLine;
    const auto last = first + p.layout->lineCount();
    const auto it = std::upper_bound(first, last, p.start + pos);
    return int(it - lineStarts_.begin()) - 1;
}

int PrompterLayout::linesUpTo(qsizetype end) const
{
    end = std::clamp(end, qsizetype(0), text_.size());
    if (end == 0 || paragraphs_.empty())
        return 0;
    if (end == lastEnd_)
        return lastLines_;
    const Paragraph &p = paragraphs_[size_t(paragraphAt(end))];
    const qsizetype e = end - p.start;
    int lines = 0;
    if (e == 0)
        lines = p.firstLine; // the prefix ends with a break, which opens no line
    else if (e > p.length)
        lines = p.firstLine + p.layout->lineCount(); // it ends inside or after the break
    else
        lines = p.firstLine + linesWithin(p, e);
    lastEnd_ = end;
    lastLines_ = lines;
    return lines;
}

int PrompterLayout::linesWithin(const Paragraph &p, qsizetype e) const
{
    const int line = lineAt(p, e - 1);
    if (breaksAt(p, e))
        return line - p.firstLine + 1;
    // No line may break where the prefix ends, so the prefix can take more of the line
    // that starts before the last break opportunity than the whole text did. Lines
    // that end before that opportunity are the same for both; lay out the rest again.
    p.breaks->setPosition(e);
    const qsizetype opportunity = std::max(qsizetype(0), p.breaks->toPreviousBoundary());
    const int from = opportunity > 0 ? lineAt(p, opportunity - 1) : p.firstLine;
    const qsizetype fromPos = lineStarts_[size_t(from)] - p.start;
    const auto rest = makeLayout(p.layout->text().mid(fromPos, e - fromPos), false);
    return from - p.firstLine + placeLines(*rest, from);
}

bool PrompterLayout::breaksAt(const Paragraph &p, qsizetype e) const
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
    const auto byLine = [](int l, const Paragraph &p) { return l < p.firstLine; };
    const auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), line, byLine) - 1;
    return it->layout->lineAt(line - it->firstLine).naturalTextRect();
}

int PrompterLayout::lineOf(qsizetype pos) const
{
    if (paragraphs_.empty())
        return 0;
    pos = std::clamp(pos, qsizetype(0), text_.size());
    const Paragraph &p = paragraphs_[size_t(std::max(0, paragraphAt(pos)))];
    return std::clamp(lineAt(p, pos - p.start), p.firstLine,
                      p.firstLine + std::max(0, p.layout->lineCount() - 1));
}

double PrompterLayout::heightUpTo(qsizetype end) const
{
    return std::ceil(linesUpTo(end) * lineHeight_ - roundingSlack);
}

void PrompterLayout::draw(QPainter *painter, QPointF origin, const QColor &color, const QColor &lit,
                          std::optional<Cuts> cuts, const QRectF &clip) const
{
    if (!painter || paragraphs_.empty())
        return;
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
    const auto byLine = [](int line, const Paragraph &p) { return line < p.firstLine; };
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), firstLine, byLine);
    if (it != paragraphs_.begin())
        --it;
    painter->save();
    for (; it != paragraphs_.end() && it->firstLine <= lastLine; ++it)
        drawParagraph(painter, origin, *it, area, color, lit, cuts);
    painter->restore();
}

void PrompterLayout::drawParagraph(QPainter *painter, QPointF origin, const Paragraph &p,
                                   const QRectF &area, const QColor &color, const QColor &lit,
                                   const std::optional<Cuts> &cuts) const
{
    const QFontMetricsF metrics(font_);
    // Run boundaries in the paragraph's own positions; without cuts everything is one run.
    const qsizetype said = cuts ? cuts->said - p.start : 0;
    const qsizetype nextStart = cuts ? cuts->next() - p.start : 0;
    const qsizetype next = cuts ? cuts->nextEnd - p.start : 0;
    const int count = p.layout->lineCount();
    for (int i = 0; i < count; ++i) {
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
        for (const auto &run : runs) {
            if (run.from >= run.to)
                continue;
            painter->setPen(run.colour);
            const QList<QGlyphRun> glyphs = line.glyphRuns(int(run.from), int(run.to - run.from));
            for (const QGlyphRun &g : glyphs) {
                painter->drawGlyphRun(origin, g);
                if (!run.underline)
                    continue;
                const QRectF box = g.boundingRect();
                const double y = line.y() + line.ascent() + metrics.underlinePos();
                painter->fillRect(QRectF(origin.x() + box.left(), origin.y() + y, box.width(),
                                         metrics.lineWidth()),
                                  lit);
            }
        }
    }
}
