/*
 * Puts a reading into a simulated room. Clean speech passes through unchanged, reverberant rooms
 * send it through sox and restore its level, and noisy rooms build a bed of noise, scale it
 * against the speech and add the two. Audio that comes back has as many samples as the speech, so
 * the word times measured on the clean reading still hold. No state is kept between calls: the
 * draw number alone decides which stretch of noise is heard.
 */
#include "conditions.h"

#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "synthesis.h"
#include "wavfile.h"

namespace {
constexpr double frameSeconds = 0.01;
// On a full scale of 1.0 this is -40 dB; frames at or below it count as pauses.
constexpr double silentRms = 0.01;
constexpr int soxTimeoutMs = 120000;
constexpr double decibelsPerTen = 20.0;
// Reversed speech of the recorded clips, shifted against each other: the sound
// of a room of people talking, none of whom can be understood.
constexpr int babbleVoices = 6;
// The hall's last word, this much quieter than the rest.
constexpr double weakLastWordDb = 12;
// What the television says, over and over, in a voice unlike the reader's.
const char *const televisionText =
    "Good evening. Heavy rain is expected across the north tonight, with strong winds along "
    "the coast. In sport, the home side held on for a narrow win after a tense second half. "
    "Markets closed slightly lower as investors waited for news on interest rates.";
constexpr int televisionWordsPerMinute = 170;
// How far apart two draws of the same noise start.
constexpr double drawSeconds = 7.3;

// Runs sox on raw 32-bit float mono audio; empty on failure.
std::vector<float> sox(const QStringList &effects, const std::vector<float> &in, double rate,
                       std::size_t inputSamples)
{
    const QString format = QStringLiteral("-t f32 -r %1 -c 1").arg(rate);
    // The same noise on every run, so that two builds hear the same room.
    QStringList args{QStringLiteral("-R")};
    // With no input samples sox gets its null input, and an effect such as synth makes the sound.
    // The order matters: sox applies format options to the file named right after them.
    if (inputSamples > 0)
        args << format.split(QLatin1Char(' ')) << QStringLiteral("-");
    else
        args << QStringLiteral("-n") << QStringLiteral("-r") << QString::number(rate)
             << QStringLiteral("-c") << QStringLiteral("1");
    args << format.split(QLatin1Char(' ')) << QStringLiteral("-") << effects;
    QProcess p;
    p.start(QStringLiteral("sox"), args);
    if (!p.waitForStarted())
        return {};
    if (inputSamples > 0)
        p.write(reinterpret_cast<const char *>(in.data()), qint64(inputSamples * sizeof(float)));
    // Sox reads until its input ends, so without this it would wait for more audio until the
    // timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(soxTimeoutMs) || p.exitCode() != 0)
        return {};
    const QByteArray raw = p.readAllStandardOutput();
    std::vector<float> out(std::size_t(raw.size()) / sizeof(float));
    std::memcpy(out.data(), raw.constData(), out.size() * sizeof(float));
    return out;
}

// RMS over every sample, pauses included, unlike activeLevel; 0 for empty audio.
double level(const std::vector<float> &a)
{
    double sum = 0;
    for (float v : a)
        sum += double(v) * v;
    return a.empty() ? 0 : std::sqrt(sum / double(a.size()));
}

// Joins the reversed clips into one long loop and sums several copies of it, each started
// elsewhere. The sum is not normalised, as the caller scales it to the wanted ratio. Clips that
// can't be read are skipped; with none left the result is silence.
std::vector<float> babble(std::size_t length, double rate, std::size_t offset)
{
    std::vector<float> voice;
    for (const char *clip : {"0870", "0880", "0890", "0920", "0930"}) {
        const std::optional<WavFile> wav = WavFile::read(
            QStringLiteral(SOLVANE_FIXTURES "/speech/sense_and_sensibility_01_austen_64kb-%1.wav")
                .arg(QLatin1String(clip)));
        if (!wav || wav->samples.empty())
            continue;
        // At the reading's rate (linear resampling is enough for sound nobody
        // is meant to understand), backwards.
        const double step = wav->rate / rate;
        const auto frames = std::size_t(double(wav->samples.size()) / step);
        for (std::size_t k = frames; k-- > 0;) {
            const double at = double(k) * step;
            const auto i = std::size_t(at);
            const double f = at - double(i);
            // The last sample has no successor, so it is interpolated with itself.
            const float next = i + 1 < wav->samples.size() ? wav->samples[i + 1] : wav->samples[i];
            voice.push_back(float((1 - f) * wav->samples[i] + f * next));
        }
    }
    std::vector<float> out(length, 0.0F);
    if (voice.empty())
        return out;
    for (int v = 0; v < babbleVoices; ++v) {
        // Spreads the voices evenly: with six, voice 3 starts halfway round the loop.
        const std::size_t shift = voice.size() * std::size_t(v) / babbleVoices;
        for (std::size_t i = 0; i < length; ++i)
            out[i] += voice[(i + shift + offset) % voice.size()];
    }
    return out;
}
} // namespace

