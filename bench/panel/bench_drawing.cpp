// What drawing the prompter costs on a real X display: the panel (or the full-screen
// prompter) plays a long script for a while, steadily or following words that light
// up three times a second, and the process's CPU time, the largest gap between engine
// ticks, the time from show() to the first painted frame and the resident memory are
// printed as one JSON line. Run it inside tests/e2e/session.sh with a screen large
// enough for the size asked for; bench/panel/drawing.py runs the whole table.
//
//   bench_drawing WIDTH LINES FONTSIZE MIRRORED(0|1) FOLLOW(0|1) SECONDS WORDS [SCREEN]
//
// With SCREEN, the prompter shows full screen on that screen (WIDTH and LINES are
// then ignored). SOLVANE_BENCH_READING_AIDS in the environment adds what reading
// aids cost: "line" shows the reading line on the second line, "notes" follows
// every sentence with a cue note, "1" does both.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

#include "../support/residentmemory.h"
#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "fakes.h"
#include "layout/promptlayout.h"
#include "platform/panelwindowhints.h"
#include "ui/panel/panelview.h"
#include "ui/panel/prompterpanelcontroller.h"
#include "ui/panel/promptertextview.h"

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

QString script(int words, bool cueNotes)
{
    static const char *const vocabulary[] = {
        "river",  "valley", "morning", "engineers", "measure", "water",  "village", "spring",
        "people", "walls",  "numbers", "budget",    "voices",  "region", "camera",  "glass"};
    QString text;
    text.reserve(words * 8);
    for (int i = 0; i < words; ++i) {
        text += QLatin1String(vocabulary[(i * 7 + i / 16) % 16]);
        if (i % 14 == 13)
            text += cueNotes ? QStringLiteral(". [look up]\n") : QStringLiteral(".\n");
        else
            text += u' ';
    }
    return text;
}

// Runs the event loop, idle between events, for `ms` milliseconds.
void sleepFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 8) {
        std::fprintf(stderr, "usage: bench_drawing WIDTH LINES FONTSIZE MIRRORED FOLLOW SECONDS "
                             "WORDS [SCREEN]\n");
        return 2;
    }
    const double width = args[1].toDouble();
    const double lines = args[2].toDouble();
    const double fontSize = args[3].toDouble();
    const bool mirrored = args[4] == QLatin1String("1");
    const bool follow = args[5] == QLatin1String("1");
    const double seconds = args[6].toDouble();
    const int words = args[7].toInt();
    const QString screen = args.value(8);

    QTemporaryDir dir;
    QSettingsStore settings(dir.filePath(QStringLiteral("Solvane.conf")));
    FakeSpeechService speech;
    auto audio = std::make_shared<FakeAudioState>();
    AppModel::Services services;
    services.settings = &settings;
    services.scriptsFolder = dir.filePath(QStringLiteral("Solvane"));
    services.speech = &speech;
    services.audio = fakeAudioFactory(audio);
    PromptLayout *layout = nullptr;
    services.makeMeasurer = [&layout](const TextMeasurer::Sources &sources) {
        auto made = std::make_unique<PromptLayout>(sources);
        layout = made.get();
        return made;
    };
    AppModel model(services);
    PrompterPanelController::WindowSupport window;
    window.applyHints = &PanelWindowHints::apply;
    window.compositorActive = &PanelWindowHints::compositorActive;
    PrompterPanelController panel(model, *layout, window);

    Prefs &prefs = model.prefs();
    prefs.setCountdown(false);
    prefs.setPauseOnHover(false);
    prefs.setFontSize(fontSize);
    prefs.setPanelWidth(width);
    prefs.setPanelLines(lines);
    prefs.setMirror(mirrored);
    prefs.setFollow(follow);
    // SOLVANE_BENCH_TIMER=1 shows the reading timer, against a target, on the panel.
    const bool timer = qEnvironmentVariableIntValue("SOLVANE_BENCH_TIMER") == 1;
    prefs.set<SettingsTable::Key::ShowTimer>(timer);
    if (!screen.isEmpty()) {
        prefs.setDisplayScreen(screen);
        prefs.setDisplay(QLatin1String(Prefs::displayFullScreen));
    }
    const QByteArray aids = qgetenv("SOLVANE_BENCH_READING_AIDS");
    const bool readingLine = aids == "1" || aids == "line";
    const bool cueNotes = aids == "1" || aids == "notes";
    if (readingLine) {
        prefs.set<Prefs::Key::ReadingLineShown>(true);
        prefs.set<Prefs::Key::ReadingLine>(2);
    }
    const Script bench = model.store().add(QStringLiteral("Bench"), script(words, cueNotes));
    if (timer) {
        constexpr double targetSeconds = 600;
        ScriptReading reading;
        reading.targetSeconds = targetSeconds;
        model.store().setReading(bench.id, reading);
    }

    model.togglePanel();
    sleepFor(500);
    model.playPause();
    // Follow mode: the recogniser hears the next word three times a second, and, as
    // recognisers do, reports everything heard since its task began each time.
    int spoken = 0;
    std::size_t task = 0;
    int taskStart = 0;
    QTimer speaker;
    QObject::connect(&speaker, &QTimer::timeout, [&] {
        if (speech.state->handlers.empty())
            return;
        if (speech.state->handlers.size() - 1 != task) {
            task = speech.state->handlers.size() - 1;
            taskStart = spoken;
        }
        const QStringList &all = model.tracker().words();
        spoken = std::min(spoken + 1, int(all.size()));
        speech.state->deliver(task, all.mid(taskStart, spoken - taskStart));
    });
    if (follow)
        speaker.start(333);
    sleepFor(1000);

    const double cpu0 = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    sleepFor(int(seconds * 1000));
    const double used = cpuSeconds() - cpu0;
    const double elapsed = double(clock.elapsed()) / 1000;

    const ScrollEngine::TickStats ticks = model.engine().tickStats();

    // The text's own drawing, apart from the window system: frames drawn into an image
    // at offsets one point apart, as scrolling would ask for them.
    model.engine().pause();
    QWidget *text = panel.view()->findChild<PrompterTextView *>();
    QImage image(text->size() * text->devicePixelRatioF(), QImage::Format_RGB32);
    image.setDevicePixelRatio(text->devicePixelRatioF());
    constexpr int frames = 120;
    const double from = model.engine().offset();
    QElapsedTimer paint;
    paint.start();
    for (int i = 0; i < frames; ++i) {
        model.engine().setOffset(from + i);
        text->render(&image);
    }
    const double paintMs = double(paint.nsecsElapsed()) / 1e6 / frames;
    const QRect g = panel.window()->geometry();
    QJsonObject o{
        {QStringLiteral("cpuPercent"), 100 * used / elapsed},
        {QStringLiteral("maxTickGapMs"), ticks.maxGap * 1000},
        {QStringLiteral("ticks"), double(ticks.ticks)},
        {QStringLiteral("firstFrameMs"), double(panel.firstFrameMs())},
        {QStringLiteral("rssMB"), Bench::residentMegabytes()},
        {QStringLiteral("paintMs"), paintMs},
        {QStringLiteral("spoken"), double(model.tracker().spoken())},
        {QStringLiteral("offset"), model.engine().offset()},
        {QStringLiteral("geometry"),
         QStringLiteral("%1x%2+%3+%4").arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y())},
    };
    std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    return 0;
}
