// A take recorded from a real follow: a reading (synthesised, and the recorded
// clips) with one sentence passed over and one read twice, the reader going
// back to its start as they would with a click or "previous paragraph" (and
// the recorded clips once more without going back, where only the words heard
// tell). The report must show the sentence passed over and the one read twice, and its
// words a minute must come within 5 % of the reading's own, from its word
// timings. Run: nice -n 10 build/bench/speech/bench_takefidelity
// (SOLVANE_TAKE_OUT=FILE writes the takes of the bench script as its takes
// file would hold them, and FILE.txt the script).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <cstdio>

#include "core/takerecorder.h"
#include "core/takereport.h"
#include "core/wordtracker.h"
#include "filemicrophone.h"
#include "readings.h"
#include "speech/pocketsphinxservice.h"
#include "synthesis.h"

namespace {
constexpr int idleTimeoutMs = 60000;
constexpr double wpmTolerance = 0.05;
// How long after starting the sentence again the reader has gone back.
constexpr double goBackAfter = 0.3;
const QUuid benchScriptId = QUuid::fromString(u"{5B1C2A57-7D4E-4C61-9E0B-2F6C83D4A001}");

struct Outcome {
    bool ok = false;
    Take take;
};

// Script words the reading never says, and those it says twice.
QSet<qsizetype> counted(const Reading &r, int times)
{
    QHash<qsizetype, int> n;
    for (const Reading::Word &w : r.words)
        if (w.script >= 0)
            ++n[w.script];
    QSet<qsizetype> out;
    for (auto it = n.cbegin(); it != n.cend(); ++it)
        if (it.value() == times)
            out.insert(it.key());
    return out;
}

// `goesBack`: the reader moves the text back to where they read again;
// otherwise only the words heard tell.
Outcome follow(const Reading &r, bool goesBack)
{
    Outcome out;
    PocketSphinxService service(SpeechModelFiles::installed(), QString());
    FileMicrophone *mic = nullptr;
    WordTracker tracker(&service, [&mic, &r] {
        auto m = std::make_unique<FileMicrophone>(r.rate);
        mic = m.get();
        return m;
    });
    tracker.load(r.script);
    double simulatedNow = 0;
    TakeRecorder recorder([&simulatedNow] { return simulatedNow; });
    recorder.start(benchScriptId, tracker.words().size(), Take::digest(r.script));
    tracker.start(true);
    QElapsedTimer waiting;
    waiting.start();
    while (!tracker.running() && waiting.elapsed() < idleTimeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!tracker.running() || !mic)
        return out;
    // As the take keeper does: the words heard in a move, at the time they were said.
    QList<TakeRecorder::HeardWord> heard;
    QObject::connect(&tracker, &WordTracker::wordsHeard,
                     [&](const QStringList &words, const QList<double> &ages) {
                         for (qsizetype i = 0; i < words.size(); ++i)
                             heard.append({words[i], recorder.elapsed() - ages[i]});
                         recorder.hearBehind(tracker.words(), heard);
                     });
    QObject::connect(&tracker, &WordTracker::spokenChanged, [&] {
        const qsizetype spoken = tracker.spoken();
        recorder.moveTo(
            spoken, spoken > recorder.position()
                        ? TakeRecorder::align(tracker.words(), recorder.position(), spoken, heard)
                        : QList<TakeRecorder::Heard>());
        heard.clear();
    });

    // Where the reading goes back: the first word said again, and when.
    qsizetype backTo = -1;
    double backAt = -1;
    qsizetype furthest = -1;
    for (const Reading::Word &w : r.words) {
        if (goesBack && w.script >= 0 && w.script < furthest && backTo < 0 && w.start >= 0) {
            backTo = w.script;
            backAt = w.start + goBackAfter;
        }
        furthest = std::max(furthest, w.script);
    }
    double audioNow = 0;
    double decoded = 0;
    mic->play(r.audio, [&] {
        service.waitUntilIdle(idleTimeoutMs);
        audioNow += AudioInput::bufferFrames / r.rate;
        const double busy = service.stats().decodingSeconds;
        simulatedNow = std::max(simulatedNow, audioNow) + (busy - decoded);
        decoded = busy;
        QCoreApplication::processEvents();
        if (backTo >= 0 && audioNow >= backAt) {
            tracker.setSpoken(backTo);
            backTo = -1;
        }
    });
    for (int i = 0; i < 5; ++i) {
        service.waitUntilIdle(idleTimeoutMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    tracker.stop();
    const std::optional<Take> take = recorder.finish();
    if (!take)
        return out;
    out.ok = true;
    out.take = *take;
    return out;
}

// The reading's own words a minute: the words said (some share one time in the
// synthesiser's report, yet each was said), from the first one's start to the last one's.
double readingWordsPerMinute(const Reading &r)
{
    double first = -1;
    double last = -1;
    qsizetype n = 0;
    for (const Reading::Word &w : r.words) {
        if (w.script < 0)
            continue;
        ++n;
        if (w.start < 0)
            continue;
        if (first < 0)
            first = w.start;
        last = w.start;
    }
    return n > 1 && last > first ? double(n - 1) * 60.0 / (last - first) : 0;
}

QSet<qsizetype> marked(const QList<TakeReport::Span> &spans)
{
    QSet<qsizetype> out;
    for (const TakeReport::Span &s : spans)
        for (qsizetype i = s.from; i < s.to; ++i)
            out.insert(i);
    return out;
}

bool report(const Reading &r, const Outcome &o)
{
    const TakeReport rep(o.take);
    const QSet<qsizetype> skippedWant = [&] {
        QSet<qsizetype> said;
        for (const Reading::Word &w : r.words)
            if (w.script >= 0)
                said.insert(w.script);
        QSet<qsizetype> out;
        for (qsizetype i = 0; i < o.take.words; ++i)
            if (!said.contains(i))
                out.insert(i);
        return out;
    }();
    const QSet<qsizetype> rereadWant = counted(r, 2);
    const QSet<qsizetype> skippedGot = marked(rep.skipped());
    const QSet<qsizetype> rereadGot = marked(rep.reread());
    const auto share = [](const QSet<qsizetype> &want, const QSet<qsizetype> &got) {
        return want.isEmpty() ? 1.0 : double((want & got).size()) / double(want.size());
    };
    const double own = readingWordsPerMinute(r);
    const double ours = rep.wordsPerMinute();
    const double off = own > 0 ? std::abs(ours - own) / own : 1;
    const bool pass = share(skippedWant, skippedGot) >= 0.5 &&
                      share(rereadWant, rereadGot) >= 0.5 && off <= wpmTolerance;
    std::printf("%-38s | %4lld words, %5.1f s | skipped %2lld/%2lld (+%lld wrong) | read twice "
                "%2lld/%2lld (+%lld wrong) | wpm %6.1f vs own %6.1f (%+.1f %%) | %s\n",
                qPrintable(r.name), qlonglong(o.take.words), o.take.duration,
                qlonglong((skippedWant & skippedGot).size()), qlonglong(skippedWant.size()),
                qlonglong((skippedGot - skippedWant).size()),
                qlonglong((rereadWant & rereadGot).size()), qlonglong(rereadWant.size()),
                qlonglong((rereadGot - rereadWant).size()), ours, own,
                own > 0 ? (ours - own) / own * 100 : 0.0, pass ? "pass" : "FAIL");
    std::fflush(stdout);
    return pass;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The synthesiser runs in a child process of this same program.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1 && args[1] == QLatin1String(Synthesis::synthesisFlag))
        return Synthesis::childMain(args.mid(2));
    if (!SpeechModelFiles::installed().present()) {
        std::fprintf(stderr, "The speech model is not installed.\n");
        return 1;
    }
    const QStringList sentences = benchScriptSentences();
    QList<int> order;
    for (int i = 0; i < sentences.size(); ++i) {
        if (i == 6) // "She wrote in her journal ..." (14 words) passed over
            continue;
        order.append(i);
        if (i == 9) // and another sentence read twice
            order.append(i);
    }
    QList<Reading> readings;
    readings.append(synthesizedReading(QStringLiteral("US 150 wpm, skipped + read twice"),
                                       QStringLiteral("en-us"), 150, sentences, order));
    readings.append(synthesizedReading(QStringLiteral("US 180 wpm, skipped + read twice"),
                                       QStringLiteral("en-us"), 180, sentences, order));
    readings.append(
        recordedReading(QStringLiteral("recorded, clip skipped + read twice"), {0, 2, 2, 3, 4}));
    readings.append(
        recordedReading(QStringLiteral("recorded, as above, not going back"), {0, 2, 2, 3, 4}));
    const auto goesBack = [&](const Reading &r) { return &r != &readings.last(); };
    std::printf("Take report from a real follow (PocketSphinx), reading vs report:\n");
    bool all = true;
    QJsonArray takes; // of the bench script, as its takes file would hold them
    for (const Reading &r : readings) {
        const Outcome o = follow(r, goesBack(r));
        if (!o.ok) {
            std::printf("%-38s | no take\n", qPrintable(r.name));
            all = false;
            continue;
        }
        all = report(r, o) && all;
        if (r.script == readings.first().script)
            takes.append(o.take.toJson());
    }
    const QByteArray outPath = qgetenv("SOLVANE_TAKE_OUT");
    if (!outPath.isEmpty()) {
        QFile f(QString::fromLocal8Bit(outPath));
        if (f.open(QIODevice::WriteOnly))
            f.write(QJsonDocument(takes).toJson(QJsonDocument::Compact));
        QFile s(QString::fromLocal8Bit(outPath) + QStringLiteral(".txt"));
        if (s.open(QIODevice::WriteOnly))
            s.write(readings.first().script.toUtf8());
    }
    return all ? 0 : 1;
}
