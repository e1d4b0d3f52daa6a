/*
 * Builds spoken test material: one run of mono samples, plus the time at which each spoken word
 * starts and ends in it. The sound comes either from the synthesizer or from recorded clips, and
 * silence is put before and after it. Word times count from the start of the audio, so the lead-in
 * is already part of them. The paused and the long reading both go through synthesizedReading,
 * while the recorded one aligns its clips itself. If speech or a clip can't be had, the reading
 * comes back without audio.
 */
#include "readings.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <random>

#include "alignment.h"
#include "core/wordtracker.h"
#include "synthesis.h"
#include "wavfile.h"

namespace {
// Also added to the synthesizer's word times, which count from the start of its own samples.
constexpr double leadIn = 0.5;
constexpr double closing = 2.0;
constexpr double pauseBetweenClips = 0.6;
constexpr double frameSeconds = 0.01;
constexpr double silentRms = 0.01;
constexpr int otherWordsPerMinute = 160;

void appendSilence(std::vector<float> &audio, double rate, double seconds)
{
    // The count is cut to whole samples: 0.5 s at 16000 Hz adds 8000 zeros.
    audio.insert(audio.end(), std::size_t(rate * seconds), 0.0F);
}

// A window that runs past the end is still divided by the full `count`, so it reads as quieter. A
// count of 0 gives 0 instead of a division by zero.
double rms(const std::vector<float> &s, std::size_t from, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i)
        sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(std::max<std::size_t>(count, 1)));
}

// The end of the last sound between `start` and `limit` (seconds).
double soundEnd(const std::vector<float> &s, double rate, double start, double limit)
{
    const auto frame = std::size_t(rate * frameSeconds);
    // Steps back from `limit` one frame at a time and stops at the first frame that is loud
    // enough. With a limit of 1.00 and sound last found in the frame at 0.95, the result is 0.96.
    for (double t = limit - frameSeconds; t > start; t -= frameSeconds) {
        if (rms(s, std::size_t(t * rate), frame) > silentRms)
            return t + frameSeconds;
    }
    // No loud frame was found, or the span is no longer than one frame: the word then lasts until
    // the limit.
    return limit;
}
} // namespace