// Pools the energy of the frames above the threshold, so long pauses don't lower the result. At 16
// kHz a frame is 160 samples; an incomplete frame at the end is ignored, and audio without a loud
// frame gives 0.
double activeLevel(const std::vector<float> &audio, double rate)
{
    const auto frame = std::size_t(rate * frameSeconds);
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t at = 0; at + frame <= audio.size(); at += frame) {
        double s = 0;
        for (std::size_t i = at; i < at + frame; ++i)
            s += double(audio[i]) * audio[i];
        if (std::sqrt(s / double(frame)) > silentRms) {
            sum += s;
            count += frame;
        }
    }
    return count > 0 ? std::sqrt(sum / double(count)) : 0;
}

// The benchmark's room filter matches prefixes of these names ("pink 20" finds "pink 20 dB"), so
// rewording one changes what a filter selects.
QString Condition::name() const
{
    switch (kind) {
    case Kind::Clean:
        return QStringLiteral("clean");
    case Kind::Pink:
        return QStringLiteral("pink %1 dB").arg(snrDb);
    case Kind::Babble:
        return QStringLiteral("babble %1 dB").arg(snrDb);
    case Kind::Reverb:
        return QStringLiteral("reverb");
    case Kind::Hall:
        return QStringLiteral("hall");
    case Kind::Television:
        return QStringLiteral("tv %1 dB").arg(snrDb);
    }
    return {};
}

std::vector<float> Condition::apply(const std::vector<float> &speech, double rate,
                                    std::pair<double, double> lastWord) const
{
    if (kind == Kind::Clean)
        return speech;
    if (kind == Kind::Reverb || kind == Kind::Hall) {
        std::vector<float> dry = speech;
        // The word is weakened before the reverberation, so the tails of earlier words fall over
        // it at full strength. A negative start means no last word is known.
        if (kind == Kind::Hall && lastWord.first >= 0) {
            const double gain = std::pow(10.0, -weakLastWordDb / decibelsPerTen);
            for (auto i = std::size_t(lastWord.first * rate);
                 i < std::size_t(lastWord.second * rate) && i < dry.size(); ++i)
                dry[i] = float(dry[i] * gain);
        }
        // A mid-sized, fairly live room: about half a second of tail; a hall:
        // a large, very live room with well over a second.
        const QStringList effect =
            kind == Kind::Reverb ? QStringList{QStringLiteral("reverb"), QStringLiteral("60"),
                                               QStringLiteral("50"), QStringLiteral("80")}
                                 : QStringList{QStringLiteral("reverb"), QStringLiteral("95"),
                                               QStringLiteral("30"),     QStringLiteral("100"),
                                               QStringLiteral("100"),    QStringLiteral("40")};
        std::vector<float> out = sox(effect, dry, rate, dry.size());
        out.resize(speech.size());
        // Matches the overall level of the original speech, so that reverberation and not loudness
        // is what differs; the floor avoids dividing by zero.
        const double gain = level(speech) / std::max(level(out), 1e-9);
        for (float &v : out)
            v = float(v * gain);
        return out;
    }
    std::vector<float> noise;
    const auto offset = std::size_t(double(draw) * drawSeconds * rate);
    if (kind == Kind::Pink) {
        // Sox repeats the same noise from its start, so a later draw generates the skipped stretch
        // too and then cuts it off. Draw 1 at 16 kHz drops about 116800 samples.
        const QString seconds = QString::number(double(speech.size() + offset) / rate, 'f', 3);
        noise = sox({QStringLiteral("synth"), seconds, QStringLiteral("pinknoise")}, {}, rate, 0);
        noise.erase(noise.begin(), noise.begin() + std::ptrdiff_t(std::min(offset, noise.size())));
    } else if (kind == Kind::Television) {
        const Synthesis tv = Synthesis::speak(QStringLiteral("en-gb"), televisionWordsPerMinute,
                                              QLatin1String(televisionText));
        if (tv.samples.empty())
            return {};
        const double step = tv.rate / rate;
        for (std::size_t i = 0; i < speech.size(); ++i) {
            const auto at = std::size_t(double(i + offset) * step) % tv.samples.size();
            noise.push_back(tv.samples[at]);
        }
    } else {
        noise = babble(speech.size(), rate, offset);
    }
    if (noise.empty())
        return {};
    // The duration given to sox is rounded to milliseconds, so the noise can be some samples short
    // or long.
    noise.resize(speech.size(), 0.0F);
    // Speech at 0.1, noise at 0.05 and 20 dB give 0.1 / 0.05 / 10 = 0.2, which brings the noise to
    // 0.01, a tenth of the speech.
    const double gain = activeLevel(speech, rate) / std::max(level(noise), 1e-9) /
                        std::pow(10.0, snrDb / decibelsPerTen);
    std::vector<float> out(speech.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::clamp(float(speech[i] + noise[i] * gain), -1.0F, 1.0F);
    return out;
}

std::vector<Condition> Condition::all()
{
    constexpr double quiet = 20;
    constexpr double loud = 10;
    constexpr double television = 15;
    // The zeros are placeholders: rooms without added noise don't use the ratio.
    return {{Kind::Clean, 0},      {Kind::Pink, quiet},           {Kind::Pink, loud},
            {Kind::Babble, quiet}, {Kind::Babble, loud},          {Kind::Reverb, 0},
            {Kind::Hall, 0},       {Kind::Television, television}};
}
