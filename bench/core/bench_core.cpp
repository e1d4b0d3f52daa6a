// The spine's budgets: a steady tick, a keystroke's store update with its
// atomic rewrite, and (with SOLVANE_BIN set) the --status round trip.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "scriptstore.h"
#include "scrollengine.h"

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
