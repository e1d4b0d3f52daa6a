// Follow mode over recorded and synthesized readings: how much of the script
// is reached, whether the position ever runs ahead of the reader, how far the
// highlight lags behind the voice, and what decoding costs.
//
// Audio is fed as a microphone would deliver it (1024-frame buffers at the
// recording's rate) but without waiting: after each buffer the bench waits for
// the decoder to catch up, then lets the tracker handle the results. Time is
// simulated: a buffer "arrives" when its last sample would have been captured,
// and the decoder's measured working time is added, so the lag is what a
// reader would see on this machine.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <csignal>

#include "../support/residentmemory.h"
#include "conditions.h"
#include "core/wordtracker.h"
#include "filemicrophone.h"
#include "readings.h"
#include "speech/pocketsphinxservice.h"
#include "speech/recogniserclient.h"
#include "speech/recogniserserver.h"
#include "synthesis.h"

namespace {

// Bounds each single wait: for the start, for the decoder after a buffer and for a killed
// recogniser's return.
constexpr int idleTimeoutMs = 60000;
// What every row must meet, in every room.
constexpr double reachTarget = 0.995;
constexpr double medianLagTarget = 0.3;
constexpr double p90LagTarget = 1.2;
// Processor seconds per second of audio: at most 0.1 s of work for each second heard.
constexpr double realTimeTarget = 0.1;
constexpr double memoryTargetMb = 60;
constexpr int longRounds = 8; // espeak-ng reads faster than asked: about 12 minutes
constexpr int longWordsPerMinute = 150;
// Readings longer than this also report drift between their first and last thirds, and are run in
// the clean room only.
constexpr double longSeconds = 300;
constexpr double kbPerMb = 1024.0;
constexpr int drainRounds = 5;
constexpr int drainWaitMs = 20;
const bool verbose = qEnvironmentVariableIsSet("SOLVANE_BENCH_VERBOSE");

// A recogniser the rows are measured with: the built-in one, or a program that
// serves the recogniser protocol (the neural recogniser with its model folder).
struct Recogniser {
    QString label;
    QString program; // empty: the built-in one
    QStringList arguments;
    // Its own budgets where they differ from the built-in one's.
    double p90CleanLag = p90LagTarget;
    double realTime = realTimeTarget;
    double memoryMb = memoryTargetMb;
};
// The neural recogniser's budgets (its process alone, model included).
constexpr double neuralP90CleanLag = 0.8;
constexpr double neuralRealTime = 0.15;
constexpr double neuralMemoryMb = 150;

struct Row {
    QString name;
    QString condition;
    bool noisy = false;
    double seconds = 0;
    qsizetype words = 0;
    qsizetype reached = 0;
    int falseAdvances = 0;
    // The most words the position was ahead of the reader in any false advance.
    qsizetype worstAhead = 0;
    double lagMedian = -1;
    double lag90 = -1;
    qsizetype lagWords = 0;
    double realTime = 0;
    // Growth of this process since before the decoder was made. A separate recogniser's memory is
    // not in it; see recogniserMb.
    double memoryMb = 0;
    // Over a long reading: lag and memory in its first and last thirds.
    double lagFirstThird = -1;
    double lagLastThird = -1;
    double memoryFirstThirdMb = 0;
    // With the decoder killed in the middle: when, how long until the text moved
    // again (simulated seconds, the restart's wall time included), and the restart's wall time.
    double killedAt = -1;
    double gap = -1;
    double restartSeconds = -1;
    double recogniserMb = 0;    // the recogniser process's resident memory at the end
    double wallPerBufferMs = 0; // hand-over and waiting for the decoder, per buffer
};

// The decoder in this process (as the tests run it) or in a recogniser process
// (as the application runs it).
struct Decoding {
    std::unique_ptr<PocketSphinxService> local;
    std::unique_ptr<RecogniserClient> remote;

