#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Whether a word the recogniser returns stands on the reader's sound. A
// language model learnt from the script expects its next words so strongly that
// the decoder lays them over a pause, a reverberant tail or steady noise; such a
// word covers frames no louder than the room, or is stretched far beyond what
// its phones take to say. Only words that pass move the text.
class WordEvidence {
public:
    // A recognised word and the 10 ms frames it covers, from the utterance's start.
    struct TimedWord {
        QString word;
        int startFrame = 0;
        int endFrame = 0;      // inclusive
        int acousticScore = 0; // the decoder's acoustic log score over the word, 0 when unknown
        [[nodiscard]] int frames() const { return endFrame - startFrame + 1; }
    };
    // A voiced frame stands this far above the room's floor (as heard in the
    // reader's silences, so that a hall's tail does not count as the room): 6 dB. The gate's own
    // 9.5 dB suits its 64 ms buffers; 10 ms frames dip lower inside a word, and
    // with it the benchmark's words in pink noise at 10 dB and babble at 20 dB
    // reached the text seconds late (90th percentile 6.3 s and 2.5 s against 2.1 s
    // and 0.9 s), with no false advance fewer.
    static constexpr float aboveFloor = 2.0f;
    // The share of a word's frames that must be voiced.
    static constexpr double voicedShare = 0.5;
    // The longest a word may take: this many frames per phone, plus the slack.
    static constexpr int framesPerPhone = 30;
    static constexpr int slackFrames = 30;

    // Whether `w` is heard: `levels` are the utterance's frame levels (RMS),
    // `threshold` the level a voiced frame exceeds, `phones` how many phones
    // the word has (0 when unknown: no limit on its length).
    [[nodiscard]] static bool heard(const TimedWord &w, const std::vector<float> &levels,
                                    float threshold, int phones);
    // The words of `words` that are heard, in order.
    [[nodiscard]] static QStringList heardWords(const QList<TimedWord> &words,
                                                const std::vector<float> &levels, float threshold,
                                                const std::function<int(const QString &)> &phones);
};
