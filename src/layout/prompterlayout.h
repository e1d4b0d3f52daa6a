#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <chrono>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/textmeasurer.h"
#include "core/wordmatching.h"

class QPainter;
class QTextBoundaryFinder;
class QTextLayout;
class QTextLine;

// The prompter text laid out once for a text and a style: wrapped to the box width,
// one line every `lineHeight()` points, so that N × lineHeight holds N lines in any
// font. Drawing and measuring both read this one layout, so they cannot disagree.
//
// Positions are UTF-16 indices into the text. A point is a logical pixel: the font is
// resolved at 72 dots per inch, so `fontSize` 20 gives glyphs 20 logical pixels tall.
class PrompterLayout {
public:
    using Style = TextMeasurer::Style;

    // Font sizes outside this range (and non-finite ones) are brought into it.
    static constexpr double minFontSize = 1;
    static constexpr double maxFontSize = 512;
    // Widths below this (and non-finite ones) are laid out at it.
    static constexpr double minWidth = 1;
    // The share of a line height taken by the line itself; the rest is extra spacing.
    static constexpr double lineFactor = 1.2;
    // How strongly cue notes are drawn, as a share of the text colour's opacity.
    static constexpr double cueNoteOpacity = 0.5;
    // A paragraph longer than this is laid out a piece of about this many characters
    // at a time.
    static constexpr qsizetype pieceChars = 4096;

    // Whether the shaped glyphs stay with the lines. Drawing needs them frame after
    // frame; a layout that only counts lines lets them go piece by piece, which keeps
    // a long script's layout to a small part of the memory.
    enum class Glyphs { Keep, Drop };

    explicit PrompterLayout(Glyphs glyphs = Glyphs::Keep);
    ~PrompterLayout();
    PrompterLayout(const PrompterLayout &) = delete;
    PrompterLayout &operator=(const PrompterLayout &) = delete;
    PrompterLayout(PrompterLayout &&) = delete;
    PrompterLayout &operator=(PrompterLayout &&) = delete;

    // Lays `text` out with `style`, unless both equal the current ones. Returns whether
    // it laid the text out again.
    bool setContent(const QString &text, const Style &style);

    // A long text laid out in one go would hold the caller for a second, so it may be
    // laid out a part at a time instead: beginContent() starts again (false when
    // text and style are the current ones; an edit keeps what it left alone, as
    // setContent does), continueLayout() adds paragraphs (or pieces of a long one)
    // until `deadline` has passed and returns whether the layout is complete. Until
    // then every query answers for the lines laid out so far: the first lines can be
    // drawn at once, and positions further on fall on the last known line.
    bool beginContent(const QString &text, const Style &style);
    bool continueLayout(std::chrono::steady_clock::time_point deadline);
    [[nodiscard]] bool isComplete() const { return scanned_ >= text_.size(); }
    // How far into the text the laid-out lines reach.
    [[nodiscard]] qsizetype laidOutTo() const { return std::min(scanned_, text_.size()); }
    // About how many characters setContent(text, style) would have to lay out afresh:
    // none when nothing changed, the edited part for an edit in the same style, else
    // the whole text.
    [[nodiscard]] qsizetype freshCharacters(const QString &text, const Style &style) const;

    [[nodiscard]] const QString &text() const { return text_; }
    [[nodiscard]] const Style &style() const { return style_; }
    [[nodiscard]] const QFont &font() const { return font_; }
    // The font size and width actually used, after bringing them into range.
    [[nodiscard]] double fontSize() const { return fontSize_; }
    [[nodiscard]] double width() const { return width_; }
    // fontSize × (1.2 + the extra spacing of the style's line spacing).
    [[nodiscard]] double lineHeight() const { return lineHeight_; }

    // Number of laid-out lines; an empty text has none. A break at the very end of
    // the text does not open another line.
    [[nodiscard]] int lineCount() const { return lineCount_; }
    // Where each line starts in the text, in order; as many as lineCount().
    [[nodiscard]] const std::vector<qsizetype> &lineStarts() const { return lineStarts_; }
    // The box of line `line`'s glyphs (ascent to descent, as wide as its text), in block
    // coordinates; empty for a line that does not exist. Line i lies within
    // [i × lineHeight(), (i + 1) × lineHeight()).
    [[nodiscard]] QRectF lineRect(int line) const;
    // The line holding position `pos` (clamped to the text), 0 for an empty text.
    [[nodiscard]] int lineOf(qsizetype pos) const;
    // The cue notes set apart in the text (none unless the style asks for them).
    [[nodiscard]] const QList<TextRange> &cueNotes() const { return notes_; }
    // The natural height of the block: lineCount() × lineHeight().
    [[nodiscard]] double height() const { return lineCount_ * lineHeight_; }
    // Lines that text[0, end) alone would take with this style. Answered from the
    // layout of the whole text when a line may break where the prefix ends (the
    // usual case: `end` is the end of a word); otherwise the little that may differ
    // is laid out again.
    [[nodiscard]] int linesUpTo(qsizetype end) const;
    // linesUpTo(end) × lineHeight(), rounded up to a whole point.
    [[nodiscard]] double heightUpTo(qsizetype end) const;

    // Draws the block with its top-left corner at `origin`. With valid `cuts`
    // (said ≤ next ≤ nextEnd ≤ end of text), text before `said` takes `lit`, the word
    // in [next, nextEnd) keeps `color` and is underlined in `lit`, the rest is `color`;
    // otherwise everything is `color`. Cue notes, when the style sets them apart, are
    // `dim` (when valid, else `color` at `cueNoteOpacity`), never lit. Lines outside
    // `clip` (in painter coordinates, ignored when empty) are skipped.
    void draw(QPainter *painter, QPointF origin, const QColor &color, const QColor &lit,
              std::optional<Cuts> cuts = std::nullopt, const QRectF &clip = {},
              const QColor &dim = {}) const;
    // The cue notes' colour on an opaque `background`: the text colour blended with
    // it, as `color` at `cueNoteOpacity` would look there. Opaque glyphs fill far
    // faster than translucent ones, and large letters are filled as paths.
    [[nodiscard]] static QColor cueNoteColour(const QColor &color, const QColor &background);