    Decoding(bool outOfProcess, const Recogniser &recogniser)
    {
        if (!recogniser.program.isEmpty())
            remote = std::make_unique<RecogniserClient>(recogniser.program, recogniser.arguments);
        else if (outOfProcess)
            remote = std::make_unique<RecogniserClient>(
                QCoreApplication::applicationFilePath(),
                QStringList{QLatin1String(RecogniserServer::option)});
        else
            local = std::make_unique<PocketSphinxService>(SpeechModelFiles::installed(), QString());
    }
    SpeechService *service()
    {
        return local ? static_cast<SpeechService *>(local.get()) : remote.get();
    }
    bool waitUntilIdle(int ms)
    {
        return local ? local->waitUntilIdle(ms) : remote->waitUntilIdle(ms);
    }
    [[nodiscard]] RecognitionWorker::Stats stats() const
    {
        return local ? local->stats() : remote->stats();
    }
};

// Reads the VmRSS line of Linux's process status, which is in kilobytes: "VmRSS: 61440 kB" gives
// 60. Without a valid process or a readable file the result is 0.
double processResidentMb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double residentMb()
{
    return std::max(Bench::residentKilobytes(), 0.0) / kbPerMb;
}

// Nearest-rank percentile, so the result is always a measured value: of ten values, 0.9 gives
// ceil(9) - 1 = 8, the ninth smallest, and of four, 0.5 gives the second. No values give -1.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const auto rank = std::size_t(std::ceil(p * double(v.size()))) - 1;
    return v[std::min(rank, v.size() - 1)];
}

