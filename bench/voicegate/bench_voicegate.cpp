// How the voice gate behaves in noisy rooms, with the fixed threshold and with
// the measured noise floor. The recorded sentences are laid out as a reading
// with silences (noise alone first, pauses between sentences, noise alone at the
// end), heard in each room, cut into 1024-frame buffers at 16 kHz as the
// microphone delivers them, and fed through VoiceGate::measure and update on a
// simulated clock. Where speech is comes from the clean recordings themselves:
// each sentence runs from its first to its last 10 ms frame louder than silence.
//
// Figures per room and gate:
//   noise moves   share of noise-only time the gate says "speaking" (the text
//                 moves while the reader is silent); the hold after each
//                 sentence does not count as noise-only time
//   lead / later  the same over the noise before the first sentence (where the
//                 floor is first learnt) and over the pauses and the end
//   update        main-thread time of one VoiceGate::update
//   speech moves  share of speech time the gate says "speaking"
//   open          from a sentence's start to "speaking" (median / worst)
//   close         from a sentence's end to "not speaking" (median / worst;
//                 "never" when the gate was still open at the next sentence)
//   floor         the noise floor measured at the end of the leading noise
// The last room is quiet until a fan (0.03 RMS) is switched on a second into
// the first pause.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "conditions.h"
#include "core/voicegate.h"
#include "synthesis.h"
#include "wavfile.h"

namespace {
constexpr double rate = 16000;
constexpr int bufferFrames = AudioInput::bufferFrames;
constexpr double bufferSeconds = bufferFrames / rate;
constexpr double leadSeconds = 5.0;
constexpr double pauseSeconds = 2.5;
constexpr double tailSeconds = 5.0;
constexpr double frameSeconds = 0.01;
constexpr double silentRms = 0.01;

struct Span {
    double start = 0;
    double end = 0;
};

struct Reading {
    std::vector<float> audio;
    std::vector<Span> speech;
};

// Where a clip's voice starts and ends, from its 10 ms frames.
std::optional<Span> voiced(const std::vector<float> &clip)
{
    const auto frame = std::size_t(rate * frameSeconds);
    std::optional<Span> span;
    for (std::size_t at = 0; at + frame <= clip.size(); at += frame) {
        double sum = 0;
        for (std::size_t i = at; i < at + frame; ++i)
            sum += double(clip[i]) * clip[i];
        if (std::sqrt(sum / double(frame)) <= silentRms)
            continue;
        const double t = double(at) / rate;
        if (!span)
            span = Span{t, t + frameSeconds};
        span->end = t + frameSeconds;
    }
    return span;
}

Reading makeReading()
{
    Reading r;
    r.audio.assign(std::size_t(leadSeconds * rate), 0.0f);
    for (const char *clip : {"0870", "0880", "0890", "0920", "0930"}) {
        const std::optional<WavFile> wav = WavFile::read(
            QStringLiteral(SOLVANE_FIXTURES "/speech/sense_and_sensibility_01_austen_64kb-%1.wav")
                .arg(QLatin1String(clip)));
        if (!wav || wav->rate != rate)
            continue;
        if (!r.speech.empty())
            r.audio.resize(r.audio.size() + std::size_t(pauseSeconds * rate), 0.0f);
        const double offset = double(r.audio.size()) / rate;
        if (const std::optional<Span> v = voiced(wav->samples))
            r.speech.push_back({offset + v->start, offset + v->end});
        r.audio.insert(r.audio.end(), wav->samples.begin(), wav->samples.end());
    }
    r.audio.resize(r.audio.size() + std::size_t(tailSeconds * rate), 0.0f);
    return r;
}

double rms(const std::vector<float> &a)
{
    double sum = 0;
    for (float v : a)
        sum += double(v) * v;
    return a.empty() ? 0 : std::sqrt(sum / double(a.size()));
}

// A fan: steady brown noise at a fixed level whatever the reader's, made by sox,
// running from `fromSeconds` on.
std::vector<float> withFan(const std::vector<float> &speech, double level, double fromSeconds = 0)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"),
              {QStringLiteral("-R"), QStringLiteral("-n"), QStringLiteral("-r"),
               QString::number(rate), QStringLiteral("-c"), QStringLiteral("1"),
               QStringLiteral("-t"), QStringLiteral("f32"), QStringLiteral("-"),
               QStringLiteral("synth"), QString::number(double(speech.size()) / rate, 'f', 3),
               QStringLiteral("brownnoise"), QStringLiteral("highpass"), QStringLiteral("40")});
    if (!sox.waitForFinished(120000) || sox.exitCode() != 0)
        return {};
    const QByteArray raw = sox.readAllStandardOutput();
    std::vector<float> noise(std::size_t(raw.size()) / sizeof(float));
    std::memcpy(noise.data(), raw.constData(), noise.size() * sizeof(float));
    noise.resize(speech.size(), 0.0f);
    const double gain = level / std::max(rms(noise), 1e-9);
    std::vector<float> out(speech.size());
    const auto from = std::size_t(fromSeconds * rate);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::clamp(float(speech[i] + (i >= from ? noise[i] * gain : 0.0)), -1.0f, 1.0f);
    return out;
}

