#pragma once

#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/noisefloor.h"
#include "speech/acousticfit.h"
#include "speech/readingend.h"
#include "speech/wordevidence.h"

// What the decoding loop learns from the sound besides the words: the room's
// level as heard in the reader's silences, which recognised words stand on the
// reader's own sound, when each word handed on was said, and whether the
// reader has said the script's last words although the decoder did not make
// them out. It keeps the audio's own clock, in seconds of audio decoded.
class ReadingEvidence {
public:
    // The decoder's frames are 10 ms long.
    static constexpr double framesPerSecond = 100.0;

    // One piece of 16-bit audio decoded for the first time, `speaking` whether
    // the reader was speaking before it.
    void hear(const std::int16_t *samples, std::size_t count, double sampleRate, bool speaking);
    // The reading ended in the audio heard since the last call (once).
    [[nodiscard]] bool takeReadingEnded();

    // The decoder begins an utterance, whose first `replayedSeconds` of audio
    // were heard before (they are decoded a second time).
    void utteranceBegins(double replayedSeconds);
    // The words left in the script and how many phones they have together.
    void expect(int wordsLeft, int phones) { ending_.expect(wordsLeft, phones); }

    // The words of a hypothesis that stand on the reader's sound: voiced
    // enough over `levels` (the utterance's frame levels), no longer than
    // their phones take (`phones`), and fitting the reader's voice.
    [[nodiscard]] QList<WordEvidence::TimedWord>
    heardWords(const QList<WordEvidence::TimedWord> &hypothesis, const std::vector<float> &levels,
               const std::function<int(const QString &)> &phones) const;
    // The words an utterance ended with, to learn how the reader's words score.
    void learn(const QList<WordEvidence::TimedWord> &words) { reader_.learn(words); }

    // `handed` words are handed on now, of which `ends` has the times of the
    // first ones: adds the times of the others, from `heard` (the hypothesis
    // they came from). The last of them that is no everyday word (`offScript`,
    // what the decoder makes of speech it cannot place in the script) tells
    // the end of the reading where the reader's last word ended.
    void handedOver(QList<double> &ends, qsizetype handed,
                    const QList<WordEvidence::TimedWord> &heard, const QStringList &offScript);
    // How long before the end of the audio heard each of those words ended.
    [[nodiscard]] QList<double> ages(const QList<double> &ends) const;

private:
    // The level a voiced frame exceeds.
    [[nodiscard]] float voicedLevel() const;
    [[nodiscard]] double endOf(const WordEvidence::TimedWord &w) const
    {
        return utteranceStart_ + double(w.endFrame + 1) / framesPerSecond;
    }

    SettledFloor room_;
    double audioClock_ = 0;
    double utteranceStart_ = 0; // audio time of the decoder's utterance's first sample
    ReadingEnd ending_;
    bool readingEnded_ = false;
    AcousticFit reader_; // how the reader's words score, to tell other sounds from them
};
