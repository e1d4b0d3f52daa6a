// Keystroke to idle in the script editor: one typed character, the store update
// and file rewrite it causes, the word tracker's reload, and the repaint, with a
// long script current in a store of many scripts. Prints the median and the 90th
// percentile, then the same figures for each step on its own.
//
//   bench_keystroke [words-in-current-script] [scripts-in-store] [keystrokes]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "layout/prompterlayout.h"
#include "temphome.h"
#include "ui/mainwindow/editorcolumn.h"
#include "ui/mainwindow/mainview.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/scripteditor.h"
#include "ui/panel/panelview.h"

namespace {
// By default 999 such scripts put about 300,000 words in the store beside the long one.
constexpr int otherScriptWords = 300;

// Steps through the vocabulary by 7, which shares no factor with 15, so any 15 words in a row use
// each entry once: indexes 0, 7, 14, 6 and so on. The seed shifts the starting point, and a blank
// line follows every 60 words.
QString makeText(int words, int seed)
{
    static const char *const vocabulary[] = {"the",   "reader",   "looks",  "at",   "camera",
                                             "while", "speaking", "slowly", "and",  "clearly,",
                                             "every", "sentence", "ends.",  "Then", "café"};
    QString text;
    text.reserve(words * 7);
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            text.append(i % 60 == 0 ? QStringLiteral("\n\n") : QStringLiteral(" "));
        text.append(QString::fromUtf8(vocabulary[(i * 7 + seed) % 15]));
    }
    return text;
}

struct Figures {
    double median;
    double p90;
};

// Takes its own copy because it sorts. At least one value is needed; with 200 the median is the
// one at index 100 and the 90th percentile the one at index 180.
Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 9 / 10)]};
}

// Hands the run's index to the step so that it can alternate between two inputs. The elapsed time
// is read before the value is stored, which keeps the vector's growth out of the figure.
Figures time(int runs, const std::function<void(int)> &step)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        step(i);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return figures(ms);
}

void print(const char *what, Figures f)
{
    std::printf("%-44s median %8.3f ms   p90 %8.3f ms\n", what, f.median, f.p90);
}

// Handling one event may post another, hence several passes. None of them waits, so a timer that
// is not yet due stays out of the measured time.
void drain()
{
    // Until idle: posted events (the repaint request among them) handled.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}
} // namespace

