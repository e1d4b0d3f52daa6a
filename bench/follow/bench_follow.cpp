// Prints the cost of following a reader through a long script: cutting it into words,
// matching a partial recognition result, and the follow target on every frame, set
// against laying out the text up to the next word on every frame.
#include <QGuiApplication>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/wordmatching.h"
#include "layout/prompterlayout.h"

namespace {

constexpr int scriptWords = 50000;
constexpr int heardWords = 20;
const TextMeasurer::Style panelStyle{20, 1, false, 420};

// A reproducible script of `scriptWords` words in paragraphs of 40 to 120 words.
const QString &script()
{
    static const QString text = [] {
        const QStringList vocabulary =
            QStringLiteral(
                "the river bridge we almost lost in and what it will take to keep standing for "
                "next fifty years good evening thank you all coming tonight I want talk about "
                "city council budget people who cross every morning children school workers "
                "engineers said steel cables rusted concrete cracked water rose higher than "
                "anyone remembered storm of October nobody expected decision cost million "
                "dollars neighbours volunteers sandbags night shift hospital ambulance detour")
                .split(u' ');
        QRandomGenerator rng(2024);
        QString out;
        int untilBreak = 40;
        for (int i = 0; i < scriptWords; ++i) {
            out += vocabulary[rng.bounded(vocabulary.size())];
            if (--untilBreak == 0) {
                out += QStringLiteral(".\n");
                untilBreak = 40 + rng.bounded(80);
            } else {
                out += rng.bounded(12) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
            }
        }
        return out;
    }();
    return text;
}

const WordMatching::Split &words()
{
    static const WordMatching::Split s = WordMatching::split(script());
    return s;
}

void split(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(WordMatching::split(script()));
}

// A partial result of 20 new words in the middle of the script, one of them misheard.
void advance(benchmark::State &state)
{
    const QStringList &s = words().words;
    const qsizetype from = s.size() / 2;
    QStringList heard = s.mid(from, heardWords);
    heard[7] = QStringLiteral("xyzzy");
    for (auto _ : state)
        benchmark::DoNotOptimize(WordMatching::advance(from, heard, s));
}

// The worst case: 20 words that match nothing within reach, each tried against the
// whole look-ahead.
void advanceNoMatch(benchmark::State &state)
{
    const QStringList &s = words().words;
    QStringList heard;
    for (int i = 0; i < heardWords; ++i)
        heard << QStringLiteral("tharsis%1").arg(i);
    for (auto _ : state)
        benchmark::DoNotOptimize(WordMatching::advance(s.size() / 2, heard, s));
}

// Word ends near the end of the script, where the follow target is dearest when the
// prefix is laid out each time.
QList<qsizetype> endsNearTheEnd()
{
    QList<qsizetype> ends;
    const QList<TextRange> &r = words().ranges;
    for (qsizetype i = r.size() - 64; i < r.size(); ++i)
        ends << r[i].upper;
    return ends;
}

// One frame of the follow target with the text already laid out; the next word changes
// every frame, so no answer is reused.
void followTarget(benchmark::State &state)
{
    PrompterLayout layout;
    layout.setContent(script(), panelStyle);
    const QList<qsizetype> ends = endsNearTheEnd();
    qsizetype i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.heightUpTo(ends[i++ % ends.size()]));
}

// The same with the next word unchanged between frames, as while the reader says it.
void followTargetSameWord(benchmark::State &state)
{
    PrompterLayout layout;
    layout.setContent(script(), panelStyle);
    const qsizetype end = endsNearTheEnd().back();
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.heightUpTo(end));
}

// Laying the prefix out afresh on every frame.
void prefixEachFrame(benchmark::State &state)
{
    const QList<qsizetype> ends = endsNearTheEnd();
    qsizetype i = 0;
    for (auto _ : state) {
        const qsizetype end = ends[i++ % ends.size()];
        PrompterLayout layout;
        layout.setContent(script().left(end), panelStyle);
        benchmark::DoNotOptimize(layout.height());
    }
}

// Laying the whole script out once, after a change of text or style.
void layOutWhole(benchmark::State &state)
{
    for (auto _ : state) {
        PrompterLayout layout;
        layout.setContent(script(), panelStyle);
        benchmark::DoNotOptimize(layout.height());
    }
}

BENCHMARK(split)->Unit(benchmark::kMillisecond);
BENCHMARK(advance)->Unit(benchmark::kMicrosecond);
BENCHMARK(advanceNoMatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(followTarget)->Unit(benchmark::kMicrosecond);
BENCHMARK(followTargetSameWord)->Unit(benchmark::kMicrosecond);
BENCHMARK(prefixEachFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(layOutWhole)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's wall-clock and processor time per iteration, in seconds.
class Recorder : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> seconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            seconds[run.benchmark_name()] = {run.GetAdjustedRealTime() / unit,
                                             run.GetAdjustedCPUTime() / unit};
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// On a shared machine the wall-clock time includes waiting for a core; the processor
// time is what the code costs. Both are printed, the verdict goes by the processor time.
void verdict(const char *what, Recorder::Times t, double budget, const char *unit, double scale)
{
    std::printf("%-50s %10.3f %s wall, %10.3f %s cpu (budget %g %s): %s\n", what, t.real * scale,
                unit, t.cpu * scale, unit, budget * scale, unit,
                t.cpu <= budget ? "within" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("script: %lld words, %lld characters\n", qlonglong(words().words.size()),
                qlonglong(script().size()));
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    auto &s = recorder.seconds;
    if (!s.count("split") || !s.count("advance") || !s.count("followTarget") ||
        !s.count("prefixEachFrame"))
        return 0; // a filtered run: no summary
    std::printf("\n");
    verdict("split of the script", s["split"], 50e-3, "ms", 1e3);
    verdict("advance, 20 new words", s["advance"], 20e-6, "us", 1e6);
    verdict("advance, 20 words matching nothing", s["advanceNoMatch"], 20e-6, "us", 1e6);
    verdict("follow target per frame, next word near the end", s["followTarget"], 20e-6, "us", 1e6);
    std::printf("%-50s %10.3f ms wall, %10.3f ms cpu\n", "laying the prefix out per frame",
                s["prefixEachFrame"].real * 1e3, s["prefixEachFrame"].cpu * 1e3);
    std::printf("%-50s %10.3f ms wall, %10.3f ms cpu\n", "laying the whole script out once",
                s["layOutWhole"].real * 1e3, s["layOutWhole"].cpu * 1e3);
    const double ratio = s["prefixEachFrame"].cpu / s["followTarget"].cpu;
    std::printf("%-50s %10.0f x (at least 1000): %s\n", "prefix per frame / follow target", ratio,
                ratio >= 1000 ? "within" : "UNDER");
    return 0;
}