Row follow(const Reading &r, const Condition &condition, const Recogniser &recogniser,
           bool outOfProcess = false, bool killHalfway = false)
{
    Row row;
    row.condition = condition.name();
    row.noisy = condition.noisy();
    row.name = r.name;
    row.seconds = r.seconds();
    if (verbose)
        std::fprintf(stderr, "reading: %s [%s]\n", qPrintable(r.name), qPrintable(row.condition));
    const double before = residentMb();
    Decoding service(outOfProcess || killHalfway, recogniser);
    FileMicrophone *mic = nullptr;
    WordTracker tracker(service.service(), [&mic, &r] {
        auto m = std::make_unique<FileMicrophone>(r.rate);
        mic = m.get();
        return m;
    });
    tracker.load(r.script);
    tracker.start(true);
    QElapsedTimer waiting;
    waiting.start();
    while (!tracker.running() && waiting.elapsed() < idleTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!tracker.running() || !mic)
        return row;

    const qsizetype n = tracker.words().size();
    row.words = n;
    // Words whose time is unknown are taken to start with the timed word before
    // them: the synthesizer reports one start for some groups ("in a row"), whose
    // later words may be anywhere in the group's sound.
    std::vector<Reading::Word> words = r.words;
    double lastStart = 0;
    for (Reading::Word &w : words) {
        if (w.start < 0)
            w.start = lastStart;
        lastStart = w.start;
    }
    const auto said = [&words](double t) {
        qsizetype s = 0;
        for (const Reading::Word &w : words)
            if (w.script >= 0 && w.start <= t)
                s = std::max(s, w.script + 1);
        return s;
    };

    std::vector<double> passed(std::size_t(n), -1);
    double audioNow = 0;
    double simulatedNow = 0;
    double decoded = 0;
    qsizetype last = tracker.spoken();
    const double total = r.seconds();
    QElapsedTimer restart;
    QElapsedTimer wall;
    wall.start();
    qint64 buffers = 0;
    mic->play(r.audio, [&] {
        ++buffers;
        if (killHalfway && row.killedAt < 0 && audioNow >= total / 2) {
            row.killedAt = audioNow;
            ::kill(pid_t(service.remote->processId()), SIGKILL);
            restart.start();
            QCoreApplication::processEvents();
        }
        service.waitUntilIdle(idleTimeoutMs);
        if (restart.isValid() && row.restartSeconds < 0) {
            // The reader keeps talking while the recogniser comes back.
            while (tracker.recovering() && restart.elapsed() < idleTimeoutMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, drainWaitMs);
            row.restartSeconds = double(restart.elapsed()) / 1000.0;
            simulatedNow += row.restartSeconds;
        }
        audioNow += AudioInput::bufferFrames / r.rate;
        // The decoding thread's processor time, not the wall clock: other programs
        // on the machine must not count as the recogniser's delay.
        const double busy = service.stats().decodingSeconds;
        simulatedNow = std::max(simulatedNow, audioNow) + (busy - decoded);
        decoded = busy;
        if (row.memoryFirstThirdMb == 0 && audioNow > total / 3)
            row.memoryFirstThirdMb = residentMb() - before;
        QCoreApplication::processEvents();
        const qsizetype now = tracker.spoken();
        if (now == last)
            return;
        for (qsizetype k = last; k < now && k < n; ++k)
            passed[std::size_t(k)] = simulatedNow;
        if (row.killedAt >= 0 && row.gap < 0)
            row.gap = simulatedNow - row.killedAt;
        const qsizetype ahead = now - said(audioNow);
        if (ahead > 1) {
            if (verbose)
                std::fprintf(
                    stderr, "  false advance at %.2f s: position %lld, said %lld (%s)\n", audioNow,
                    qlonglong(now), qlonglong(said(audioNow)),
                    qPrintable(tracker.words().mid(last, now - last).join(QLatin1Char(' '))));
            if (verbose) {
                for (const Reading::Word &w : words)
                    if (w.script >= said(audioNow) - 3 && w.script < now && w.script >= 0)
                        std::fprintf(stderr, "    word %lld '%s' starts %.2f s, ends %.2f s\n",
                                     qlonglong(w.script), qPrintable(tracker.words()[w.script]),
                                     w.start, w.end);
            }
            ++row.falseAdvances;
            row.worstAhead = std::max(row.worstAhead, ahead);
        }
        last = now;
    });
    row.wallPerBufferMs = buffers > 0 ? double(wall.nsecsElapsed()) / 1e6 / double(buffers) : 0;
    // Results of the last utterance may still be on their way.
    for (int i = 0; i < drainRounds; ++i) {
        service.waitUntilIdle(idleTimeoutMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents, drainWaitMs);
    }
    if (tracker.spoken() > last) {
        for (qsizetype k = last; k < tracker.spoken() && k < n; ++k)
            passed[std::size_t(k)] = simulatedNow;
        last = tracker.spoken();
    }
    const RecognitionWorker::Stats stats = service.stats();
    row.memoryMb = residentMb() - before;
    if (service.remote)
        row.recogniserMb = processResidentMb(service.remote->processId());
    // A recogniser of its own counts its process, not this one.
    if (!recogniser.program.isEmpty())
        row.memoryMb = row.recogniserMb;
    tracker.stop();
    row.reached = last;
    std::vector<double> lags;
    for (const Reading::Word &w : r.words) {
        if (w.script >= 0 && w.end >= 0 && passed[std::size_t(w.script)] >= 0) {
            lags.push_back(passed[std::size_t(w.script)] - w.end);
            if (verbose && lags.back() > p90LagTarget)
                std::fprintf(stderr, "  lag %.2f s for word %lld '%s' (ends %.2f s)\n", lags.back(),
                             qlonglong(w.script), qPrintable(tracker.words()[w.script]), w.end);
        }
    }
    if (total > longSeconds) {
        std::vector<double> early, late;
        for (const Reading::Word &w : r.words) {
            if (w.script < 0 || w.end < 0 || passed[std::size_t(w.script)] < 0)
                continue;
            const double lag = passed[std::size_t(w.script)] - w.end;
            if (w.end < total / 3)
                early.push_back(lag);
            else if (w.end > 2 * total / 3)
                late.push_back(lag);
        }
        row.lagFirstThird = percentile(early, 0.5);
        row.lagLastThird = percentile(late, 0.5);
    }
    row.lagWords = qsizetype(lags.size());
    row.lagMedian = percentile(lags, 0.5);
    row.lag90 = percentile(lags, 0.9);
    row.realTime = stats.audioSeconds > 0 ? stats.decodingSeconds / stats.audioSeconds : 0;
    return row;
}

bool wanted(const QString &filter, const QString &name);

