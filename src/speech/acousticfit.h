#pragma once

#include <QList>

#include <deque>
#include <optional>

#include "speech/wordevidence.h"

// Whether a recognised word sounds like the reader's own words. A language
// model learnt from the script writes the script's next words over another
// voice, a television or an aside; the acoustic model then fits such words far
// worse than it fits the reader's words in the same room. The decoder's
// acoustic score per frame of the words it settled on recently is the measure
// of a good fit; a word scoring far below it is not the reader saying it.
class AcousticFit {
public:
    // Shorter words are too short to judge: a few frames swing widely.
    static constexpr int shortestFrames = 10;
    // How many recent words the measure is taken over, and how many it needs.
    static constexpr std::size_t keptWords = 100;
    static constexpr std::size_t neededWords = 20;
    // A word fits when its score per frame is no worse than this many times
    // the recent words' median (scores are log likelihoods, below zero).
    static constexpr double worstRatio = 2.0;

    // Words the decoder settled on at the end of an utterance.
    void learn(const QList<WordEvidence::TimedWord> &words);
    // Whether `w` fits the reader's words; true while there is nothing to compare.
    [[nodiscard]] bool fits(const WordEvidence::TimedWord &w) const;
    // The recent words' median score per frame, once there are enough of them.
    [[nodiscard]] std::optional<double> typical() const { return typical_; }

private:
    std::deque<double> scores_; // per frame, newest last
    std::optional<double> typical_;
};
