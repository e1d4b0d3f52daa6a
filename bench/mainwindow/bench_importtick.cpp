// The scroll engine's largest tick gap while the main window imports a large
// PDF (200 pages by default), with the prompter playing. Prints the gap with the
// import as the window runs it (reading on a worker thread), and, for
// comparison, with the same file read on the main thread.
//
//   bench_importtick [pages] [runs]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "import/scriptimport.h"
#include "temphome.h"
#include "textpdf.h"
#include "ui/mainwindow/mainview.h"
#include "ui/mainwindow/mainwindow.h"

namespace {
// The default 200 pages therefore hold 9600 lines.
constexpr int linesPerPage = 48;

// The prefix makes each line unique. The nine words are consecutive entries of the ten, so none
// repeats within a line; page 1, row 2 starts at index 7 + 6 = 13, which wraps to 3, "clearly".
QString line(int page, int row)
{
    static const char *const words[] = {"reader", "camera", "slowly", "clearly", "sentence",
                                        "pause",  "breath", "speech", "morning", "everyone"};
    QString out = QStringLiteral("Page %1 line %2:").arg(page + 1).arg(row + 1);
    for (int w = 0; w < 9; ++w)
        out += u' ' + QString::fromLatin1(words[(page * 7 + row * 3 + w) % 10]);
    return out + u'.';
}

// Brings the engine to the same starting point for each run. measure calls it twice, once to
// settle and once to begin counting.
void play(AppModel &model)
{
    ScrollEngine &engine = model.engine();
    engine.pause();
    engine.setContentHeight(1e9); // never reaches its end during a run
    engine.setViewHeight(100);
    engine.play(0);
}

// readMs runs from the start of the import to its done callback, time in the event loop included.
// For the idle case it is simply the one-second wait.
struct Run {
    double maxGapMs;
    double readMs;
    qint64 ticks;
};

// Sleeps between events instead of spinning. The clock is checked only between passes, so the call
// can last a little longer than asked.
void runEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Plays, lets the engine settle, runs `startImport` and waits until it reports done.
Run measure(AppModel &model, const std::function<void(std::function<void()>)> &startImport)
{
    play(model);
    runEventsFor(200);
    play(model); // a fresh count from here
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    // The flag is a plain local bool, so the callback must run on this thread, from the event
    // loop. The loop below has no time limit and ends only when the callback comes.
    startImport([&done] { done = true; });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // Taken before the extra 50 ms, which must not count as import time.
    const double importMs = double(clock.elapsed());
    runEventsFor(50); // a gap shows only at the tick that ends it
    const ScrollEngine::TickStats stats = model.engine().tickStats();
    return {stats.maxGap * 1000, importMs, stats.ticks};
}
} // namespace

int main(int argc, char **argv)
{
    // An explicit choice of platform in the environment wins. This has to be set before
    // QApplication is constructed, which loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An argument that is not a number reads as 0 and is raised to 1.
    const int pages = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    TempHome home;
    QList<QStringList> content;
    for (int p = 0; p < pages; ++p) {
        QStringList rows;
        for (int r = 0; r < linesPerPage; ++r)
            rows << line(p, r);
        content << rows;
    }
    const QString pdf = QDir(home.path()).filePath(QStringLiteral("Large.pdf"));
    {
        // The inner scope closes the file, so its data is flushed before the PDF is read back
        // below.
        QFile file(pdf);
        if (!file.open(QIODevice::WriteOnly) || file.write(TextPdf::write(content)) < 0)
            return 1;
    }
    // Stops early if nothing can be read, since an import without text would give meaningless
    // figures. It also means the file has been read once before the first timed run.
    if (!ScriptImport::text(pdf)) {
        std::fprintf(stderr, "the generated PDF gives no text\n");
        return 1;
    }

    // Declared before the model, which is given a pointer to it, so that it is destroyed after the
    // model.
    QSettingsStore settings(QDir(home.path()).filePath(QStringLiteral("settings.ini")));
    AppModel::Services services;
    services.settings = &settings;
    services.scriptsFolder = QDir(home.path()).filePath(QStringLiteral("scripts"));
    AppModel model(services);
    MainWindowServices windowServices;
    // Calls the same function as the main-thread case below, so the two differ in where the
    // reading happens and not in how. The second argument is ignored.
    windowServices.importText = [](const QString &path, const std::atomic<bool> &) {
        return ImportedText(ScriptImport::text(path));
    };
    MainWindow window(model, windowServices);

    std::printf("Largest tick gap while importing a %d-page PDF (%lld bytes), prompter playing,\n"
                "%d runs each (the engine ticks every 16 ms):\n",
                pages, QFileInfo(pdf).size(), runs);
    enum class Way { Worker, MainThread, Idle };
    for (const Way way : {Way::Worker, Way::MainThread, Way::Idle}) {
        const char *name = way == Way::Worker       ? "worker thread (the window)"
                           : way == Way::MainThread ? "main thread (for comparison)"
                                                    : "no import, 1 s (machine's jitter)";
        double worst = 0;
        for (int i = 0; i < runs; ++i) {
            const Run r = measure(model, [&](const std::function<void()> &done) {
                switch (way) {
                case Way::Worker:
                    window.importFiles({pdf}, [done](const MainView::ImportResult &) { done(); });
                    break;
                case Way::MainThread: // the same reading, where the window used to do it
                    // The zero timer starts the reading from the event loop, after this lambda has
                    // returned; that is why the path and the callback are captured by copy.
                    QTimer::singleShot(0, [pdf, done] {
                        (void)ScriptImport::text(pdf);
                        done();
                    });
                    break;
                case Way::Idle:
                    QTimer::singleShot(1000, done);
                    break;
                }
            });
            // The verdict rests on the worst run, as a single long gap is enough to show as a
            // jerk.
            worst = std::max(worst, r.maxGapMs);
            std::printf("  %-34s largest gap %7.1f ms  (%6.0f ms, %lld ticks)\n", name, r.maxGapMs,
                        r.readMs, r.ticks);
        }
        // Only the worker case is held to the target, and exactly 50 ms does not meet it. The
        // result is printed only; the exit code stays 0.
        std::printf("  worst: %.1f ms%s\n", worst,
                    way != Way::Worker ? ""
                    : worst < 50       ? "  (target under 50 ms: met)"
                                       : "  (target under 50 ms: not met)");
    }
    return 0;
}