// The readings whose names pass `filter`; only those are synthesized or aligned.
QList<Reading> readings(const QString &filter)
{
    QList<Reading> out;
    const auto add = [&](const QString &name, const std::function<Reading()> &make) {
        if (wanted(filter, name))
            out.append(make());
    };
    add(QStringLiteral("recorded novel (5 clips)"), [] { return recordedReading(); });
    // The numbers are the clips in reading order. Here clip 2 is left out; further down it is
    // given twice, and -1 marks where words outside the script are spoken.
    const auto skippedReading = [] {
        return recordedReading(QStringLiteral("recorded, sentence skipped"), {0, 1, 3, 4});
    };
    add(QStringLiteral("recorded, sentence skipped"), skippedReading);
    add(QStringLiteral("recorded, sentence repeated"), [] {
        return recordedReading(QStringLiteral("recorded, sentence repeated"), {0, 1, 2, 2, 3, 4});
    });
    add(QStringLiteral("recorded, another speaker"), [] {
        return recordedReading(
            QStringLiteral("recorded, another speaker"), {0, 1, -1, 2, 3, 4},
            QStringLiteral("Sorry to interrupt, could you pass me the glass of water over there?"));
    });
    const QStringList sentences = benchScriptSentences();
    QList<int> all;
    for (int i = 0; i < sentences.size(); ++i)
        all.append(i);
    const int skipped = 6; // "She wrote in her journal ..." (14 words)
    QList<int> skipping = all;
    // Removes by value, which works because each sentence's number occurs once in the full list.
    skipping.removeAll(skipped);
    const int adLibAfter = 5;
    QList<int> adLibbing = all;
    // Gives 0 to 5, then -1, then 6 onwards: the remark falls between two sentences.
    adLibbing.insert(adLibAfter + 1, -1);
    const QString adLib = QStringLiteral(
        "Honestly, I had to look most of this up myself before tonight, so please bear with me.");
    struct Voice {
        const char *name;
        const char *label;
    };
    for (const Voice voice : {Voice{"en-us", "US"}, Voice{"en-gb", "British"}}) {
        for (int wpm : {140, 180}) {
            // Filters match the start of these names, so "US 140 wpm" also selects the skipped,
            // ad-lib, paused and killed readings at that speed.
            const QString base =
                QStringLiteral("%1 %2 wpm").arg(QLatin1String(voice.label)).arg(wpm);
            const QString v = QLatin1String(voice.name);
            // Capturing by reference is sound because add() calls the maker at once or not at all,
            // and does not keep it.
            const auto variant = [&](const QString &suffix, const QList<int> &order) {
                add(base + suffix, [&] {
                    return synthesizedReading(base + suffix, v, wpm, sentences, order, adLib);
                });
            };
            variant(QString(), all);
            variant(QStringLiteral(", sentence skipped"), skipping);
            variant(QStringLiteral(", ad-lib"), adLibbing);
        }
    }
    add(QStringLiteral("US 140 wpm, pauses between lines"), [&sentences] {
        return pausedReading(QStringLiteral("US 140 wpm, pauses between lines"),
                             QStringLiteral("en-us"), 140, sentences);
    });
    add(QStringLiteral("recorded, recogniser killed"), [] {
        Reading r = recordedReading(QStringLiteral("recorded, recogniser killed"), {0, 1, 2, 3, 4});
        // Makes main() kill the recogniser halfway and run this reading in the clean room only.
        r.killRecogniser = true;
        return r;
    });
    add(QStringLiteral("US 140 wpm, recogniser killed"), [&sentences, &all] {
        Reading r = synthesizedReading(QStringLiteral("US 140 wpm, recogniser killed"),
                                       QStringLiteral("en-us"), 140, sentences, all);
        r.killRecogniser = true;
        return r;
    });
    add(QStringLiteral("US %1 wpm, %2 passes (long)").arg(longWordsPerMinute).arg(longRounds),
        [] { return longReading(longRounds, longWordsPerMinute); });
    return out;
}

bool wanted(const QString &filter, const QString &name)
{
    if (filter.isEmpty())
        return true;
    // One matching prefix is enough. Spaces around a prefix are ignored, but case counts.
    for (const QString &f : filter.split(QLatin1Char('|')))
        if (name.startsWith(f.trimmed()))
            return true;
    return false;
}