int main(int argc, char **argv)
{
    // Replaces any platform set in the environment, and must come before QApplication is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int words = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int scripts = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
    // Has to be at least 1, as figures needs a value to pick from.
    const int keystrokes = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 200;

    TempHome home;
    const QString folder = QDir(home.path()).filePath(QStringLiteral("scripts"));
    QDir().mkpath(folder);
    {
        // The file is written before the model is created on this folder. The long script goes
        // first, and the code below relies on that when it takes the store's first script as the
        // one being edited.
        QJsonArray records;
        records.append(Script{
            QUuid::createUuid(),
            QStringLiteral("Long"),
            makeText(words, 0),
            ReferenceDate::now(),
            {}}.toJson());
        // Starts at 1 because the long script already counts towards the total.
        for (int i = 1; i < scripts; ++i)
            records.append(Script{
                QUuid::createUuid(),
                QStringLiteral("Script %1").arg(i),
                makeText(otherScriptWords, i),
                ReferenceDate::now(),
                {}}.toJson());
        QFile file(QDir(folder).filePath(QStringLiteral("scripts.json")));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QJsonDocument(records).toJson(QJsonDocument::Compact));
    }
    QSettingsStore settings(QDir(home.path()).filePath(QStringLiteral("settings.ini")));
    AppModel::Services services;
    services.settings = &settings;
    services.scriptsFolder = folder;
    AppModel model(services);
    MainWindow window(model, {});
    window.resize(1100, 820);
    window.show();
    // A window that is not exposed is not painted, so the repaint would be missing from the
    // figures.
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    drain();

    ScriptEditor *editor = window.view()->editorColumn()->editor();
    QPlainTextEdit *edit = editor->edit();
    edit->setFocus();
    QTextCursor cursor = edit->textCursor();
    // The middle of the text, so that typing has half the script after it instead of merely
    // appending.
    cursor.setPosition(int(edit->document()->characterCount() / 2));
    edit->setTextCursor(cursor);
    drain();

    std::printf("current script %d words (%lld characters), %d scripts, file %lld bytes\n", words,
                qlonglong(editor->text().size()), scripts,
                qlonglong(QFileInfo(model.store().url()).size()));

    // An untimed keystroke first proves that typing reaches both the store and the tracker;
    // otherwise the figures would describe a shorter path. Its letter stays in the text and is
    // part of the copy taken below.
    const QString before = model.store().scripts().first().text;
    QTest::keyClick(edit, Qt::Key_A);
    drain();
    if (model.store().scripts().first().text == before ||
        model.tracker().text() != model.store().scripts().first().text) {
        std::fprintf(stderr, "the keystroke did not reach the store and the tracker\n");
        return 1;
    }
    // Even runs type a letter and odd runs delete it, so the script never grows by more than one
    // character however many runs there are.
    print("keystroke to idle (whole path)", time(keystrokes, [&](int i) {
              QTest::keyClick(edit, i % 2 ? Qt::Key_Backspace : Qt::Key_A);
              drain();
          }));

    // The steps on their own, on the same data.
    const Script stored = model.store().scripts().first();
    print("  editor text read back (toRawText)", time(keystrokes, [&](int) {
              const QString t = editor->text();
              (void)t;
          }));
    // The time includes building the changed text, which copies the whole script, and not the
    // comparison alone.
    print("  script comparison (unchanged updated)", time(keystrokes, [&](int i) {
              Script edited = stored;
              edited.text = stored.text + QString(i % 2 ? u'b' : u'c');
              const bool same = edited == stored;
              (void)same;
          }));
    // Alternating b and c makes each update differ from the one before. The letter is added to the
    // saved copy, not to the store's current text, so the length stays the same from run to run.
    print("  store update (compare, encode, rewrite)", time(keystrokes, [&](int i) {
              Script edited = model.store().scripts().first();
              edited.text = stored.text + QString(i % 2 ? u'b' : u'c');
              model.store().update(edited);
          }));
    print("    of which whole-file encoding", time(keystrokes, [&](int) {
              const QByteArray bytes = model.store().encoded();
              (void)bytes;
          }));
    // Saves the same content again each time, so this is the cost of writing without an edit.
    print("    of which file rewrite (save)", time(keystrokes, [&](int) { model.store().save(); }));
    // Loads the tracker directly, without going through the store.
    print("  word tracker reload (changed text)", time(keystrokes, [&](int i) {
              model.tracker().load(stored.text + QString(i % 2 ? u'b' : u'c'));
          }));
    print("  full word count (the list recounts edits)", time(keystrokes, [&](int i) {
              const qsizetype n = Script::countWords(stored.text + QString(i % 2 ? u'b' : u'c'));
              (void)n;
          }));

    // Once typing pauses, the reading-time line lays the whole script out as the
    // panel would (its width less the insets), once per pause, not per keystroke.
    PrompterLayout layout;
    const double panelTextWidth = model.prefs().panelWidth() - 2 * PanelView::textInsetSide;
    // One layout object serves all the runs, and the alternating letter gives it a different text
    // each time.
    print("  reading time after a pause (layout)", time(keystrokes, [&](int i) {
              layout.setContent(stored.text + QString(i % 2 ? u'b' : u'c'),
                                {model.prefs().fontSize(), model.prefs().lineSpacing(),
                                 model.prefs().alignLeft(), panelTextWidth});
          }));

    // The editor alone: the same keystrokes in a bare editor holding the same text.
    QPlainTextEdit bare;
    // Size, font, text and cursor position match the real editor, so the gap between this figure
    // and the first one is roughly what the application adds to a keystroke.
    bare.resize(edit->size());
    bare.setFont(edit->font());
    bare.setPlainText(stored.text);
    bare.show();
    (void)QTest::qWaitForWindowExposed(&bare);
    bare.setFocus();
    QTextCursor bc = bare.textCursor();
    bc.setPosition(int(bare.document()->characterCount() / 2));
    bare.setTextCursor(bc);
    drain();
    print("  bare editor keystroke and repaint", time(keystrokes, [&](int i) {
              QTest::keyClick(&bare, i % 2 ? Qt::Key_Backspace : Qt::Key_A);
              drain();
          }));
    return 0;
}
