#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A half-open range [lower, upper) of UTF-16 positions in the tracker's text, on
// grapheme boundaries.
struct TextRange {
    qsizetype lower = 0;
    qsizetype upper = 0;
    friend bool operator==(const TextRange &, const TextRange &) = default;
};

// Where the already-said part of the text ends, and where the next word to say
// starts and ends. Between `said` and the next word lie only spaces and marks
// that are no words ("#", "-"): they are neither said nor to be said.
struct Cuts {
    qsizetype said = 0;
    qsizetype nextEnd = 0;
    qsizetype nextStart = -1; // -1: the next word starts at `said`
    [[nodiscard]] qsizetype next() const { return nextStart < 0 ? said : nextStart; }
    friend bool operator==(const Cuts &, const Cuts &) = default;
};

// Cutting a script into comparable words and moving the reading position as
// recognised words arrive: pure functions, free of threads, microphones and
// recognisers, so the panel and the layout can share the types and tests can
// drive the matching directly.
namespace WordMatching {

// How far ahead re-anchoring looks: the recently recognised words are aligned
// with the next `anchorWindow` script words (see anchor()).
inline constexpr int anchorWindow = 80;
// An alignment moves the position when it holds this many words said as
// written (one more beyond the next `anchorNear` script words), scores two
// per word said minus one per misheard, missing or extra word with at most
// one such miss, ends on one of the `anchorSlack` + 1 newest words, and no
// other place in reach scores within `anchorMargin`.
inline constexpr int anchorMatches = 3;
inline constexpr int anchorNear = 12;
inline constexpr int anchorSlack = 1;
inline constexpr int anchorMargin = 1;

struct Split {
    QList<TextRange> ranges;
    QStringList words;
};
struct Advance {
    qsizetype at = 0;
    qsizetype used = 0;
    friend bool operator==(const Advance &, const Advance &) = default;
};
[[nodiscard]] Split split(const QString &text);
[[nodiscard]] QString plain(const QString &word);
[[nodiscard]] bool same(const QString &a, const QString &b);
[[nodiscard]] int distance(const QString &a, const QString &b, int limit);
// Moves `from` over the `heard` words said as written; `complete` when they
// end a finished utterance, so the last of them will not change any more.
[[nodiscard]] Advance advance(qsizetype from, const QStringList &heard, const QStringList &script,
                              bool complete = false);
// Where the reader is, judging by the recently `heard` words, in the script
// after `from`: the position just past the last word of a clear match, or -1.
[[nodiscard]] qsizetype anchor(qsizetype from, const QStringList &heard, const QStringList &script);

} // namespace WordMatching
