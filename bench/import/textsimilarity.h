#pragma once

#include <QString>

// How alike two extracted texts are, from 0 to 1: the Dice coefficient of their
// words as multisets (2 × shared words ÷ all words). Line wrapping and white
// space do not matter; a dropped paragraph or two words glued together do.
namespace TextSimilarity {
[[nodiscard]] double words(const QString &a, const QString &b);
// The same for whole lines, white space inside them evened out and empty lines
// left out: a paragraph broken in two, or two joined, counts against it.
[[nodiscard]] double lines(const QString &a, const QString &b);
} // namespace TextSimilarity
