// What takes cost: recording per word on the main thread (the recorder alone,
// and the whole path from the tracker's position through the model), keeping a
// take of a long script, and building and drawing the take report of a
// 10,000-word script with a second take laid over it (target: under 50 ms).
//
//   QT_QPA_PLATFORM=offscreen bench_takereport [words]

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "temphome.h"
#include "ui/mainwindow/paceplot.h"
#include "ui/mainwindow/takesview.h"

namespace {
constexpr int rounds = 5;

QString prose(qsizetype words)
{
    static const char *const pool[] = {"the",   "reader", "looks",  "at",     "camera",
                                       "while", "slowly", "and",    "every",  "story",
                                       "with",  "a",      "window", "people", "morning"};
    QString text;
    quint32 seed = 7;
    for (qsizetype i = 0; i < words; ++i) {
        seed = seed * 1664525u + 1013904223u;
        text += QLatin1String(pool[(seed >> 8) % std::size(pool)]);
        text += (i + 1) % 12 == 0
                    ? (i + 1) % 60 == 0 ? QStringLiteral(".\n\n") : QStringLiteral(". ")
                    : QStringLiteral(" ");
    }
    return text;
}

// A take of the whole script at about 150 words a minute, with a stretch passed
// over, one read twice and a few pauses; `wobble` varies the pace.
void readThrough(AppModel &model, double &now, double wobble)
{
    WordTracker &tracker = model.tracker();
    const qsizetype n = tracker.words().size();
    model.engine().play(0);
    bool wentBack = false;
    for (qsizetype w = 1; w <= n;) {
        now += 0.4 + wobble * double((w * 7) % 5) / 20.0 + (w % 997 == 0 ? 2.5 : 0);
        if (w == n / 3) {
            w += 40; // a paragraph passed over
        } else if (w == n / 2 && !wentBack) {
            wentBack = true;
            tracker.setSpoken(w - 30); // and one read again
            w -= 29;
            continue;
        }
        tracker.setSpoken(w++);
    }
}

double millis(const std::function<void()> &f)
{
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    TempHome home;
    const qsizetype words = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 10000;
    QSettingsStore settings(home.path() + QStringLiteral("/Solvane.conf"));
    double now = 0;
    AppModel::Services services;
    services.settings = &settings;
    services.scriptsFolder = home.path() + QStringLiteral("/Solvane");
    services.clock = [&now] { return now; };
    services.takeClock = [&now] { return now; };
    AppModel model(services);
    model.prefs().setFollow(true);
    model.prefs().setCountdown(false);
    const Script script = model.store().add(QStringLiteral("Long"), prose(words));
    model.tracker().load(script.text);
    std::printf("Takes of a %lld-word script (best of %d):\n", qlonglong(words), rounds);

    // The recorder alone, on the real steady clock.
    {
        TakeRecorder recorder;
        double best = 1e9;
        for (int r = 0; r < rounds; ++r) {
            recorder.start(script.id, words, QByteArray());
            QElapsedTimer t;
            t.start();
            for (qsizetype w = 1; w <= words; ++w)
                recorder.moveTo(w);
            best = std::min(best, double(t.nsecsElapsed()) / double(words));
            (void)recorder.finish();
        }
        std::printf("  recorder, per word:                 %8.3f µs (target < 1 µs)\n",
                    best / 1000);
    }
    // The whole path from the tracker's position, with and without takes kept.
    for (const bool keep : {false, true}) {
        model.prefs().set<Prefs::Key::KeepTakes>(keep);
        double best = 1e9;
        for (int r = 0; r < rounds; ++r) {
            model.backToStart();
            model.engine().play(0);
            QElapsedTimer t;
            t.start();
            for (qsizetype w = 1; w < words; ++w)
                model.tracker().setSpoken(w);
            best = std::min(best, double(t.nsecsElapsed()) / double(words));
            model.rewind();
        }
        std::printf("  tracker position → model, per word: %8.3f µs (%s)\n", best / 1000,
                    keep ? "takes kept" : "takes off");
    }
    // Ending a take: the file of ten takes written whole.
    model.prefs().set<Prefs::Key::KeepTakes>(true);
    for (int i = 0; i < 10; ++i) {
        model.backToStart();
        readThrough(model, now, i % 3);
    }
    {
        model.backToStart();
        readThrough(model, now, 1);
        QElapsedTimer t;
        t.start();
        model.backToStart(); // the last word already ended it; one more for the figure
        model.engine().play(0);
        model.tracker().setSpoken(1);
        model.takes().endTake();
        std::printf("  keeping a take (file of %lld takes): %7.1f ms\n",
                    qlonglong(model.takes().takes(script.id).size()),
                    double(t.nsecsElapsed()) / 1e6);
    }

    TakesView view(model);
    view.resize(900, 700);
    view.show();
    QApplication::processEvents();
    const double refresh = millis([&] { view.refresh(); });
    view.compareChooser()->setCurrentIndex(2);
    const double plot = millis([&] { (void)view.plot()->grab(); });
    const double whole = millis([&] { (void)view.grab(); });
    const double both = millis([&] {
        view.refresh();
        view.compareChooser()->setCurrentIndex(2);
        (void)view.grab();
    });
    std::printf("  report: build %6.1f ms, draw the plot %5.1f ms, draw all %5.1f ms\n", refresh,
                plot, whole);
    std::printf("  report shown afresh with two takes:  %6.1f ms (target < 50 ms)\n", both);
    return 0;
}
