#include "speech/readingevidence.h"

#include <algorithm>
#include <cmath>
#include <utility>

void ReadingEvidence::hear(const std::int16_t *samples, std::size_t count, double sampleRate,
                           bool speaking)
{
    constexpr double fullScale = 32768.0;
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += (samples[i] / fullScale) * (samples[i] / fullScale);
    const float level = float(std::sqrt(sum / double(count)));
    room_.add(level, audioClock_, speaking);
    const double end = audioClock_ + double(count) / sampleRate;
    if (ending_.hear(audioClock_, end, level, level > voicedLevel()))
        readingEnded_ = true;
    audioClock_ = end;
}

bool ReadingEvidence::takeReadingEnded()
{
    return std::exchange(readingEnded_, false);
}

void ReadingEvidence::utteranceBegins(double replayedSeconds)
{
    utteranceStart_ = audioClock_ - replayedSeconds;
}

float ReadingEvidence::voicedLevel() const
{
    // Until the room has been measured only exact digital silence is known not
    // to be speech.
    return room_.level() ? *room_.level() * WordEvidence::aboveFloor : NoiseFloor::digitalSilence;
}

QList<WordEvidence::TimedWord>
ReadingEvidence::heardWords(const QList<WordEvidence::TimedWord> &hypothesis,
                            const std::vector<float> &levels,
                            const std::function<int(const QString &)> &phones) const
{
    QList<WordEvidence::TimedWord> out;
    const float threshold = voicedLevel();
    for (const WordEvidence::TimedWord &w : hypothesis)
        if (WordEvidence::heard(w, levels, threshold, phones(w.word)) && reader_.fits(w))
            out.append(w);
    return out;
}

void ReadingEvidence::handedOver(QList<double> &ends, qsizetype handed,
                                 const QList<WordEvidence::TimedWord> &heard,
                                 const QStringList &offScript)
{
    // The feed hands words over in the hypothesis's order; a word it has but
    // the hypothesis lost again ended no later than now.
    for (qsizetype i = ends.size(); i < handed; ++i)
        ends.append(i < heard.size() ? endOf(heard[i]) : audioClock_);
    // An everyday word is what the decoder makes of speech it cannot place in
    // the script, a last word it did not make out among them: that sound may
    // still be the reader saying the script's last words, so it does not count.
    for (qsizetype i = std::min(handed, heard.size()) - 1; i >= 0; --i) {
        if (offScript.contains(heard[i].word))
            continue;
        ending_.wordHeard(endOf(heard[i]));
        return;
    }
}

QList<double> ReadingEvidence::ages(const QList<double> &ends) const
{
    QList<double> out;
    out.reserve(ends.size());
    for (double end : ends)
        out.append(std::max(0.0, audioClock_ - end));
    return out;
}