struct Room {
    QString name;
    std::vector<float> audio;
};

struct Figures {
    double noiseMoves = 0;
    double leadMoves = 0;  // of the noise before the first sentence
    double laterMoves = 0; // of the noise in the pauses and at the end
    double updateNs = 0;
    double speechMoves = 0;
    std::vector<double> opens;
    std::vector<double> closes; // infinity: never closed before the next sentence
    int missed = 0;             // sentences the gate never opened on
    float floorAfterLead = 0;
};

Figures run(const Reading &reading, const std::vector<float> &audio, bool measured)
{
    double now = 0;
    VoiceGate gate({}, [&now] { return now; });
    gate.setMeasuresNoiseFloor(measured);
    std::vector<bool> speaking;
    std::vector<double> middles;
    Figures f;
    bool leadDone = false;
    QElapsedTimer clock;
    qint64 spent = 0;
    for (std::size_t at = 0; at + bufferFrames <= audio.size(); at += bufferFrames) {
        const float *channel = audio.data() + at;
        now = double(at + bufferFrames) / rate; // delivered when the buffer is full
        const float level = VoiceGate::measure({&channel, 1, bufferFrames, rate});
        clock.start();
        gate.update(level);
        spent += clock.nsecsElapsed();
        speaking.push_back(gate.speaking());
        middles.push_back(now - bufferSeconds / 2);
        if (!leadDone && now >= reading.speech.front().start) {
            f.floorAfterLead = gate.noiseFloor();
            leadDone = true;
        }
    }
    f.updateNs = speaking.empty() ? 0 : double(spent) / double(speaking.size());
    const auto within = [](double t, const Span &s) { return t >= s.start && t < s.end; };
    int noise = 0, noiseOn = 0, speech = 0, speechOn = 0, lead = 0, leadOn = 0;
    for (std::size_t i = 0; i < speaking.size(); ++i) {
        const double t = middles[i];
        bool inSpeech = false, inHold = false;
        for (const Span &s : reading.speech) {
            inSpeech = inSpeech || within(t, s);
            inHold = inHold || within(t, {s.end, s.end + VoiceGate::holdSeconds + bufferSeconds});
        }
        if (inSpeech) {
            ++speech;
            speechOn += speaking[i] ? 1 : 0;
        } else if (!inHold) {
            ++noise;
            noiseOn += speaking[i] ? 1 : 0;
            if (t < reading.speech.front().start) {
                ++lead;
                leadOn += speaking[i] ? 1 : 0;
            }
        }
    }
    f.noiseMoves = noise > 0 ? double(noiseOn) / noise : 0;
    f.leadMoves = lead > 0 ? double(leadOn) / lead : 0;
    f.laterMoves = noise > lead ? double(noiseOn - leadOn) / (noise - lead) : 0;
    f.speechMoves = speech > 0 ? double(speechOn) / speech : 0;
    for (std::size_t n = 0; n < reading.speech.size(); ++n) {
        const Span &s = reading.speech[n];
        const double next = n + 1 < reading.speech.size() ? reading.speech[n + 1].start : 1e9;
        std::optional<double> open, close;
        for (std::size_t i = 0; i < speaking.size(); ++i) {
            const double delivered = middles[i] + bufferSeconds / 2;
            if (!open && middles[i] >= s.start && middles[i] < s.end && speaking[i])
                open = delivered - s.start;
            if (!close && delivered > s.end && delivered < next && !speaking[i])
                close = delivered - s.end;
        }
        if (open)
            f.opens.push_back(*open);
        else
            ++f.missed;
        f.closes.push_back(close.value_or(INFINITY));
    }
    return f;
}