QStringList benchScriptSentences()
{
    QFile f(QStringLiteral(SOLVANE_BENCH_DATA "/script250.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

Reading synthesizedReading(const QString &name, const QString &voice, int wordsPerMinute,
                           const QStringList &sentences, const QList<int> &order,
                           const QString &adLib)
{
    Reading r;
    r.name = name;
    r.script = sentences.join(QLatin1Char(' '));
    // Where each script sentence's words start in the script.
    QList<qsizetype> firstWord;
    // Running word count: sentences of 5 and 3 words start at 0 and 5. It must use the same split
    // as the spoken text below, or the indices would drift apart.
    qsizetype count = 0;
    for (const QString &s : sentences) {
        firstWord.append(count);
        count += WordMatching::split(s).words.size();
    }
    QString text;
    std::vector<std::pair<TextRange, qsizetype>> wordsInText; // range in `text`, script index
    // `order` decides only what is spoken. Sentences left out or repeated here don't change the
    // script or its indices.
    for (int i : order) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        const QString sentence = i >= 0 ? sentences[i] : adLib;
        const WordMatching::Split split = WordMatching::split(sentence);
        for (qsizetype w = 0; w < split.ranges.size(); ++w) {
            // `text` doesn't hold this sentence yet, so its size is the shift. After 10 characters
            // and a space, a word at 0 to 3 lands at 11 to 14. Appending the sentence before this
            // loop would shift every range too far.
            const TextRange range{split.ranges[w].lower + text.size(),
                                  split.ranges[w].upper + text.size()};
            wordsInText.emplace_back(range, i >= 0 ? firstWord[i] + w : -1);
        }
        text += sentence;
    }
    const Synthesis speech = Synthesis::speak(voice, wordsPerMinute, text);
    if (speech.samples.empty())
        return r;
    r.rate = speech.rate;
    appendSilence(r.audio, r.rate, leadIn);
    r.audio.insert(r.audio.end(), speech.samples.begin(), speech.samples.end());
    appendSilence(r.audio, r.rate, closing);

    // One entry for each spoken word, repeats included, with times still at -1.
    r.words.resize(wordsInText.size());
    for (std::size_t w = 0; w < wordsInText.size(); ++w)
        r.words[w].script = wordsInText[w].second;
    for (const Synthesis::WordStart &e : speech.wordStarts) {
        for (std::size_t w = 0; w < wordsInText.size(); ++w) {
            const TextRange range = wordsInText[w].first;
            // The upper bound is exclusive, and a report that falls between words matches none and
            // is dropped.
            if (e.textPosition >= range.lower && e.textPosition < range.upper) {
                // Several reports can fall within one word; the first sets its start.
                if (r.words[w].start < 0)
                    r.words[w].start = leadIn + e.seconds;
                break;
            }
        }
    }
    // A word ends where its sound ends before the next word starts.
    const double speechEnd = leadIn + speech.samples.size() / speech.rate;
    for (std::size_t w = 0; w < r.words.size(); ++w) {
        if (r.words[w].start < 0)
            continue;
        // The last word is searched up to the end of the speech, not into the closing silence.
        double next = speechEnd;
        for (std::size_t k = w + 1; k < r.words.size(); ++k) {
            // Passes over words that share this start and words without one (-1). With starts 1.0,
            // 1.0, -1 and 1.4, the first two words both get 1.4 as their limit.
            if (r.words[k].start > r.words[w].start) {
                next = r.words[k].start;
                break;
            }
        }
        r.words[w].end = soundEnd(r.audio, r.rate, r.words[w].start, next);
    }
    return r;
}

Reading pausedReading(const QString &name, const QString &voice, int wordsPerMinute,
                      const QStringList &sentences)
{
    Reading r;
    r.name = name;
    r.script = sentences.join(QLatin1Char(' '));
    for (int i = 0; i < sentences.size(); ++i) {
        // The whole script goes in each time with a single index to speak, so word indices already
        // refer to the full script and need no shift.
        const Reading one = synthesizedReading(name, voice, wordsPerMinute, sentences, {i});
        // One failed sentence drops the whole reading rather than leaving a gap in it.
        if (one.audio.empty())
            return {};
        r.rate = one.rate;
        // Taken before this sentence's audio is appended, and after the rate is set, since
        // seconds() divides by it.
        const double offset = r.seconds();
        for (Reading::Word w : one.words) {
            // An unknown time must stay negative: -1 plus an offset of 3 would pass for a real
            // time of 2 s.
            if (w.start >= 0)
                w.start += offset;
            if (w.end >= 0)
                w.end += offset;
            r.words.push_back(w);
        }
        r.audio.insert(r.audio.end(), one.audio.begin(), one.audio.end());
    }
    return r;
}

Reading recordedReading()
{
    return recordedReading(QStringLiteral("recorded novel (5 clips)"), {0, 1, 2, 3, 4});
}

Reading longReading(int rounds, int wordsPerMinute)
{
    const QStringList base = benchScriptSentences();
    QStringList sentences;
    std::mt19937 shuffle(1); // the same long script on every run
    for (int round = 0; round < rounds; ++round) {
        QStringList pass = base;
        // The first pass keeps the order of the file.
        if (round > 0)
            std::shuffle(pass.begin(), pass.end(), shuffle);
        sentences.append(pass);
    }
    // The sentences are already shuffled in the script itself, so they are spoken straight
    // through: indices and speech advance together.
    QList<int> all;
    for (int i = 0; i < sentences.size(); ++i)
        all.append(i);
    return synthesizedReading(
        QStringLiteral("US %1 wpm, %2 passes (long)").arg(wordsPerMinute).arg(rounds),
        QStringLiteral("en-us"), wordsPerMinute, sentences, all);
}

Reading recordedReading(const QString &name, const QList<int> &order, const QString &otherSpeaker)
{
    // The passage as the script gives it, cut where each clip ends.
    const QStringList pieces{
        QStringLiteral("And Mr. John Dashwood had then leisure to consider how much there might be "
                       "prudently in his power to do for them."),
        QStringLiteral("He was not an ill-disposed young man,"),
        QStringLiteral(
            "unless to be rather cold hearted and rather selfish is to be ill-disposed."),
        QStringLiteral("Had he married a more amiable woman, he might have been made still more "
                       "respectable than he was;"),
        QStringLiteral("he might even have been made amiable himself."),
    };
    // Matched to `pieces` by position: an index in `order` picks both a text and its clip.
    const QStringList clips{QStringLiteral("0870"), QStringLiteral("0880"), QStringLiteral("0890"),
                            QStringLiteral("0920"), QStringLiteral("0930")};
    Reading r;
    r.name = name;
    r.script = pieces.join(QLatin1Char(' '));
    r.rate = 16000;
    appendSilence(r.audio, r.rate, leadIn);
    QList<qsizetype> firstWords;
    qsizetype count = 0;
    for (const QString &piece : pieces) {
        firstWords.append(count);
        count += WordMatching::split(piece).words.size();
    }
    for (qsizetype k = 0; k < order.size(); ++k) {
        const int i = order[k];
        const bool last = k + 1 == order.size();
        if (i < 0) {
            // Someone else says a sentence that is not in the script.
            const Synthesis other =
                Synthesis::speak(QStringLiteral("en-us"), otherWordsPerMinute, otherSpeaker);
            if (other.samples.empty())
                return {};
            // These words keep the defaults, no script index and no times, so they count as spoken
            // but not as part of the script.
            for (qsizetype w = 0; w < WordMatching::split(otherSpeaker).words.size(); ++w)
                r.words.push_back(Reading::Word{});
            // Linear resampling is enough for a voice that is only there to be ignored.
            const double step = other.rate / r.rate;
            // `step` is the number of source samples for each output sample, about 1.38 from 22050
            // to 16000 Hz. The bound keeps `at + 1` inside the samples.
            for (double t = 0; t + 1 < double(other.samples.size()); t += step) {
                const auto at = std::size_t(t);
                const double f = t - double(at);
                // Weighted by distance: at 2.25, three quarters of sample 2 and one quarter of
                // sample 3.
                r.audio.push_back(float((1 - f) * other.samples[at] + f * other.samples[at + 1]));
            }
            appendSilence(r.audio, r.rate, last ? closing : pauseBetweenClips);
            continue;
        }
        const std::optional<WavFile> wav = WavFile::read(
            QStringLiteral(SOLVANE_FIXTURES "/speech/sense_and_sensibility_01_austen_64kb-%1.wav")
                .arg(clips[i]));
        // Clips aren't resampled, so one at another rate ends the reading.
        if (!wav || wav->rate != r.rate)
            return {};
        // The aligner's times count from the start of the clip, so the length of the audio so far
        // has to be added.
        const double offset = r.seconds();
        const qsizetype firstWord = firstWords[i];
        const std::vector<WordSpan> spans = alignWords(wav->samples, pieces[i]);
        for (std::size_t w = 0; w < spans.size(); ++w) {
            Reading::Word word;
            word.script = firstWord + qsizetype(w);
            // A word the aligner couldn't place still gets its entry and script index, with its
            // times left negative.
            if (spans[w].start >= 0) {
                word.start = offset + spans[w].start;
                word.end = offset + spans[w].end;
            }
            r.words.push_back(word);
        }
        r.audio.insert(r.audio.end(), wav->samples.begin(), wav->samples.end());
        appendSilence(r.audio, r.rate, last ? closing : pauseBetweenClips);
    }
    return r;
}