    // The prompter's typeface at `size` points: semibold, in a rounded family when one
    // is installed, else the system's interface family. Sizes are brought into range.
    [[nodiscard]] static QFont prompterFont(double size);
    // The same in the typeface asked for; an empty or missing family takes the
    // default one.
    [[nodiscard]] static QFont prompterFont(double size, const TextMeasurer::Typeface &typeface);
    // The weight of a name the settings file keeps; semibold for any other.
    [[nodiscard]] static QFont::Weight weightNamed(const QString &name);
    [[nodiscard]] static double usableFontSize(double size);

private:
    // A paragraph, or a piece of a long one: a paragraph longer than `pieceChars` is
    // laid out a piece at a time, each piece starting where a line of the whole
    // paragraph starts, so that no single layout holds the thread for long and no
    // line is measured against more text than a few lines' worth.
    struct Piece {
        qsizetype start = 0;  // first position of the piece's text
        qsizetype length = 0; // of the text its lines cover, without a paragraph break
        int firstLine = 0;    // index of its first line in the whole block
        int lineCount = 0;    // lines of `layout` that belong to the block
        bool opensParagraph = true;
        bool endsParagraph = true;
        bool rightToLeft = false; // the direction of its whole paragraph
        // Laid out from the piece's text and, for a piece that does not end its
        // paragraph, the start of the next one: its last line there is not used.
        std::unique_ptr<QTextLayout> layout;
        // Where lines may break, found when first asked for.
        mutable std::unique_ptr<QTextBoundaryFinder> breaks;
        // The cue notes within the text it was laid out from, in its own positions.
        QList<TextRange> notes;
    };

    // What an edit of the same style leaves of the previous layout: its pieces, and
    // how much of the text before and after the edit is unchanged.
    struct Kept {
        std::vector<Piece> pieces;
        qsizetype head = 0;
        qsizetype tail = 0;
        qsizetype oldSize = 0;
    };

    // Forgets every line and sets the font and metrics for style_.
    void startLayout();
    // Adds pieces from scanned_ on, all of them or until `deadline` has passed.
    void addPieces(std::optional<std::chrono::steady_clock::time_point> deadline);
    void addPiece();
    // Lays out a fresh piece at p.start; it ends early at `resync`, where a kept
    // piece starts, when one of its lines starts there.
    void layOutPiece(Piece &p, qsizetype resync) const;
    // The piece of kept_ that is still right at `from`, or null.
    [[nodiscard]] Piece *keptPiece(qsizetype from, bool opensParagraph, bool rightToLeft);
    // Where, after `from`, the next kept piece within a paragraph starts; -1 if none.
    [[nodiscard]] qsizetype keptStartAfter(qsizetype from) const;
    [[nodiscard]] bool paragraphIsRightToLeft(qsizetype from) const;
    // Lengths of the common start and end of `text` and text_.
    [[nodiscard]] std::pair<qsizetype, qsizetype> sharedEnds(const QString &text) const;
    [[nodiscard]] int pieceAt(qsizetype pos) const;
    [[nodiscard]] int linesWithin(const Piece &p, qsizetype e) const;
    [[nodiscard]] bool breaksAt(const Piece &p, qsizetype e) const;
    [[nodiscard]] int lineAt(const Piece &p, qsizetype pos) const;
    // Lays out `text`, which starts at `from` in the whole text.
    [[nodiscard]] std::unique_ptr<QTextLayout> makeLayout(const QString &text, qsizetype from,
                                                          bool rightToLeft, bool keep) const;
    // The cue notes within [from, from + length), in positions from `from`.
    [[nodiscard]] QList<TextRange> notesWithin(qsizetype from, qsizetype length) const;
    // Draws [from, to) of `line` in `colour`, underlined in `underline` when it is valid.
    void drawRun(QPainter *painter, QPointF origin, const QTextLine &line, qsizetype from,
                 qsizetype to, const QColor &colour, const QColor &underline) const;
    int placeLines(QTextLayout &layout, int firstLine) const;
    void placeLine(QTextLine line, int index) const;
    void drawPiece(QPainter *painter, QPointF origin, const Piece &p, const QRectF &area,
                   const QColor &color, const QColor &lit, const QColor &dim,
                   const std::optional<Cuts> &cuts) const;

    Glyphs glyphs_;
    QString text_;
    Style style_;
    bool laidOut_ = false;
    QFont font_;
    double fontSize_ = 0;
    double width_ = 0;
    double lineHeight_ = 0;
    double baseline_ = 0; // from the top of a line's slot to its baseline
    int lineCount_ = 0;
    // Where the next piece to lay out starts; past the end once all are laid out.
    qsizetype scanned_ = 0;
    // Whether scanned_ lies inside a paragraph, where a piece ended early.
    bool midParagraph_ = false;
    std::vector<Piece> pieces_;
    // Only until an edit is laid out to the end.
    std::optional<Kept> kept_;
    std::vector<qsizetype> lineStarts_; // absolute start of every line, in order
    QList<TextRange> notes_;            // the cue notes set apart, in order
    // The follow target asks for the same position on every frame.
    mutable qsizetype lastEnd_ = -1;
    mutable int lastLines_ = 0;
};