QString medianAndWorst(std::vector<double> v)
{
    if (v.empty())
        return QStringLiteral("-");
    std::sort(v.begin(), v.end());
    const auto seconds = [](double x) {
        return std::isinf(x) ? QStringLiteral("never") : QString::number(x, 'f', 2);
    };
    return seconds(v[v.size() / 2]) + QStringLiteral(" / ") + seconds(v.back());
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The television's speech is synthesised in a child process of this same
    // program; without this, each child would start the whole benchmark again.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && args[1] == QLatin1String(Synthesis::synthesisFlag))
        return Synthesis::childMain(args.mid(2));
    const Reading reading = makeReading();
    if (reading.speech.empty()) {
        std::fprintf(stderr, "no recordings found\n");
        return 1;
    }
    std::vector<Room> rooms;
    for (const Condition &c : Condition::all())
        rooms.push_back({c.name(), c.apply(reading.audio, rate)});
    for (double fan : {0.02, 0.03})
        rooms.push_back({QStringLiteral("fan %1 RMS").arg(fan), withFan(reading.audio, fan)});
    // Switched on in the first pause: while the gate is open the floor rises
    // only once nothing quieter has been heard for the long window.
    rooms.push_back({QStringLiteral("fan on in pause"),
                     withFan(reading.audio, 0.03, reading.speech.front().end + 1.0)});

    std::printf(
        "%zu sentences, %.1f s of speech in %.1f s; buffers of %d frames at %.0f Hz; "
        "threshold %.3f, hold %.1f s, floor factor %.1f\n\n",
        reading.speech.size(),
        [&] {
            double s = 0;
            for (const Span &x : reading.speech)
                s += x.end - x.start;
            return s;
        }(),
        double(reading.audio.size()) / rate, bufferFrames, rate,
        double(VoiceGate::defaultThreshold), VoiceGate::holdSeconds,
        double(VoiceGate::aboveNoiseFloor));
    std::printf("%-16s %-9s %12s %7s %7s %13s %16s %18s %8s %7s %s\n", "room", "gate",
                "noise moves", "lead", "later", "speech moves", "open s", "close s", "floor",
                "missed", "update");
    for (const Room &room : rooms) {
        if (room.audio.empty()) {
            std::printf("%-16s (sox failed)\n", qPrintable(room.name));
            continue;
        }
        for (bool measured : {false, true}) {
            const Figures f = run(reading, room.audio, measured);
            std::printf(
                "%-16s %-9s %11.1f%% %6.1f%% %6.1f%% %12.1f%% %16s %18s %8.4f %7d %.0f ns\n",
                qPrintable(room.name), measured ? "measured" : "fixed", 100 * f.noiseMoves,
                100 * f.leadMoves, 100 * f.laterMoves, 100 * f.speechMoves,
                qPrintable(medianAndWorst(f.opens)), qPrintable(medianAndWorst(f.closes)),
                double(f.floorAfterLead), f.missed, f.updateNs);
        }
    }
    return 0;
}