void check(const Row &row, const Recogniser &recogniser, QStringList &missed)
{
    const QString what = recogniser.label + QStringLiteral(": ") + row.name + QStringLiteral(" [") +
                         row.condition + QLatin1Char(']');
    const double share = row.words > 0 ? double(row.reached) / double(row.words) : 0;
    if (share < reachTarget)
        missed.append(QStringLiteral("%1: reached %2 of %3 words, %4% < %5%")
                          .arg(what)
                          .arg(row.reached)
                          .arg(row.words)
                          .arg(100 * share, 0, 'f', 2)
                          .arg(100 * reachTarget, 0, 'f', 1));
    if (row.falseAdvances > 0)
        missed.append(QStringLiteral("%1: %2 false advances").arg(what).arg(row.falseAdvances));
    if (row.lagMedian > medianLagTarget)
        missed.append(
            QStringLiteral("%1: median lag %2 s").arg(what).arg(row.lagMedian, 0, 'f', 2));
    if (row.lag90 > (row.noisy ? p90LagTarget : recogniser.p90CleanLag))
        missed.append(
            QStringLiteral("%1: 90th percentile lag %2 s").arg(what).arg(row.lag90, 0, 'f', 2));
    if (row.realTime > recogniser.realTime)
        missed.append(
            QStringLiteral("%1: real-time factor %2").arg(what).arg(row.realTime, 0, 'f', 3));
    if (row.memoryMb > recogniser.memoryMb)
        missed.append(QStringLiteral("%1: %2 MB").arg(what).arg(row.memoryMb, 0, 'f', 1));
}

} // namespace

// Filters, each a list of name prefixes separated by "|": SOLVANE_BENCH_ONLY
// for readings ("recorded|British 140 wpm") and SOLVANE_BENCH_CONDITIONS for
// rooms ("clean|pink 20|babble 10|reverb"). SOLVANE_BENCH_DRAW=N (N > 0) hears
// the noisy rooms alone, each with another stretch of its noise: one draw can
// happen to spare a reading what another does not, so compare builds over several.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && args[1] == QLatin1String(Synthesis::synthesisFlag))
        return Synthesis::childMain(args.mid(2));
    if (args.size() == 2 && args[1] == QLatin1String(RecogniserServer::option))
        return RecogniserServer::run(0, 1, SpeechModelFiles::installed(), QString());
    if (!SpeechModelFiles::installed().present()) {
        std::fprintf(stderr, "the pocketsphinx-en-us model is not installed\n");
        return 1;
    }

    // Every row with the built-in recogniser and, given a model folder in
    // SOLVANE_BENCH_NEURAL_MODEL where the neural recogniser was built, with that
    // one too: the same audio, the same noise.
    std::vector<Recogniser> recognisers(1);
    recognisers[0].label = QStringLiteral("builtin");
#ifdef SOLVANE_NEURAL_RECOGNISER
    if (const QString model = qEnvironmentVariable("SOLVANE_BENCH_NEURAL_MODEL");
        !model.isEmpty()) {
        // SOLVANE_BENCH_NEURAL_ARGS: more of its options ("--chunk 0.16 --left 0.5").
        const QStringList more = qEnvironmentVariable("SOLVANE_BENCH_NEURAL_ARGS")
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        recognisers.push_back({QStringLiteral("neural"), QStringLiteral(SOLVANE_NEURAL_RECOGNISER),
                               QStringList{QStringLiteral("--model"), model} + more,
                               neuralP90CleanLag, neuralRealTime, neuralMemoryMb});
    }
