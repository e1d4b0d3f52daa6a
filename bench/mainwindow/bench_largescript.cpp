// What a script at the size limit costs the main thread on each path that
// touches the whole text: start-up with it in the store, showing the panel and
// full screen and the first frames while it plays, a keystroke in the editor
// (with the save, the word count and the reading-time line after the pause),
// switching to it from another script, the word tracker's load for follow mode,
// and the phone remote's script message. For each path it prints the longest
// gap of a 16 ms timer on the main thread, and the resident memory after.
//
//   bench_largescript [characters]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "../support/residentmemory.h"
#include "core/appmodel.h"
#include "core/prefs.h"
#include "core/qsettingsstore.h"
#include "core/scriptstore.h"
#include "core/wordtracker.h"
#include "import/scriptimport.h"
#include "layout/promptlayout.h"
#include "temphome.h"
#include "ui/mainwindow/editorcolumn.h"
#include "ui/mainwindow/mainview.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/scripteditor.h"
#include "ui/panel/panelview.h"
#include "ui/panel/prompterpanelcontroller.h"
#include "ui/panel/promptertextview.h"
#include "webremote/webremotebridge.h"
#include "webremote/webremoteserver.h"

namespace {
// Ordinary prose: sentences of varied words, paragraphs of a few sentences.
QString prose(qsizetype characters)
{
    static const char *const words[] = {
        "the",     "reader",  "looks",    "at",     "camera",  "while",  "speaking", "slowly",
        "and",     "clearly", "every",    "story",  "begins",  "with",   "a",        "question",
        "morning", "people",  "remember", "little", "kitchen", "window", "together", "café"};
    constexpr int count = int(std::size(words));
    QString text;
    text.reserve(characters + 200);
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    while (text.size() < characters) {
        const int sentences = 3 + int(next() % 5);
        for (int s = 0; s < sentences; ++s) {
            const int length = 6 + int(next() % 14);
            for (int w = 0; w < length; ++w) {
                QString word = QString::fromUtf8(words[next() % count]);
                if (w == 0)
                    word[0] = word[0].toUpper();
                text += word;
                text += w + 1 < length
                            ? (next() % 9 == 0 ? QStringLiteral(", ") : QStringLiteral(" "))
                            : QStringLiteral(".");
            }
            if (s + 1 < sentences)
                text += u' ';
        }
        text += QStringLiteral("\n\n");
    }
    text.truncate(characters);
    return text;
}

// Letters and digits with nowhere a line may break between them.
QString oneWord(qsizetype characters)
{
    QString text(characters, Qt::Uninitialized);
    for (qsizetype i = 0; i < characters; ++i)
        text[i] = QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[i % 36]);
    return text;
}

QString largeScript(const QString &kind, qsizetype characters)
{
    if (kind == QLatin1String("word"))
        return oneWord(characters);
    QString text = prose(characters);
    if (kind == QLatin1String("paragraph"))
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// A 16 ms timer on the main thread; its longest gap is the longest the main
// thread was held at once.
class GapProbe {
public:
    GapProbe()
    {
        timer_.setInterval(16);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            maxGapMs_ = std::max(maxGapMs_, double(clock_.nsecsElapsed()) / 1e6);
            clock_.restart();
        });
    }
    void start()
    {
        clock_.start();
        maxGapMs_ = 0;
        timer_.start();
    }
    // The gap still open counts too: a stall that outlasts the whole measurement
    // leaves no tick behind it.
    [[nodiscard]] double maxGapMs() const
    {
        return std::max(maxGapMs_, double(clock_.nsecsElapsed()) / 1e6);
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double maxGapMs_ = 0;
};

void runEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Runs `step` from the event loop, then the events it leads to for `settleMs`
// (long enough for work deferred to a pause or a timer), and prints the longest gap.
void measure(GapProbe &probe, const char *what, const std::function<void()> &step,
             int settleMs = 1500)
{
    runEventsFor(100);
    probe.start();
    // The settling time counts from the end of the step: a step that holds the
    // thread longer than it must still be followed by ticks that show the gap.
    QElapsedTimer sinceStep;
    QTimer::singleShot(0, [&] {
        step();
        sinceStep.start();
    });
    while (!sinceStep.isValid() || sinceStep.elapsed() < settleMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double gap = probe.maxGapMs();
    std::printf("  %-46s longest stall %8.1f ms%s   RSS %6.0f MB\n", what, gap,
                gap < 100 ? "" : " (over 100)", Bench::residentMegabytes());
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype characters = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong()
                                          : ScriptImport::maxScriptChars - 10000;
    const QString kind = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("prose");

    TempHome home;
    const QString folder = QDir(home.path()).filePath(QStringLiteral("scripts"));
    QDir().mkpath(folder);
    const Script large{QUuid::createUuid(),
                       QStringLiteral("Large"),
                       largeScript(kind, characters),
                       ReferenceDate::now(),
                       {}};
    const Script small{
        QUuid::createUuid(), QStringLiteral("Small"), prose(3000), ReferenceDate::now(), {}};
    {
        QFile file(QDir(folder).filePath(QStringLiteral("scripts.json")));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QJsonDocument(QJsonArray{large.toJson(), small.toJson()})
                       .toJson(QJsonDocument::Compact));
    }
    std::printf(
        "A script of %lld characters (%lld words, %s) beside a short one; RSS at start %.0f MB\n",
        qlonglong(large.text.size()), qlonglong(Script::countWords(large.text)), qPrintable(kind),
        Bench::residentMegabytes());

    GapProbe probe;
    QSettingsStore settings(QDir(home.path()).filePath(QStringLiteral("settings.ini")));
    AppModel::Services services;
    services.settings = &settings;
    services.scriptsFolder = folder;

    // Start-up is one stretch of the main thread before the event loop runs, so
    // it is timed as a whole (and in its parts).
    QElapsedTimer clock;
    clock.start();
    PromptLayout *madeLayout = nullptr;
    services.makeMeasurer = [&madeLayout](const TextMeasurer::Sources &sources) {
        auto made = std::make_unique<PromptLayout>(sources);
        madeLayout = made.get();
        return made;
    };
    AppModel model(services);
    const double modelMs = double(clock.nsecsElapsed()) / 1e6;
    // The one layout of the script, for the panel, the follow target and the phone.
    PromptLayout &layout = *madeLayout;
    PrompterPanelController panel(model, layout);
    WebRemoteServer server;
    WebRemoteBridge bridge(
        {model.prefs(), model.store(), model.engine(), model.tracker(), model.display(),
         model.timer(),
         [&model](UserAction action, const QString &value) { return model.run(action, value); },
         [&model](qsizetype marker) { model.goToMarker(marker); }},
        layout, server);
    MainWindow window(model, {});
    window.resize(1100, 820);
    const double builtMs = double(clock.nsecsElapsed()) / 1e6;
    model.store().setCurrentId(large.id);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    const double shownMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("  %-46s %8.1f ms (store loaded %.1f, objects built %.1f)   RSS %6.0f MB\n",
                "start-up to a shown window", shownMs, modelMs, builtMs,
                Bench::residentMegabytes());
    measure(probe, "events after start-up", [] {});
    // Nothing at all: how long the loaded machine alone holds the thread back.
    measure(probe, "nothing, 1.5 s (the machine's jitter)", [] {});

    measure(probe, "show the panel", [&] { model.togglePanel(); });
    measure(probe, "first frames playing (1 s)", [&] { model.playPause(); });
    measure(probe, "pause", [&] { model.playPause(); });
    measure(probe, "hide the panel", [&] { model.togglePanel(); });
    measure(probe, "full screen on, shown", [&] {
        model.prefs().setDisplay(QString::fromLatin1(Prefs::displayFullScreen));
        model.togglePanel();
    });
    measure(probe, "full screen playing (1 s)", [&] { model.playPause(); });
    measure(probe, "full screen off, hidden", [&] {
        model.playPause();
        model.togglePanel();
        model.prefs().setDisplay(QString::fromLatin1(Prefs::displayPanel));
    });

    QPlainTextEdit *edit = window.view()->editorColumn()->editor()->edit();
    edit->setFocus();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(edit->document()->characterCount() / 2);
    edit->setTextCursor(cursor);
    measure(probe, "keystroke, then the pause after it", [&] { QTest::keyClick(edit, Qt::Key_A); });
    measure(probe, "5 keystrokes 50 ms apart, then the pause", [&] {
        for (int i = 0; i < 5; ++i)
            QTimer::singleShot(i * 50, [edit, i] {
                QTest::keyClick(edit, i % 2 ? Qt::Key_Backspace : Qt::Key_B);
            });
    });

    measure(probe, "show the panel after those edits", [&] { model.togglePanel(); });
    measure(probe, "keystroke with the panel shown", [&] { QTest::keyClick(edit, Qt::Key_C); });
    // Near the start of a long paragraph, a word typed can move every line after it.
    measure(probe, "a word typed near the start, panel shown", [&] {
        QTextCursor start = edit->textCursor();
        start.setPosition(12);
        edit->setTextCursor(start);
        QTest::keyClicks(edit, QStringLiteral("so "));
    });
    measure(probe, "next paragraph, from the top", [&] { model.nextParagraph(); });
    model.engine().setOffset(model.engine().endOffset() / 2);
    measure(probe, "previous paragraph, halfway through", [&] { model.previousParagraph(); });
    measure(probe, "hide the panel again", [&] { model.togglePanel(); });

    measure(probe, "switch to the short script", [&] { model.store().setCurrentId(small.id); });
    measure(probe, "switch back to the large script",
            [&] { model.store().setCurrentId(large.id); });
    measure(probe, "back to the start", [&] { model.backToStart(); });

    // Follow mode asks, on every frame, how high the text up to the next word stands;
    // the app answers from the layout the panel shows.
    measure(probe, "follow mode's first question, mid-script", [&] {
        const QString text = model.store().current()->text;
        (void)layout.heightUpTo(text, text.size() / 2);
    });
    measure(probe, "word tracker load (follow mode's text)", [&] {
        WordTracker fresh;
        fresh.load(model.store().current()->text);
    });
    QString message;
    measure(probe, "phone remote's script message", [&] { message = bridge.scriptMessage(); });
    std::printf("    (the message is %lld characters)\n", qlonglong(message.size()));
    return 0;
}
