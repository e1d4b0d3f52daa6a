// The spine's budgets: a steady tick, a keystroke's store update with its
// atomic rewrite, what keystrokes cost the typing thread when the disk syncs
// slowly, and (with SOLVANE_BIN set) the --status round trip.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

#include "core/scriptstore.h"
#include "core/scrollengine.h"

// Each tick gets its own step of 1/60 s and the engine's clock function returns a constant, so the
// result does not hang on real time.
static void BM_SteadyTick(benchmark::State &state)
{
    ScrollEngine engine([] { return 0.0; });
    double lineHeight = 26, speed = 6;
    // The lambda holds references to the two locals, which must outlive the engine; here it yields
    // 26 × 6 / 10 = 15.6.
    engine.speed = [&] { return lineHeight * speed / 10.0; };
    engine.gate = [] { return true; };
    engine.setContentHeight(1e12);
    engine.setViewHeight(100);
    engine.play(0);
    for (auto _ : state)
        engine.tick(1.0 / 60.0);
    // Reading the offset once after the loop gives the ticks a visible result, so the optimizer
    // cannot drop them.
    benchmark::DoNotOptimize(engine.offset());
}
BENCHMARK(BM_SteadyTick);

// 1,000 scripts of about 5 KB each: a 5 MB scripts file.
static void BM_StoreUpdate(benchmark::State &state)
{
    QTemporaryDir dir;
    ScriptStore store(dir.path());
    const QString body = QString(5000, QLatin1Char('x'));
    for (int i = 0; i < 1000; ++i)
        store.add(QStringLiteral("Script %1").arg(i), body);
    Script s = store.scripts()[500];
    int n = 0;
    for (auto _ : state) {
        // The growing number makes the text differ from the previous one on every pass, so no
        // update repeats the stored text.
        s.text = body + QString::number(++n);
        store.update(s);
    }
    state.counters["file_MB"] = double(QFileInfo(store.url()).size()) / 1e6;
}
BENCHMARK(BM_StoreUpdate)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Ten keystrokes, a tenth of a second apart, into a small store (five scripts,
// 2.4 KB) on a disk whose every sync takes 400 ms: how long they hold up the
// thread that types (the GUI thread). The disk is real with SOLVANE_SLOW_FOLDER
// naming a folder on one (bench/slowdisk/slowsyncfs); otherwise each write is
// made 400 ms slower by the benchmark itself.
static void BM_KeystrokesOnASlowDisk(benchmark::State &state)
{
    constexpr int syncMs = 400;
    const QString slow = qEnvironmentVariable("SOLVANE_SLOW_FOLDER");
    QTemporaryDir dir((slow.isEmpty() ? QDir::tempPath() : slow) +
                      QStringLiteral("/bench-store-XXXXXX"));
    ScriptStore store(dir.path());
    if (slow.isEmpty()) {
        const ScriptStore::FileWriter real = ScriptStore::atomicFileWriter();
        store.setFileWriter([real](const QString &path,
                                   const std::function<bool(QIODevice &)> &body, QString *error) {
            QThread::msleep(syncMs);
            return real(path, body, error);
        });
    }
    store.remove(store.scripts().first().id);
    for (int i = 0; i < 5; ++i)
        store.add(QStringLiteral("Script %1").arg(i), QString(440, QLatin1Char('a' + i)));
    store.flush();
    Script typed = store.scripts()[2];
    double longest = 0;
    for (auto _ : state) {
        double stalled = 0;
        for (int key = 0; key < 10; ++key) {
            typed.text += QLatin1Char('k');
            QElapsedTimer keystroke;
            keystroke.start();
            store.update(typed);
            QCoreApplication::processEvents();
            const double ms = double(keystroke.nsecsElapsed()) / 1e6;
            stalled += ms;
            longest = std::max(longest, ms);
            QElapsedTimer pause;
            pause.start();
            while (pause.elapsed() < 100)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        state.SetIterationTime(stalled / 1e3);
        store.flush();
    }
    state.counters["longest_keystroke_ms"] = longest;
    state.counters["file_KB"] = double(QFileInfo(store.url()).size()) / 1e3;
    state.SetLabel(slow.isEmpty() ? "injected 400 ms delay" : "slow file system");
}
BENCHMARK(BM_KeystrokesOnASlowDisk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_StatusRoundTrip(benchmark::State &state)
{
    const QString bin = qEnvironmentVariable("SOLVANE_BIN");
    if (bin.isEmpty()) {
        state.SkipWithError("set SOLVANE_BIN to a solvane binary whose instance is running");
        return;
    }
    // The time covers a whole client process, from launch to exit, not just the answer.
    for (auto _ : state) {
        QProcess p;
        p.start(bin, {QStringLiteral("--status")});
        p.waitForFinished();
        if (p.exitCode() != 0)
            state.SkipWithError("no running instance");
    }
}
// A fixed count replaces the library's own search for one, as every iteration launches a process.
BENCHMARK(BM_StatusRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
