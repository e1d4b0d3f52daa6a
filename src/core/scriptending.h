#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Decides, at the end of an utterance, whether the reader has said the script's
// last words although the recogniser did not hand them over as such (a short
// final word, a strong accent, a noisy room). The position must already stand
// within the last words, and what was heard after the last matched word must
// sound like the words that remain: pronunciations are compared, not spellings,
// because a misrecognised word is wrong in its letters but close in its sounds.
class ScriptEnding {
public:
    // The phones of a plain word ("D AO G"); empty when unknown.
    using Pronounce = std::function<QStringList(const QString &word)>;

    // Only this many words may remain: a reader still further back is not finished.
    static constexpr qsizetype within = 2;
    // Heard sounds this close to the remaining words' sounds (weighted phone
    // edits per phone of the longer string) count as the remaining words.
    static constexpr double closeEnough = 0.4;

    // Whether the reader, at `spoken` in `script` (plain words), has said the rest:
    // `afterMatch` holds the words heard since the last word that moved the position.
    [[nodiscard]] static bool reached(qsizetype spoken, const QStringList &afterMatch,
                                      const QStringList &script, const Pronounce &pronounce);

    // Edit distance between two phone strings, in [0, 1]: substitutions between
    // sounds a recogniser confuses (two vowels, a voiced and an unvoiced pair,
    // two nasals) cost half, everything else one, divided by the longer length.
    [[nodiscard]] static double soundDistance(const QStringList &a, const QStringList &b);

    // The phones of some words in a row; a word without a known pronunciation
    // stands for its letters.
    [[nodiscard]] static QStringList sounds(const QStringList &words, const Pronounce &pronounce);
};