#endif

    QTextStream out(stdout);
    out << QStringLiteral("%1 | ").arg(QStringLiteral("engine"), -7)
        << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9\n")
               .arg(QStringLiteral("reading"), -36)
               .arg(QStringLiteral("condition"), -12)
               .arg(QStringLiteral("audio s"), 7)
               .arg(QStringLiteral("reached"), 15)
               .arg(QStringLiteral("false adv."), 10)
               .arg(QStringLiteral("lag median"), 10)
               .arg(QStringLiteral("lag p90"), 8)
               .arg(QStringLiteral("RTF"), 5)
               .arg(QStringLiteral("MB"), 5);
    out.flush();
    QStringList missed;
    QStringList drift;
    const QString only = qEnvironmentVariable("SOLVANE_BENCH_ONLY");
    const QString rooms = qEnvironmentVariable("SOLVANE_BENCH_CONDITIONS");
    // Every reading through a recogniser process, as the application decodes.
    const bool outOfProcess = qEnvironmentVariableIsSet("SOLVANE_BENCH_OUT_OF_PROCESS");
    // Another stretch of each room's noise; the rooms without noise are left out then.
    const int draw = qEnvironmentVariableIntValue("SOLVANE_BENCH_DRAW");
    for (const Reading &r : readings(only)) {
        if (r.audio.empty()) {
            out << r.name << ": no audio\n";
            missed.append(r.name + QStringLiteral(": no audio"));
            continue;
        }
        for (Condition condition : Condition::all()) {
            condition.draw = draw;
            // The long reading measures drift over time, in the quiet only.
            if (!wanted(rooms, condition.name()) || (draw != 0 && !condition.noisy()) ||
                ((r.seconds() > longSeconds || r.killRecogniser) &&
                 condition.kind != Condition::Kind::Clean))
                continue;
            Reading heard = r;
            std::pair<double, double> lastWord{-1, -1};
            for (const Reading::Word &w : r.words)
                if (w.script >= 0 && w.start >= 0 && w.end > w.start)
                    lastWord = {w.start, w.end};
            heard.audio = condition.apply(r.audio, r.rate, lastWord);
            if (heard.audio.empty()) {
                missed.append(r.name + QStringLiteral(": sox failed for ") + condition.name());
                continue;
            }
            if (const QString dump = qEnvironmentVariable("SOLVANE_BENCH_DUMP"); !dump.isEmpty()) {
                // The reading's audio as raw 32-bit floats, to listen to or decode elsewhere.
                QFile f(dump + QLatin1Char('/') +
                        QString(r.name + QLatin1Char(' ') + condition.name())
                            .replace(QLatin1Char(' '), QLatin1Char('_')) +
                        QStringLiteral(".f32"));
                if (f.open(QIODevice::WriteOnly))
                    f.write(reinterpret_cast<const char *>(heard.audio.data()),
                            qint64(heard.audio.size() * sizeof(float)));
            }
            if (qEnvironmentVariableIsSet("SOLVANE_BENCH_SKIP"))
                continue;
            for (const Recogniser &recogniser : recognisers) {
                const Row row =
                    follow(heard, condition, recogniser, outOfProcess, r.killRecogniser);
                const double share = row.words > 0 ? double(row.reached) / double(row.words) : 0;
                out << QStringLiteral("%1 | ").arg(recogniser.label, -7)
                    << QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9\n")
                           .arg(row.name, -36)
                           .arg(row.condition, -12)
                           .arg(row.seconds, 7, 'f', 1)
                           .arg(QStringLiteral("%1/%2 %3%")
                                    .arg(row.reached)
                                    .arg(row.words)
                                    .arg(100 * share, 0, 'f', 1),
                                15)
                           .arg(row.falseAdvances == 0 ? QStringLiteral("0")
                                                       : QStringLiteral("%1 (+%2)")
                                                             .arg(row.falseAdvances)
                                                             .arg(row.worstAhead),
                                10)
                           .arg(row.lagMedian, 10, 'f', 2)
                           .arg(row.lag90, 8, 'f', 2)
                           .arg(row.realTime, 5, 'f', 3)
                           .arg(row.memoryMb, 5, 'f', 1);
                out.flush();
                if (verbose)
                    std::fprintf(stderr, "  %.2f ms of wall time per buffer\n",
                                 row.wallPerBufferMs);
                if (row.killedAt >= 0)
                    drift.append(QStringLiteral("%1: recogniser killed at %2 s; restarted in %3 s; "
                                                "the text moved again %4 s after the kill; "
                                                "recogniser process %5 MB")
                                     .arg(row.name)
                                     .arg(row.killedAt, 0, 'f', 2)
                                     .arg(row.restartSeconds, 0, 'f', 2)
                                     .arg(row.gap, 0, 'f', 2)
                                     .arg(row.recogniserMb, 0, 'f', 1));
                if (row.lagFirstThird >= 0)
                    drift.append(
                        QStringLiteral("%1: lag median %2 s in the first third, %3 s in the "
                                       "last; memory %4 MB after a third, %5 MB at the end")
                            .arg(row.name)
                            .arg(row.lagFirstThird, 0, 'f', 2)
                            .arg(row.lagLastThird, 0, 'f', 2)
                            .arg(row.memoryFirstThirdMb, 0, 'f', 1)
                            .arg(row.memoryMb, 0, 'f', 1));
                check(row, recogniser, missed);
            }
        }
    }
    for (const QString &d : drift)
        out << "\n" << d << '\n';
    out << "\nTargets missed: " << (missed.isEmpty() ? QStringLiteral("none") : QString()) << '\n';
    for (const QString &m : missed)
        out << "  " << m << '\n';
    return 0;
}
