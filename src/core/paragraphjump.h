#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Where "next paragraph" and "previous paragraph" take the reader. A paragraph is
// the text between two line breaks; lines with nothing but spaces are no
// paragraphs of their own. Offsets come from a function that says how far the
// text must move up for a paragraph's first line to sit where the text starts,
// so this knows nothing of fonts or widths.
namespace ParagraphJump {

using OffsetOf = std::function<double(qsizetype)>;

// How close to a paragraph's start counts as at its start: a "previous" pressed
// within one line of it goes on to the paragraph before, so a second press still
// goes back while the text plays on (as long as it stays below two lines a second).
inline constexpr double atStartLines = 1.0;
// A "next" skips a paragraph that starts less than this far below the offset (in
// points): one the text has all but reached is no step forward.
inline constexpr double aheadSlack = 1.0;

// The first position of every paragraph with visible text, in order.
[[nodiscard]] QList<qsizetype> starts(const QString &text);

// The start of the first paragraph that begins below `offset`, or nothing.
[[nodiscard]] std::optional<qsizetype> next(const QList<qsizetype> &starts,
                                            const OffsetOf &offsetOf, double offset);
// The start of the paragraph the offset is in when the offset is more than
// `atStartLines` lines into it, else the start of the paragraph before; nothing
// above the first paragraph.
[[nodiscard]] std::optional<qsizetype> previous(const QList<qsizetype> &starts,
                                                const OffsetOf &offsetOf, double offset,
                                                double lineHeight);

// The start of the paragraph that holds `position` of `text`. From a blank line it
// is the next paragraph's, or the last one's when none follows; nothing without
// paragraphs.
[[nodiscard]] std::optional<qsizetype> holding(const QList<qsizetype> &starts, const QString &text,
                                               qsizetype position);

} // namespace ParagraphJump
