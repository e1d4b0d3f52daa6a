/*
 * Drives the prompter's main window through its public parts and checks that the list, the editor,
 * the store, the file on disk and the prompter model stay in step. Each test builds its own
 * MainWindowFixture, so no state passes from one to the next, and acts on it by key presses,
 * clicks or calls on the store. Edits go from the widgets to the ScriptStore, which saves on a
 * writer thread; imports are read on another thread. Checks that depend on either therefore flush
 * the store or run the event loop first. Failures are played by replacing the store's file writer
 * or the window's text importer.
 */
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <atomic>

#include "layout/prompterlayout.h"
#include "mainwindowfixture.h"
#include "sourceplurals.h"
#include "tmpfsmount.h"
#include "ui/mainwindow/editorcolumn.h"
#include "ui/mainwindow/importprogress.h"
#include "ui/mainwindow/linecountjob.h"
#include "ui/mainwindow/preferenceswindow.h"
#include "ui/mainwindow/prefslider.h"
#include "ui/mainwindow/readingcontrols.h"
#include "ui/mainwindow/scripteditor.h"
#include "ui/mainwindow/scriptlistmodel.h"
#include "ui/mainwindow/scriptsidebar.h"
#include "ui/mainwindow/settingspane.h"
#include "ui/mainwindow/shortcutswindow.h"
#include "ui/mainwindow/undodeletebar.h"
#include "ui/mainwindow/unsavedscripts.h"
#include "ui/panel/panelgeometry.h"

namespace {
// Asks the model behind the list, so a comparison covers what the row shows. That can differ from
// the stored title: an empty one is shown as "Untitled".
QString rowTitle(MainView &view, int row)
{
    QAbstractItemModel *m = view.sidebar()->list()->model();
    return m->data(m->index(row, 0), Qt::DisplayRole).toString();
}
QString rowWords(MainView &view, int row)
{
    QAbstractItemModel *m = view.sidebar()->list()->model();
    return m->data(m->index(row, 0), ScriptListModel::WordsTextRole).toString();
}
// The ids in the store's order, which is also the order of the rows. Tests take this list before a
// change and compare it afterwards to prove that nothing moved.
QList<QUuid> ids(const ScriptStore &store)
{
    QList<QUuid> out;
    for (const Script &s : store.scripts())
        out.append(s.id);
    return out;
}
bool deleteEnabledInMenu(MainView &view, int row)
{
    // The menu is built anew for each call and belongs to the caller, so the unique_ptr frees it
    // on either return. A menu without a "Delete" entry counts as one where it is disabled.
    std::unique_ptr<QMenu> menu(view.sidebar()->contextMenuFor(row));
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("Delete"))
            return a->isEnabled();
    return false;
}
// The scripts as a fresh store reads them from the file.
// The file once every change made so far has reached it.
QJsonArray fileContent(ScriptStore &store)
{
    // Saving happens on the store's writer thread, so without this the read below could see the
    // file as it was some keystrokes ago.
    store.flush();
    QFile file(store.url());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Content that is not a JSON array gives an empty array, just as a file that cannot be opened
    // does.
    return QJsonDocument::fromJson(file.readAll()).array();
}
// Imports and waits until the files are read; the note, or a marker when it never ended.
QString importAndWait(MainWindowFixture &f, const QStringList &paths)
{
    std::optional<MainView::ImportResult> result;
    // The callback arrives through the event loop, which qWaitFor below keeps running for up to
    // ten seconds. The optional tells "not finished yet" from a finished import with an empty
    // note, which means that every file had text.
    f.window->importFiles(paths, [&result](const MainView::ImportResult &r) { result = r; });
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 10000))
        return QStringLiteral("(the import never finished)");
    return result->note;
}
// A writer for the store's file that fails while `failing` is set.
// `failing` is read on the store's writer thread.
ScriptStore::FileWriter failingWhile(const std::atomic<bool> &failing, const QString &reason)
{
    // `failing` is captured by reference, so a test can flip it after the writer is installed and
    // the next save sees the new value. The reason is copied, and the real writer is made once and
    // kept inside the lambda.
    return [&failing, reason, real = ScriptStore::atomicFileWriter()](
               const QString &path, const std::function<bool(QIODevice &)> &body, QString *error) {
        // Only the store's own file is refused. A path such as ".../copy.json" still goes to the
        // real writer, so the disk can take a copy while the store's saves fail.
        if (failing && path.endsWith(QStringLiteral("/scripts.json"))) {
            *error = reason;
            return false;
        }
        return real(path, body, error);
    };
}
} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared here. A
// slot ending in _data fills the table for the slot it is named after, which then runs once for
// each row, so the two names must be changed together.
class TestMainView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before the other slots, and a failure here keeps them from running. The texts compared
    // below depend on the right plural, for example "1 word" against "3 words".
    void initTestCase() { QVERIFY(installSourcePlurals()); }
    void windowIsTheSingleMainWindow();
    void deleteNeedsTwoScripts();
    void deletingCurrentLoadsFirst();
    void clearedSelectionShowsFirstAndTrashDoesNothing();
    void newScriptIsFirstAndEmpty();
    void newScriptTakesWhatIsTypedAsItsTitle();
    void deletingCanBeUndone_data();
    void deletingCanBeUndone();
    void undoInTheEditorUndoesTypingFirst();
    void openingTheWindowKeepsTheReading();
    void duplicateLandsBelowItsSource();
    void typingSavesEveryKeystrokeInPlace();
    void emptyTitleShowsUntitled();
    void editorKeepsTheTextItWasGiven();
    void importAddsTextFilesAndNamesTheRest_data();
    void importAddsTextFilesAndNamesTheRest();
    void importWithAllTextClearsTheNote();
    void importReadsOffTheMainThreadWithProgressAndCancel_data();
    void importReadsOffTheMainThreadWithProgressAndCancel();
    void aReaderThatNeverReturnsHoldsNothingUp_data();
    void aReaderThatNeverReturnsHoldsNothingUp();
    void saveErrorShowsUntilASaveSucceeds();
    void fullDiskShowsTheRedLineAndKeepsTheFile();
    void quitWhileSavesFail_data();
    void quitWhileSavesFail();
    void playButtonFollowsEngineAndCountdown();
    void selectingAnotherScriptPausesAndRewinds();
    void showHideFollowsThePanel();
    void readingTimeWithoutThePrompter();
    void readingTimeOfALongScriptComesFromAWorker();
    void shortcutsAndAccessibleNames();
    void rowsOfLikeNamedScriptsDiffer();
    void preferencesWindow();
    void desktopConventions();
    void rendersAtMinimumAndLargerSizes();
};

void TestMainView::windowIsTheSingleMainWindow()
{
    MainWindowFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Solvane"));
    // The rendering test at the end lays the window out at this same 760 by 520, so a new minimum
    // has to be entered in both places.
    QCOMPARE(f.window->minimumSize(), QSize(760, 520));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->close();
    QVERIFY(!f.window->isVisible());
    // Still usable after closing: it was only hidden.
    f.window->show();
    QVERIFY(f.window->isVisible());
}

void TestMainView::deleteNeedsTwoScripts()
{
    MainWindowFixture f;
    // A fresh store holds one script, the welcome script. Many counts and row numbers below rest
    // on this: two added scripts make three, and the welcome script stays in the last row.
    QCOMPARE(f.store().scripts().size(), 1);
    QVERIFY(!f.view().sidebar()->deleteButton()->isEnabled());
    QVERIFY(!deleteEnabledInMenu(f.view(), 0));
    // A click on a disabled button does nothing, so the last script survives.
    f.view().sidebar()->deleteButton()->click();
    QCOMPARE(f.store().scripts().size(), 1);

    f.view().newScript();
    QVERIFY(f.view().sidebar()->deleteButton()->isEnabled());
    // The new script went to the top, so row 1 is the older one. Its menu offers Delete as well:
    // what counts is the number of scripts in the store, not which row was asked.
    QVERIFY(deleteEnabledInMenu(f.view(), 1));
}

void TestMainView::deletingCurrentLoadsFirst()
{
    MainWindowFixture f;
    // add() puts a script at the top and makes it current, so after both calls B is current and A
    // has to be chosen again before the trash button can act on it.
    const Script a = f.store().add(QStringLiteral("A"), QStringLiteral("alpha text"));
    const Script b = f.store().add(QStringLiteral("B"), QStringLiteral("beta text"));
    // Order B, A, Welcome; make A current and delete it with the trash button.
    f.store().setCurrentId(a.id);
    QCOMPARE(f.view().editorColumn()->titleField()->text(), QStringLiteral("A"));
    f.view().sidebar()->deleteButton()->click();
    // B and Welcome are left, and B is the first of them. The store's current id, the id the view
    // has loaded, the two editor fields and the selected row are separate pieces of state, so each
    // is checked for itself.
    QCOMPARE(f.store().currentId(), b.id);
    QCOMPARE(f.view().loadedId(), b.id);
    QCOMPARE(f.view().editorColumn()->titleField()->text(), QStringLiteral("B"));
    QCOMPARE(f.view().editorColumn()->editor()->text(), QStringLiteral("beta text"));
    QCOMPARE(f.view().sidebar()->list()->selectionModel()->selectedRows().first().row(), 0);
}

void TestMainView::clearedSelectionShowsFirstAndTrashDoesNothing()
{
    MainWindowFixture f;
    f.store().add(QStringLiteral("Second"), QStringLiteral("two"));
    const Script first = f.store().add(QStringLiteral("First"), QStringLiteral("one"));
    // The welcome script is made current first, so that the editor has to change when the
    // selection goes. Otherwise "First" would be in the title field already and the check would
    // prove nothing.
    f.store().setCurrentId(f.store().scripts().last().id);
    f.view().sidebar()->list()->selectionModel()->clearSelection();
    // An empty selection means no current script in the store, although the editor still shows the
    // first one.
    QVERIFY(f.store().currentId().isNull());
    QCOMPARE(f.view().editorColumn()->titleField()->text(), first.title);
    // The trash button goes by the current script and not by what the editor shows. With none
    // current, the three scripts (First, Second, Welcome) must all remain.
    f.view().sidebar()->deleteButton()->click();
    QCOMPARE(f.store().scripts().size(), 3);
}

void TestMainView::newScriptIsFirstAndEmpty()
{
    MainWindowFixture f;
    f.store().setCurrentId(f.store().scripts().first().id);
    // A real mouse click rather than click(), so that the press and release go through the
    // button's own event handling.
    QTest::mouseClick(f.view().sidebar()->newButton(), Qt::LeftButton);
    const Script first = f.store().scripts().first();
    QCOMPARE(first.title, QStringLiteral("New script"));
    QVERIFY(first.text.isEmpty());
    // The new script must be current at once, with the editor and the selected row following. The
    // next keystroke would otherwise land in the script that was open before.
    QCOMPARE(f.store().currentId(), first.id);
    QCOMPARE(f.view().editorColumn()->titleField()->text(), QStringLiteral("New script"));
    QVERIFY(f.view().editorColumn()->editor()->text().isEmpty());
    QCOMPARE(rowWords(f.view(), 0), QStringLiteral("0 words"));
    QCOMPARE(f.view().sidebar()->list()->selectionModel()->selectedRows().first().row(), 0);
}

void TestMainView::newScriptTakesWhatIsTypedAsItsTitle()
{
    MainWindowFixture f;
    f.window->show();
    // The keys below go to QApplication::focusWidget(), which is null while no window of the
    // application is active.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // The button, then words with spaces: a Space pressing the button again
    // would make a second script and lose the words.
    QTest::mouseClick(f.view().sidebar()->newButton(), Qt::LeftButton);
    // Sent to whatever has the focus, so this fails if the new script leaves it anywhere but in
    // the title. The title must come out as exactly "Take one", so "New script" has to be selected
    // and replaced by the first key, not added to.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Take one"));
    QCOMPARE(f.store().scripts().size(), 2);
    QCOMPARE(f.store().scripts().first().title, QStringLiteral("Take one"));
    // Enter moves on to the text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Again sent to the focused widget: Return must have moved the focus into the text, and must
    // not have left a line break there, since the text is compared whole.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Good evening"));
    QCOMPARE(f.store().scripts().first().text, QStringLiteral("Good evening"));
    QCOMPARE(f.store().scripts().first().title, QStringLiteral("Take one"));
    // Ctrl+N does the same.
    QTest::keyClick(f.window.get(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Take two"));
    // The welcome script, "Take one" and the new one: the shortcut made exactly one script.
    QCOMPARE(f.store().scripts().size(), 3);
    QCOMPARE(f.store().scripts().first().title, QStringLiteral("Take two"));
}

void TestMainView::deletingCanBeUndone_data()
{
    // The test picks its branch by these strings, and the last branch of each chain takes whatever
    // the others did not match. "menu" gets there for the deletion; the two "ctrl+z in ..." values
    // get there for the undo and are told apart by whether they end in "title". A misspelled value
    // would silently run that last branch.
    QTest::addColumn<QString>("deleteBy");
    QTest::addColumn<QString>("undoBy");
    QTest::newRow("trash button, Undo button") << "button"
                                               << "undo button";
    QTest::newRow("Delete key in the list, Ctrl+Z") << "delete key"
                                                    << "ctrl+z";
    QTest::newRow("context menu, Ctrl+Z in the text") << "menu"
                                                      << "ctrl+z in text";
    QTest::newRow("trash button, Ctrl+Z in the title") << "button"
                                                       << "ctrl+z in title";
}

void TestMainView::deletingCanBeUndone()
{
    QFETCH(QString, deleteBy);
    QFETCH(QString, undoBy);
    MainWindowFixture f;
    f.store().add(QStringLiteral("Lower"), QStringLiteral("one two"));
    const Script middle = f.store().add(QStringLiteral("Middle"), QStringLiteral("the words"));
    f.store().add(QStringLiteral("Upper"), QStringLiteral("x"));
    // The rows are now Upper, Middle, Lower, Welcome. Middle has neighbours on both sides, so a
    // restored script that went to the top or the bottom would be noticed.
    f.store().setCurrentId(middle.id);
    const QList<QUuid> order = ids(f.store());
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    UndoDeleteBar *bar = f.view().undoBar();
    QVERIFY(!bar->isVisible());

    QListView *list = f.view().sidebar()->list();
    if (deleteBy == QLatin1String("button")) {
        f.view().sidebar()->deleteButton()->click();
    } else if (deleteBy == QLatin1String("delete key")) {
        // Delete is a shortcut of the list, so the list needs the focus first.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
    } else {
        std::unique_ptr<QMenu> menu(f.view().sidebar()->contextMenuFor(1));
        // Relies on Delete being the last entry of the menu; the duplicate test relies in the same
        // way on Duplicate being the first.
        menu->actions().last()->trigger();
    }
    QCOMPARE(f.store().scripts().size(), 3);
    QVERIFY(!ids(f.store()).contains(middle.id));
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->label()->text(), QStringLiteral("Deleted “Middle”"));

    if (undoBy == QLatin1String("undo button")) {
        QTest::mouseClick(bar->undoButton(), Qt::LeftButton);
    } else if (undoBy == QLatin1String("ctrl+z")) {
        // No widget is given the focus here: Ctrl+Z has to work from wherever the deletion left
        // it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    } else {
        QWidget *field = undoBy.endsWith(QLatin1String("title"))
                             ? static_cast<QWidget *>(f.view().editorColumn()->titleField())
                             : f.view().editorColumn()->editor()->edit();
        // Nothing was typed in this field, so it has no edit of its own to undo and the key must
        // bring the script back instead.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    }
    // Back as it was: its id, its place, its words, current, and in the file.
    QCOMPARE(ids(f.store()), order);
    // Compares the script as a whole with the copy taken before the deletion, at its old index 1.
    QCOMPARE(f.store().scripts()[1], middle);
    QCOMPARE(f.store().currentId(), middle.id);
    QCOMPARE(f.view().editorColumn()->editor()->text(), QStringLiteral("the words"));
    // The file holds ids in upper case without braces, so the QUuid is brought into that form
    // before the comparison.
    QCOMPARE(fileContent(f.store())[1].toObject().value(QStringLiteral("id")).toString(),
             middle.id.toString(QUuid::WithoutBraces).toUpper());
    QVERIFY(!bar->isVisible());
    // Once undone, Ctrl+Z has nothing more to bring back.
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ids(f.store()), order);

    // Two slips in a row: each Ctrl+Z brings one back, the latest first.
    f.view().deleteScript(order[0]);
    f.view().deleteScript(order[2]);
    QCOMPARE(bar->label()->text(), QStringLiteral("Deleted \u201CLower\u201D"));
    QVERIFY(f.view().undoDelete());
    QCOMPARE(bar->label()->text(), QStringLiteral("Deleted \u201CUpper\u201D"));
    QVERIFY(f.view().undoDelete());
    // Lower returns to its place below Middle while Upper is still missing, then Upper returns to
    // the top. The full order therefore shows that each place was found again although the list
    // had changed in between.
    QCOMPARE(ids(f.store()), order);
    QVERIFY(!bar->isVisible());
}

void TestMainView::undoInTheEditorUndoesTypingFirst()
{
    MainWindowFixture f;
    const Script doomed = f.store().add(QStringLiteral("Doomed"), QStringLiteral("gone"));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // Only the welcome script is left, and it is what the editor holds from here on.
    f.view().deleteScript(doomed.id);
    QPlainTextEdit *edit = f.view().editorColumn()->editor()->edit();
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("!"));
    const QString typed = f.view().editorColumn()->editor()->text();
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); // the typing
    // Only asks that the typed text is gone. The script count on the next line shows that this
    // first Ctrl+Z went to the text and left the deletion alone.
    QVERIFY(f.view().editorColumn()->editor()->text() != typed);
    QCOMPARE(f.store().scripts().size(), 1);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier); // then the deletion
    QCOMPARE(f.store().scripts().size(), 2);
    // Bringing a script back also makes it current, even though another one was being edited.
    QCOMPARE(f.store().currentId(), doomed.id);
}

void TestMainView::openingTheWindowKeepsTheReading()
{
    MainWindowFixture f;
    // Without a countdown, playPause() starts playing at once, so the state can be checked without
    // waiting.
    f.model->prefs().setCountdown(false);
    // The content is far taller than the view, so the offset of 120 set below is nowhere near the
    // end and playing cannot finish by itself.
    f.model->engine().setContentHeight(100000);
    f.model->engine().setViewHeight(78);
    f.model->setHovering(true); // holds the text where it is while it plays
    f.model->playPause();
    // Any value other than zero will do: a rewind would put it back to 0.
    f.model->engine().setOffset(120);
    // Twice, because the second opening shows a window that was closed before, while the first
    // shows one that was never visible. Neither may load the script again and so reset the
    // reading.
    for (int opening = 0; opening < 2; ++opening) {
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QVERIFY(f.model->engine().playing());
        QCOMPARE(f.model->engine().offset(), 120.0);
        f.window->close();
    }
    // Another script still pauses and rewinds.
    f.window->show();
    // add() makes the new script current. That is a real change of script, unlike showing the
    // window again.
    f.store().add(QStringLiteral("Other"), QStringLiteral("a b"));
    QVERIFY(!f.model->engine().playing());
    QCOMPARE(f.model->engine().offset(), 0.0);
}

void TestMainView::duplicateLandsBelowItsSource()
{
    MainWindowFixture f;
    f.store().add(QStringLiteral("Top"), QStringLiteral("a b"));
    // Rows: Top, Welcome. Duplicate the welcome script from its context menu.
    std::unique_ptr<QMenu> menu(f.view().sidebar()->contextMenuFor(1));
    menu->actions().first()->trigger();
    QCOMPARE(f.store().scripts().size(), 3);
    // The source was row 1, so the copy is row 2 and not the top row, where new and imported
    // scripts go.
    QCOMPARE(f.store().scripts()[2].title, ScriptStore::welcomeTitle() + QStringLiteral(" copy"));
    QCOMPARE(f.store().currentId(), f.store().scripts()[2].id);
    QCOMPARE(rowTitle(f.view(), 2), ScriptStore::welcomeTitle() + QStringLiteral(" copy"));
    QCOMPARE(f.view().editorColumn()->titleField()->text(),
             ScriptStore::welcomeTitle() + QStringLiteral(" copy"));
    QCOMPARE(f.view().sidebar()->list()->selectionModel()->selectedRows().first().row(), 2);
}

void TestMainView::typingSavesEveryKeystrokeInPlace()
{
    MainWindowFixture f;
    f.store().add(QStringLiteral("Lower"), QStringLiteral("one two"));
    const Script middle = f.store().add(QStringLiteral("Middle"), QStringLiteral("one"));
    f.store().add(QStringLiteral("Upper"), QStringLiteral("x"));
    // Rows are Upper, Middle, Lower, Welcome. The edited script sits in the middle, so it would be
    // noticed if an edit moved it to the top.
    f.store().setCurrentId(middle.id);
    const QList<QUuid> order = ids(f.store());
    f.window->show();
    QPlainTextEdit *edit = f.view().editorColumn()->editor()->edit();
    edit->moveCursor(QTextCursor::End);
    // Ten key presses, each of which passes through the editor into the store. The cursor was
    // moved to the end first, otherwise the words would go in at the start.
    QTest::keyClicks(edit, QStringLiteral(" two three"));

    QCOMPARE(ids(f.store()), order);
    const Script saved = f.store().scripts()[1];
    QCOMPARE(saved.text, QStringLiteral("one two three"));
    // The time of change must not go back. It may stay equal, because the typing can fall within
    // the same step of the clock as the creation.
    QVERIFY(saved.updated > middle.updated || saved.updated == middle.updated);
    QCOMPARE(rowWords(f.view(), 1), QStringLiteral("3 words"));
    // The tracker that follows the speaker works on its own copy of the text, so it has to be kept
    // up with each edit too.
    QCOMPARE(f.model->tracker().text(), QStringLiteral("one two three"));
    // Written to the file as typed, key by key.
    QCOMPARE(fileContent(f.store())[1].toObject().value(QStringLiteral("text")).toString(),
             QStringLiteral("one two three"));

    QLineEdit *title = f.view().editorColumn()->titleField();
    // Puts the caret at the end without selecting anything, so that the "!" is added to the title
    // and does not replace it.
    title->end(false);
    QTest::keyClick(title, Qt::Key_Exclam);
    QCOMPARE(f.store().scripts()[1].title, QStringLiteral("Middle!"));
    QCOMPARE(rowTitle(f.view(), 1), QStringLiteral("Middle!"));
    QCOMPARE(fileContent(f.store())[1].toObject().value(QStringLiteral("title")).toString(),
             QStringLiteral("Middle!"));
    // Renaming must leave the order alone, just as editing the text did.
    QCOMPARE(ids(f.store()), order);
}

void TestMainView::emptyTitleShowsUntitled()
{
    MainWindowFixture f;
    f.store().add(QString(), QStringLiteral("word"));
    // "Untitled" exists only in the list. The stored title stays empty and the title field shows
    // its placeholder, so the word cannot become the script's name by accident.
    QCOMPARE(rowTitle(f.view(), 0), QStringLiteral("Untitled"));
    QVERIFY(f.view().editorColumn()->titleField()->text().isEmpty());
    QCOMPARE(f.view().editorColumn()->titleField()->placeholderText(), QStringLiteral("Title"));
    QCOMPARE(rowWords(f.view(), 0), QStringLiteral("1 word"));
}

void TestMainView::editorKeepsTheTextItWasGiven()
{
    // No-break spaces and line separators are part of the script: typing elsewhere
    // must not turn them into spaces or paragraphs.
    MainWindowFixture f;
    // QPlainTextEdit's own plain text gives a no-break space back as a space and U+2028 as a line
    // feed. The editor's text() must return both unchanged, so it cannot simply hand on the
    // widget's text.
    const QString text = QStringLiteral("one\u00A0two\nthree\u2028four");
    const Script s = f.store().add(QStringLiteral("T"), text);
    QCOMPARE(f.view().editorColumn()->editor()->text(), text);
    QPlainTextEdit *edit = f.view().editorColumn()->editor()->edit();
    edit->moveCursor(QTextCursor::End);
    // One key press saves the whole text again. The comparison below shows that only the "x" was
    // added and the special characters earlier in the text came through the round trip.
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(f.store().scripts().first().text, text + QStringLiteral("x"));
    QCOMPARE(f.store().scripts().first().id, s.id);

    // Carriage returns are line breaks in the editor and come back as line feeds.
    for (const QString &crText : {QStringLiteral("a\r\nb"), QStringLiteral("a\rb")}) {
        f.view().editorColumn()->editor()->setText(crText);
        QCOMPARE(f.view().editorColumn()->editor()->text(), QStringLiteral("a\nb"));
    }
}

void TestMainView::importAddsTextFilesAndNamesTheRest_data()
{
    // The paths need not exist, because the test replaces the function that reads them.
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("expectedTitles"); // new rows, top first
    QTest::addColumn<QString>("note");
    // Each imported file goes to the top, so the last one read is the first title: One, then
    // Speech.final above it. Only the last extension is dropped, so "Speech.final.docx" becomes
    // "Speech.final". A file without text gets no row but is named in the note, without its
    // folder.
    QTest::newRow("middle fails") << QStringList{QStringLiteral("/in/One.txt"),
                                                 QStringLiteral("/in/Scan.pdf"),
                                                 QStringLiteral("/in/Speech.final.docx")}
                                  << QStringList{QStringLiteral("Speech.final"),
                                                 QStringLiteral("One")}
                                  << QStringLiteral("No text could be read from: Scan.pdf");
    QTest::newRow("two fail") << QStringList{QStringLiteral("/in/a.pdf"),
                                             QStringLiteral("/in/Notes.md"),
                                             QStringLiteral("/in/b.doc")}
                              << QStringList{QStringLiteral("Notes")}
                              << QStringLiteral("No text could be read from: a.pdf, b.doc");
    // With no extension to drop, the file name is the title. The null note equals an empty one in
    // the comparison, and stands for an import in which no file failed.
    QTest::newRow("no extension") << QStringList{QStringLiteral("/in/README")}
                                  << QStringList{QStringLiteral("README")} << QString();
}

void TestMainView::importAddsTextFilesAndNamesTheRest()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, expectedTitles);
    QFETCH(QString, note);
    QStringList asked;
    MainWindowServices services;
    services.importText = [&asked](const QString &path,
                                   const std::atomic<bool> &) -> std::optional<QString> {
        // Runs on the import's reader thread. The list is read only after importAndWait() has seen
        // the import finish.
        asked.append(path);
        // "Speech.final.docx" ends in ".docx" and so does not match ".doc": it is read, while
        // "b.doc" is refused.
        if (path.endsWith(QStringLiteral(".pdf")) || path.endsWith(QStringLiteral(".doc")))
            return std::nullopt;
        return QStringLiteral("text of ") + path;
    };
    MainWindowFixture f(services);
    const qsizetype before = f.store().scripts().size();

    QCOMPARE(importAndWait(f, paths), note);

    // Each path was read once, in the order given, and a file without text did not stop the ones
    // after it.
    QCOMPARE(asked, paths);
    QCOMPARE(f.store().scripts().size(), before + expectedTitles.size());
    for (qsizetype i = 0; i < expectedTitles.size(); ++i)
        QCOMPARE(f.store().scripts()[i].title, expectedTitles[i]);
    // The file imported last is on top, and it is the one left open in the editor.
    QCOMPARE(f.store().currentId(), f.store().scripts().first().id);
    QCOMPARE(f.view().editorColumn()->titleField()->text(), expectedTitles.first());
    QCOMPARE(f.view().importNote(), note);
    QCOMPARE(f.view().editorColumn()->importNote()->text(), note);
    // The window is never shown in this test, so isVisible() would be false whatever the note
    // holds. isVisibleTo() tells whether the label would be seen if the window were.
    QCOMPARE(f.view().editorColumn()->importNote()->isVisibleTo(f.window.get()), !note.isEmpty());
}

void TestMainView::importWithAllTextClearsTheNote()
{
    MainWindowServices services;
    services.importText = [](const QString &path,
                             const std::atomic<bool> &) -> std::optional<QString> {
        if (path.endsWith(QStringLiteral(".pdf")))
            return std::nullopt;
        return QStringLiteral("words");
    };
    MainWindowFixture f(services);
    QVERIFY(!importAndWait(f, {QStringLiteral("/x/Scan.pdf")}).isEmpty());
    // Selecting scripts keeps the note; only the next import replaces it.
    f.store().setCurrentId(f.store().scripts().last().id);
    QVERIFY(!f.view().editorColumn()->importNote()->text().isEmpty());
    QVERIFY(importAndWait(f, {QStringLiteral("/x/Fine.txt")}).isEmpty());
    QVERIFY(f.view().editorColumn()->importNote()->text().isEmpty());
    // The label is hidden as well as emptied, so that it takes no room above the editor text.
    QVERIFY(!f.view().editorColumn()->importNote()->isVisibleTo(f.window.get()));
}

void TestMainView::importReadsOffTheMainThreadWithProgressAndCancel_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("read to the end") << false;
    QTest::newRow("cancelled") << true;
}

// A slow file (a large PDF, a network folder) neither freezes the window nor
// the prompter: the reading runs elsewhere, and after half a second the window
// shows which file is read, with a Cancel.
void TestMainView::importReadsOffTheMainThreadWithProgressAndCancel()
{
    QFETCH(bool, cancel);
    // Starts without permits, so each read blocks until the test releases one. The ten second
    // limit in the reader lets a failed test end instead of hanging.
    QSemaphore slowDisk;
    // Written by the reader thread and read by the test, hence atomic, as is the flag below.
    std::atomic<int> asked = 0;
    std::atomic<bool> readOnMainThread = false;
    QThread *const mainThread = QThread::currentThread();
    MainWindowServices services;
    services.importText = [&](const QString &path,
                              const std::atomic<bool> &) -> std::optional<QString> {
        ++asked;
        // Keeps a true value once set, so a single read on the main thread is enough to fail the
        // check at the end.
        readOnMainThread = readOnMainThread || QThread::currentThread() == mainThread;
        if (!slowDisk.tryAcquire(1, 10000))
            return std::nullopt;
        return QStringLiteral("text of ") + path;
    };
    MainWindowFixture f(services);
    f.window->show();
    const qsizetype before = f.store().scripts().size();
    std::optional<MainView::ImportResult> result;
    f.window->importFiles({QStringLiteral("/in/Big.pdf"), QStringLiteral("/in/Notes.txt")},
                          [&result](const MainView::ImportResult &r) { result = r; });

    ImportProgress *progress = f.view().importProgress();
    QVERIFY(f.view().importing());
    // Checked straight after the import began, before the event loop has run again. The bar
    // belongs to slow imports only.
    QVERIFY(!progress->isVisible()); // a quick import never flashes a bar
    // The bar is due after about half a second; the longer limit only allows for a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible(), 3000);
    QVERIFY(!result);
    // The first file is still blocked, so the count must stand at 1 of 2 and name that file
    // without its folder.
    QCOMPARE(progress->label()->text(), QStringLiteral("Importing 1 of 2: Big.pdf"));
    QVERIFY(progress->cancelButton()->isVisible());
    const QString shots = qEnvironmentVariable("SOLVANE_SCREENSHOTS");
    if (!shots.isEmpty() && !cancel)
        f.window->grab().save(shots + QStringLiteral("/main-import-progress.png"));

    if (cancel) {
        progress->cancelButton()->click();
        // Checked without waiting: a cancel reports its result before click() returns, even though
        // the reader is still blocked in the first file.
        QVERIFY(result && result->cancelled && result->imported.isEmpty());
        QVERIFY(!progress->isVisible());
        // Two permits, enough for both files. If the reader went on to the second one it would not
        // block, and `asked` would become 2.
        slowDisk.release(2);
        // Gives the freed reader time to go on, so that the two checks below have something to
        // catch: a second read, or a late result added to the store.
        QTest::qWait(100);
        QCOMPARE(asked.load(), 1); // the second file is never opened
        QCOMPARE(f.store().scripts().size(), before);
    } else {
        slowDisk.release(2);
        QTRY_VERIFY(result.has_value());
        QVERIFY(!result->cancelled);
        QCOMPARE(result->imported,
                 QStringList({QStringLiteral("Big.pdf"), QStringLiteral("Notes.txt")}));
        QCOMPARE(f.store().scripts().size(), before + 2);
        // Notes.txt was read last and is therefore the top row.
        QCOMPARE(f.store().scripts().first().title, QStringLiteral("Notes"));
        QVERIFY(!progress->isVisible());
    }
    QVERIFY(!readOnMainThread);
    QVERIFY(!f.view().importing());
}

void TestMainView::aReaderThatNeverReturnsHoldsNothingUp_data()
{
    QTest::addColumn<bool>("cancelFirst");
    QTest::newRow("cancelled, then the window closes") << true;
    QTest::newRow("the window closes while reading") << false;
}

// A file on a share that stopped answering blocks its reader for good (even its
// stat() waits): neither a cancel, the next import nor closing the window (as
// quitting does) may wait for it.
void TestMainView::aReaderThatNeverReturnsHoldsNothingUp()
{
    QFETCH(bool, cancelFirst);
    // Shared with the reader, which outlives this test.
    auto share = std::make_shared<QSemaphore>();
    // Shared pointers captured by value: the reader may still use the semaphore and the flags
    // after this function has returned, so none of them may live on its stack.
    auto entered = std::make_shared<std::atomic<bool>>(false);
    auto returned = std::make_shared<std::atomic<bool>>(false);
    MainWindowServices services;
    services.importText = [share, entered, returned](const QString &path,
                                                     const std::atomic<bool> &) -> ImportedText {
        if (!path.startsWith(QStringLiteral("/stalled/")))
            return {QStringLiteral("Notes")};
        *entered = true;
        // The limit only keeps a stray thread from waiting for ever. At twenty seconds it is far
        // longer than the rest of the test takes, so a close that waits for the reader shows up as
        // `returned` being set.
        share->tryAcquire(1, 20000); // released below, long after the window has gone
        *returned = true;
        return {};
    };
    {
        // The inner scope ends the window's life at its closing brace, while the reader is still
        // blocked. That destruction is what is being tested.
        MainWindowFixture f(services);
        std::optional<MainView::ImportResult> result;
        const auto keep = [&result](const MainView::ImportResult &r) { result = r; };
        f.window->importFiles({QStringLiteral("/stalled/Talk.txt")}, keep);
        // Waits until the reader is really inside the blocked call. Closing earlier could catch it
        // before it started and prove nothing.
        QTRY_VERIFY(entered->load());
        if (cancelFirst) {
            f.view().cancelImport();
            QVERIFY(result && result->cancelled);
            // Without this, the wait for the second import would be satisfied at once by the
            // cancelled result of the first.
            result.reset();
            // The earlier reader is still stuck at this point, so the new import must not queue up
            // behind it.
            f.window->importFiles({QStringLiteral("/local/Notes.txt")}, keep);
            QTRY_VERIFY(result.has_value());
            QCOMPARE(result->imported, QStringList{QStringLiteral("Notes.txt")});
            // Objects given to deleteLater() are destroyed only when the event loop gets to them.
            // This forces it now, while the read is blocked, so a destructor that waits for the
            // thread would be noticed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QVERIFY2(!returned->load(), "closing the window waited for the blocked read");
    // Lets the blocked reader end soon after the test instead of sitting out its limit.
    share->release();
}

void TestMainView::saveErrorShowsUntilASaveSucceeds()
{
    MainWindowFixture f;
    f.window->show();
    QLabel *line = f.view().saveErrorLine();
    QVERIFY(!line->isVisible());
    std::atomic<bool> failing = true;
    f.store().setFileWriter(failingWhile(failing, QStringLiteral("No space left on device")));
    f.view().editorColumn()->editor()->edit()->insertPlainText(QStringLiteral("more words "));
    // The save fails on the writer thread and the news comes back through the event loop, so the
    // line appears some time after the edit.
    QTRY_VERIFY(line->isVisible());
    QCOMPARE(line->text(), f.store().saveError());
    QVERIFY(line->text().contains(QStringLiteral("No space left on device")));
    // The message names the file as well as the reason, so the user knows which disk or folder is
    // meant.
    QVERIFY(line->text().contains(f.store().url()));
    const QString shots = qEnvironmentVariable("SOLVANE_SCREENSHOTS");
    if (!shots.isEmpty())
        f.window->grab().save(shots + QStringLiteral("/main-save-error.png"));
    // The next edit starts a save that now reaches the real writer, and its success is what takes
    // the line away.
    failing = false;
    f.view().editorColumn()->editor()->edit()->insertPlainText(QStringLiteral("and more"));
    QTRY_VERIFY(!line->isVisible());
    // The first insert could not be saved when it was made. The file must now hold both, because a
    // save writes the present text and not just the latest change.
    QCOMPARE(fileContent(f.store())[0].toObject().value(QLatin1String("text")).toString(),
             f.store().scripts().first().text);
}

// A real full disk (a tmpfs over the scripts folder; needs root): typing shows
// the red line, and the file keeps every script it had.
void TestMainView::fullDiskShowsTheRedLineAndKeepsTheFile()
{
    MainWindowFixture f;
    const QString folder = f.scriptsFolder();
    // Declared after the fixture, so it is destroyed before it. The scripts folder is covered by
    // the small disk until then.
    const TmpfsMount disk(folder);
    if (!disk.mounted())
        QSKIP("cannot mount a tmpfs here (needs root)");
    f.store().add(QStringLiteral("Speech"), QStringLiteral("Good evening."));
    // A good save while there is still room. Its bytes, read next, are what the file must still
    // hold after the failed one.
    QVERIFY(f.store().save());
    const QByteArray saved = [&] {
        QFile file(f.store().url());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    // Unbuffered, so that a write meets the full disk at once. A buffered file could accept the
    // bytes in memory and report the failure only later.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Stops at the first write that is not taken whole: a short count or -1 means there is no room
    // left.
    while (filler.write(QByteArray(4096, 'f')) == 4096) {
    }

    f.window->show();
    QLabel *line = f.view().saveErrorLine();
    f.view().editorColumn()->editor()->edit()->insertPlainText(QStringLiteral("Welcome, all. "));
    QTRY_VERIFY(line->isVisible());
    QVERIFY2(line->text().contains(QStringLiteral("No space left on device")),
             qPrintable(line->text()));
    QFile file(f.store().url());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Byte for byte the earlier file: a save that fails half way must not have cut it short or
    // replaced it.
    QCOMPARE(file.readAll(), saved);
    QVERIFY(filler.remove());
    // Nothing is typed after room was made, so the line can only go away through the store's own
    // retry. Twenty milliseconds keeps that wait short.
    f.store().setRetryInterval(20);
    QTRY_VERIFY(!line->isVisible());
}

void TestMainView::quitWhileSavesFail_data()
{
    using UnsavedScripts::Choice;
    QTest::addColumn<bool>("recovers");      // the disk has room again at quit
    QTest::addColumn<QList<int>>("choices"); // the user's answers, in order
    QTest::addColumn<QString>("copyTo"); // "" the dialog is closed, "file", or "folder" in the way
    QTest::addColumn<bool>("quits");
    QTest::addColumn<bool>("copyWritten");
    // The answers are kept in the table as plain ints and turned back into Choice where the test
    // hands them out.
    const int copy = int(Choice::SaveCopy);
    const int quit = int(Choice::QuitWithoutSaving);
    const int stay = int(Choice::Cancel);
    // The empty list means that no question may be asked: quitting first tries to save once more,
    // and that attempt succeeds.
    QTest::newRow("one more try succeeds") << true << QList<int>{} << QString() << true << false;
    // In the rows from here on the disk never recovers. A copy that was written allows quitting; a
    // closed copy dialog or a failed copy leads back to the question, which is why those rows need
    // a second answer.
    QTest::newRow("quit without saving") << false << QList<int>{quit} << QString() << true << false;
    QTest::newRow("stay") << false << QList<int>{stay} << QString() << false << false;
    QTest::newRow("copy saved") << false << QList<int>{copy} << QStringLiteral("file") << true
                                << true;
    QTest::newRow("copy dialog closed, then stay")
        << false << QList<int>{copy, stay} << QString() << false << false;
    QTest::newRow("copy fails too, then stay")
        << false << QList<int>{copy, stay} << QStringLiteral("folder") << false << false;
}

void TestMainView::quitWhileSavesFail()
{
    QFETCH(bool, recovers);
    QFETCH(QList<int>, choices);
    QFETCH(QString, copyTo);
    QFETCH(bool, quits);
    QFETCH(bool, copyWritten);
    MainWindowFixture f;
    std::atomic<bool> failing = true;
    f.store().setFileWriter(failingWhile(failing, QStringLiteral("Read-only file system")));
    f.store().add(QStringLiteral("Unsaved"), QStringLiteral("only in memory"));
    // The first failure must have been reported before the disk "recovers" below. Otherwise the
    // scripts might be saved normally and there would be nothing unsaved left to ask about.
    QTRY_VERIFY(!f.store().saveError().isEmpty());
    failing = !recovers;

    const QString copyPath =
        copyTo.isEmpty() ? QString() : QDir(f.home.path()).filePath(QStringLiteral("copy.json"));
    // A folder already sits at the chosen path, so the copy cannot be written there even though
    // the file writer accepts that name.
    if (copyTo == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(copyPath));
    QStringList asked;
    QStringList told;
    UnsavedScripts::Prompts prompts;
    prompts.ask = [&](const QString &message) {
        asked << message;
        // Gives the answers in order: question 1 gets choices[0], question 2 gets choices[1]. Once
        // they run out it says Cancel, so asking too often ends the loop and is caught by the
        // count below.
        return asked.size() <= choices.size() ? UnsavedScripts::Choice(choices[asked.size() - 1])
                                              : UnsavedScripts::Choice::Cancel;
    };
    prompts.chooseCopyPath = [&] { return copyPath; };
    prompts.tell = [&](const QString &message) { told << message; };

    QCOMPARE(UnsavedScripts::mayQuit(f.store(), prompts), quits);
    QCOMPARE(asked.size(), choices.size());
    for (const QString &message : asked)
        QVERIFY(message.contains(QStringLiteral("Read-only file system")));
    // Saving a copy lets the user quit but does not clear the error, since the store's own file is
    // still behind. It is cleared only in the row where the disk recovers.
    QCOMPARE(f.store().saveError().isEmpty(), recovers);
    if (copyWritten) {
        QFile copy(copyPath);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The welcome script and "Unsaved": the copy holds all scripts, not just the one that was
        // changed.
        QCOMPARE(QJsonDocument::fromJson(copy.readAll()).array().size(), 2);
    }
    // Only a copy that failed is reported. Closing the dialog was the user's own decision and
    // needs no message.
    QCOMPARE(told.size(), copyTo == QLatin1String("folder") ? 1 : 0);
}

void TestMainView::playButtonFollowsEngineAndCountdown()
{
    MainWindowFixture f;
    f.model->prefs().setCountdown(true);
    QPushButton *play = f.view().editorColumn()->playButton();
    QCOMPARE(play->text(), QStringLiteral("Play"));
    play->click();
    // The countdown runs before anything plays; the button already offers to pause.
    QCOMPARE(f.model->engine().countdown(), 3);
    QVERIFY(!f.model->engine().playing());
    QCOMPARE(play->text(), QStringLiteral("Pause"));
    play->click();
    // A second click during the countdown calls it off. It must not skip ahead to playing, nor
    // leave the countdown running behind a "Play" button.
    QCOMPARE(f.model->engine().countdown(), 0);
    QCOMPARE(play->text(), QStringLiteral("Play"));
}

void TestMainView::selectingAnotherScriptPausesAndRewinds()
{
    MainWindowFixture f;
    const Script other = f.store().add(QStringLiteral("Other"), QStringLiteral("a b c"));
    // add() left "Other" current, so the welcome script in the last row is chosen again; the click
    // below is then a real change.
    f.store().setCurrentId(f.store().scripts().last().id);
    f.model->prefs().setCountdown(false);
    f.model->playPause();
    QVERIFY(f.model->engine().playing());
    // Offset, finished and spoken are all moved off their starting values, so that each reset
    // below can be told from a value that was never touched.
    f.model->engine().setOffset(120);
    f.model->engine().setFinished(true);
    f.model->tracker().setSpoken(2);

    // The user clicks the other row.
    QListView *list = f.view().sidebar()->list();
    // Goes through the selection model, as a click on the row would, and not through the store:
    // the change has to travel from the list to the store, and from there to the engine, tracker
    // and editor.
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect);
    QCOMPARE(f.store().currentId(), other.id);
    QVERIFY(!f.model->engine().playing());
    QCOMPARE(f.model->engine().offset(), 0.0);
    QVERIFY(!f.model->engine().finished());
    QCOMPARE(f.model->tracker().spoken(), 0);
    QCOMPARE(f.model->tracker().text(), QStringLiteral("a b c"));
    QCOMPARE(f.view().editorColumn()->editor()->text(), QStringLiteral("a b c"));
    QCOMPARE(f.view().editorColumn()->playButton()->text(), QStringLiteral("Play"));
}

void TestMainView::showHideFollowsThePanel()
{
    MainWindowFixture f;
    QPushButton *button = f.view().editorColumn()->panelButton();
    QCOMPARE(button->text(), QStringLiteral("Show"));
    button->click();
    QVERIFY(f.model->panel().isVisible());
    QCOMPARE(button->text(), QStringLiteral("Hide"));
    // Toggled without the button, whose text must follow the panel's state and not count its own
    // clicks.
    f.model->togglePanel(); // from a hot key
    QCOMPARE(button->text(), QStringLiteral("Show"));
}

// A long script is measured on a worker: the window goes on at once, the line
// never shows another script's time meanwhile, and the figures that come are
// those of the panel's layout.
void TestMainView::readingTimeOfALongScriptComesFromAWorker()
{
    MainWindowFixture f;
    QString text;
    // Stops at the first line that takes the text past syncLimit, so the text is barely long
    // enough to be handed to the worker. It follows the limit if that changes.
    while (text.size() <= LineCountJob::syncLimit)
        text += QStringLiteral("The reader looks at the camera and speaks.\n");
    const Script shortOne = f.store().add(QStringLiteral("Short"), QStringLiteral("Hello there."));
    f.model->prefs().setSpeed(6);
    f.window->show();
    QLabel *line = f.view().editorColumn()->readingTime();
    // Two words are far below the limit, so the figures are there at once, with no wait.
    QVERIFY(line->text().startsWith(QStringLiteral("2 words · ")));

    const Script longOne = f.store().add(QStringLiteral("Long"), text);
    // Checked before the worker can have answered: the line may be without a time here, but it may
    // not go on showing that of the short script.
    QVERIFY2(!line->text().startsWith(QStringLiteral("2 words")), qPrintable(line->text()));
    const QString words = QString::number(Script::countWords(text));
    QTRY_VERIFY2(line->text().startsWith(words + QStringLiteral(" words · about ")),
                 qPrintable(line->text() + u'/' + words));
    const Prefs &prefs = f.model->prefs();
    // Measures the same text here, on the test's own thread, with the font size, spacing and
    // alignment from the preferences. The worker must arrive at the same number of lines.
    const LineCountJob::Figures figures = LineCountJob::measure(
        text, {prefs.fontSize(), prefs.lineSpacing(), prefs.alignLeft(), 420 - 32});
    // This is 36 times the average number of words on a line: with 8 words on every line it gives
    // 288 a minute. If each sentence wrapped onto two lines the average would be 4 and the result
    // 144, so a wrong line count shows up here.
    const int perMinute =
        int(std::lround(0.6 * 60 * double(Script::countWords(text)) / figures.lineCount));
    QCOMPARE(f.view().editorColumn()->readingControls()->wordsPerMinute()->text(),
             QStringLiteral("about %1 words a minute").arg(perMinute));

    // Back and forth: each script's own line, the long one's again from the worker.
    f.store().setCurrentId(shortOne.id);
    // No wait here: the short script's figures must be back at once, even though the long one was
    // shown in between.
    QVERIFY(line->text().startsWith(QStringLiteral("2 words · ")));
    f.store().setCurrentId(longOne.id);
    QTRY_VERIFY2(line->text().startsWith(words + QStringLiteral(" words · about ")),
                 qPrintable(line->text() + u'/' + words));
}

// The line and the words a minute are there before the prompter was ever shown:
// the text is laid out here as the panel would lay it out.
void TestMainView::readingTimeWithoutThePrompter()
{
    MainWindowFixture f;
    QStringList words;
    // 150 words are given as 1:00 to read aloud, which makes the expected texts below easy to work
    // out: 3 words take 1.2 seconds and are shown as 0:01.
    for (int i = 0; i < 150; ++i)
        words.append(QStringLiteral("word"));
    const QString text = words.join(u' ');
    f.store().add(QStringLiteral("Timed"), text);
    Prefs &prefs = f.model->prefs();
    prefs.setSpeed(6);
    f.window->show();
    // The panel's own layout cannot be the source of the figures, because it has not been shown.
    QVERIFY(!f.model->panel().isVisible());
    QLabel *line = f.view().editorColumn()->readingTime();
    ReadingControls *controls = f.view().editorColumn()->readingControls();
    QVERIFY(line->text().startsWith(QStringLiteral("150 words · about ")));
    QVERIFY(line->text().endsWith(QStringLiteral(" at this speed (about 1:00 to read aloud)")));
    QVERIFY(!line->text().contains(QStringLiteral("about 0:00 at")));

    // Words a minute: the words over the time the line gives at this speed, so
    // that the two agree.
    const QStringList time =
        line->text().section(QStringLiteral(" words · about "), 1).section(u' ', 0, 0).split(u':');
    QCOMPARE(time.size(), 2);
    // The time has the form minutes:seconds, so "1:05" would be 65.
    const int seconds = time[0].toInt() * 60 + time[1].toInt();
    QVERIFY(seconds > 0);
    // For those 65 seconds, 150 * 60 / 65 is 138.46, which rounds to 138. The count starts from
    // the time as displayed, already rounded to seconds, so that a user who does the sum gets the
    // same number.
    const int perMinute = int(std::lround(150.0 * 60 / seconds));
    QCOMPARE(controls->wordsPerMinute()->text(),
             QStringLiteral("about %1 words a minute").arg(perMinute));
    QVERIFY(controls->wordsPerMinute()->isVisibleTo(f.window.get()));

    // Follow mode sets its own pace: no speed in the line, the speed slider unused.
    f.model->setFollow(true);
    QCOMPARE(line->text(), QStringLiteral("150 words · about 1:00 to read aloud"));
    // The slider is disabled but the words a minute are hidden, because without a set speed there
    // is no such figure to show.
    QVERIFY(!controls->speedSlider()->slider()->isEnabled());
    QVERIFY(!controls->wordsPerMinute()->isVisibleTo(f.window.get()));
    f.model->setFollow(false);
    QVERIFY(controls->speedSlider()->slider()->isEnabled());
    f.model->setVoice(true);
    QCOMPARE(line->text(), QStringLiteral("150 words · about 1:00 to read aloud"));
    // Switched back off, since with voice on the line leaves out the time at this speed anyway and
    // the full screen check below would prove nothing.
    f.model->setVoice(false);

    // Full screen, where the whole script fits: no "about 0:00" at the speed.
    prefs.setDisplayScreen(PanelGeometry::screens().value(0).name);
    prefs.setDisplay(QStringLiteral("fullscreen"));
    f.store().add(QStringLiteral("Short"), QStringLiteral("Short and sweet"));
    QCOMPARE(line->text(), QStringLiteral("3 words · about 0:01 to read aloud"));
    // At speed 0 there is no time to work out either, so the line has to stay as it is.
    prefs.setSpeed(0);
    QCOMPARE(line->text(), QStringLiteral("3 words · about 0:01 to read aloud"));
}

void TestMainView::shortcutsAndAccessibleNames()
{
    MainWindowFixture f;
    QCOMPARE(f.window->newAction()->shortcut(), QKeySequence(QKeySequence::New));
    QCOMPARE(f.window->importAction()->shortcut(), QKeySequence(QKeySequence::Open));
    const qsizetype before = f.store().scripts().size();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->activateWindow();
    QTest::keyClick(f.window.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.store().scripts().size(), before + 1);
    // Tab walks the list, its bar, then the editor and its buttons.
    ReadingControls *controls = f.view().editorColumn()->readingControls();
    QList<QWidget *> chain;
    QWidget *w = f.view().sidebar()->list();
    // The focus chain is a ring, so the walk is cut off after 60 steps and may pass the start
    // again. Widgets that do not take Tab or are hidden in the window are left out; disabled ones
    // are kept.
    for (int i = 0; i < 60; ++i, w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(f.window.get()))
            chain.append(w);
    const QList<QWidget *> expected = {f.view().sidebar()->list(),
                                       f.view().sidebar()->newButton(),
                                       f.view().sidebar()->importButton(),
                                       f.view().sidebar()->deleteButton(),
                                       f.view().editorColumn()->titleField(),
                                       f.view().editorColumn()->editor()->edit(),
                                       f.view().editorColumn()->playButton(),
                                       f.view().editorColumn()->backButton(),
                                       f.view().editorColumn()->panelButton(),
                                       f.view().editorColumn()->shareButton(),
                                       controls->speedSlider()->slider(),
                                       controls->fontSizeSlider()->slider(),
                                       controls->displayChoice(),
                                       controls->preferencesButton()};
    // Compares only the first stops, so widgets further on may be added freely. One put in between
    // these must be entered in the list above.
    QCOMPARE(chain.mid(0, expected.size()), expected);
    // Only asks for some name that a screen reader can speak; the wording is left open, unlike
    // that of the tooltips below.
    QVERIFY(!f.view().sidebar()->importButton()->accessibleName().isEmpty());
    QVERIFY(!f.view().sidebar()->deleteButton()->accessibleName().isEmpty());
    QCOMPARE(f.view().sidebar()->importButton()->toolTip(),
             QStringLiteral("Import a script from a file (text, Word, PDF, RTF)"));
    QCOMPARE(f.view().sidebar()->deleteButton()->toolTip(), QStringLiteral("Delete this script"));
}

// Two imports of one file carry one name: the row under the title tells them apart.
void TestMainView::rowsOfLikeNamedScriptsDiffer()
{
    MainWindowFixture f;
    f.store().add(QStringLiteral("Keynote"),
                  QStringLiteral("Good morning everyone, and thank you for coming\ntoday to "
                                 "this talk about numbers"));
    f.store().add(QStringLiteral("Keynote"), QStringLiteral("Welcome back after the break."));
    // The rows are now Draft, the second Keynote, the first Keynote, Welcome. Draft has no text,
    // so its summary must be the bare count, without a dot and an empty excerpt after it.
    f.store().add(QStringLiteral("Draft"), QString());
    QAbstractItemModel *m = f.view().sidebar()->list()->model();
    auto summary = [m](int row) {
        return m->data(m->index(row, 0), ScriptListModel::SummaryRole).toString();
    };
    QCOMPARE(summary(0), QStringLiteral("0 words"));
    QCOMPARE(summary(1), QStringLiteral("5 words · Welcome back after the break."));
    // The excerpt stops after "talk" and leaves out the last two words, while the count still
    // covers all 14. The line break after "coming" has become a space, since the row has one line
    // for it.
    QCOMPARE(summary(2), QStringLiteral("14 words · Good morning everyone, and thank you for "
                                        "coming today to this talk"));
    QCOMPARE(m->data(m->index(1, 0), Qt::AccessibleDescriptionRole).toString(), summary(1));
}

// The settings open in a window of their own (Ctrl+, or the button beside the
// reading controls); Tab walks them in the order they are seen, and the area
// that scrolls them is no Tab stop of its own.
void TestMainView::preferencesWindow()
{
    MainWindowFixture f;
    QCOMPARE(f.window->preferencesAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->activateWindow();
    // Built when first opened, once, and told so the application can add its sections.
    QVERIFY(!f.window->preferencesBuilt());
    int created = 0;
    // Connected before the first opening, because the signal comes while the window is being built
    // and would be missed afterwards.
    connect(f.window.get(), &MainWindow::preferencesCreated, this, [&](SettingsPane *settings) {
        ++created;
        QVERIFY(settings);
    });
    QTest::keyClick(f.window.get(), Qt::Key_Comma, Qt::ControlModifier);
    // Asked before preferences() and settings() are called, so that it is the shortcut which has
    // built the window and not one of those calls.
    QVERIFY(f.window->preferencesBuilt());
    PreferencesWindow *prefs = f.window->preferences();
    QCOMPARE(created, 1);
    QVERIFY(prefs->isVisible());
    QVERIFY(prefs->isWindow());
    QCOMPARE(f.window->settings()->window(), prefs);
    // The main window keeps the editor tall: no settings under it any more.
    QVERIFY(!f.window->isAncestorOf(f.window->settings()));

    QScrollArea *scroll = prefs->scrollArea();
    // A scroll area takes the focus by default and would be an extra stop, at which Tab seems to
    // do nothing.
    QCOMPARE(scroll->focusPolicy(), Qt::NoFocus);
    QCOMPARE(scroll->accessibleName(), QStringLiteral("Preferences"));
    SettingsPane *pane = f.window->settings();
    // A section added later (the phone remote's) is reached where it is seen.
    auto *later = new QCheckBox(QStringLiteral("Added later"));
    pane->addSection(later);
    QTRY_VERIFY(later->isVisibleTo(prefs));
    QList<QWidget *> chain;
    QWidget *w = pane->sliderFor(SettingsTable::Key::PanelWidth)->slider();
    // Goes once round the ring. The test for i == 0 lets the first step through, where w is still
    // the widget the walk started from; after that, reaching it again ends the loop. The limit of
    // 1000 guards against a chain that never leads back.
    for (int i = 0;
         i < 1000 && (i == 0 || w != pane->sliderFor(SettingsTable::Key::PanelWidth)->slider());
         ++i, w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(prefs) && w->isEnabled())
            chain.append(w);
    // Qt puts a new widget at the end of the focus chain, so a section added later has to be moved
    // to where it is seen: after the colours and before the feature request button.
    QVERIFY(chain.indexOf(later) > chain.indexOf(pane->whiteOnBlackButton()));
    QVERIFY(chain.indexOf(later) < chain.indexOf(pane->requestFeatureButton()));
    // Top to bottom: the prompter's sliders and switches, the colours, then voice
    // and follow.
    const QList<QWidget *> expected = {pane->sliderFor(SettingsTable::Key::PanelWidth)->slider(),
                                       pane->sliderFor(SettingsTable::Key::PanelLines)->slider(),
                                       pane->switchFor(SettingsTable::Key::PauseOnHover),
                                       pane->switchFor(SettingsTable::Key::Countdown),
                                       pane->switchFor(SettingsTable::Key::Mirror),
                                       pane->switchFor(SettingsTable::Key::FlipVertical),
                                       pane->switchFor(SettingsTable::Key::ShowTimer),
                                       pane->switchFor(SettingsTable::Key::AlignLeft)};
    QCOMPARE(chain.mid(0, expected.size()), expected);
    QVERIFY(chain.indexOf(pane->whiteOnBlackButton()) < chain.indexOf(pane->followSwitch()));
    QVERIFY(chain.indexOf(pane->followSwitch()) < chain.indexOf(pane->voiceSwitch()));
    QVERIFY(chain.indexOf(pane->voiceSwitch()) <
            chain.indexOf(pane->switchFor(SettingsTable::Key::KeepTakes)));
    // Each group under its heading, in this order.
    QStringList headings;
    // The headings are direct children of the pane and bold. The labels that belong to single
    // settings sit deeper or are not bold, and are passed over.
    for (const QLabel *label : pane->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->font().bold())
            headings << label->text();
    QCOMPARE(headings.mid(0, 4),
             (QStringList{QStringLiteral("Prompter"), QStringLiteral("Font"),
                          QStringLiteral("Colours"), QStringLiteral("Voice and follow")}));
    // The widgets have different parents, so their positions are compared in the coordinates of
    // the window. Equal heights pass, because several controls may share a row.
    auto below = [prefs](QWidget *a, QWidget *b) {
        return a->mapTo(prefs, QPoint()).y() <= b->mapTo(prefs, QPoint()).y();
    };
    // Tab must never jump upwards, except when it goes back to the first stop. Writing i + 1 <
    // size instead of subtracting from the size also covers an empty chain.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        QVERIFY2(below(chain[i], chain[i + 1]) || chain[i + 1] == chain.first(),
                 qPrintable(chain[i + 1]->objectName() + chain[i + 1]->metaObject()->className()));

    QTest::keyClick(prefs, Qt::Key_Escape);
    QVERIFY(!prefs->isVisible());
    // Opens the same window object again: `prefs` was taken before Escape closed it and must still
    // be valid.
    f.view().editorColumn()->readingControls()->preferencesButton()->click();
    QVERIFY(prefs->isVisible());
    prefs->close();
}

void TestMainView::desktopConventions()
{
    MainWindowFixture f;
    const Script speech =
        f.store().add(QStringLiteral("Wedding speech"), QStringLiteral("Friends"));
    f.store().add(QStringLiteral("Keynote"), QStringLiteral("the wedding of data and design"));
    f.store().add(QStringLiteral("Podcast"), QStringLiteral("hello"));
    // Used again after each way of closing. The window has to be active and not just visible,
    // because the checks below ask which widget has the focus.
    auto open = [&f] {
        f.window->show();
        f.window->activateWindow();
        return QTest::qWaitForWindowActive(f.window.get());
    };
    QVERIFY(open());
    QLineEdit *title = f.view().editorColumn()->titleField();

    // F2 renames: the caret in the title, all of it selected.
    QTest::keyClick(f.view().sidebar()->list(), Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), title);
    QCOMPARE(title->selectedText(), QStringLiteral("Podcast"));

    // Ctrl+F searches titles and texts; Esc empties the search, then closes.
    QTest::keyClick(title, Qt::Key_F, Qt::ControlModifier);
    QLineEdit *search = f.view().sidebar()->searchField();
    QCOMPARE(QApplication::focusWidget(), search);
    QTest::keyClicks(search, QStringLiteral("wedding"));
    QListView *list = f.view().sidebar()->list();
    QStringList shown;
    // The search hides rows and leaves them in the model, so row numbers still match the store's
    // order while a filter is on.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (!list->isRowHidden(row))
            shown << rowTitle(f.view(), row);
    // Keynote matches by its text and "Wedding speech" by its title, and the capital W shows that
    // case does not matter. Podcast, the current script, matches in neither.
    QCOMPARE(shown, (QStringList{QStringLiteral("Keynote"), QStringLiteral("Wedding speech")}));
    // The current script (Podcast) is hidden: the editor gives way to a note, so
    // nothing typed can land in a script the list does not show.
    QLabel *note = f.view().searchNote();
    QVERIFY(note->isVisible());
    QVERIFY(!f.view().editorColumn()->isVisible());
    QVERIFY2(note->text().contains(QStringLiteral("Enter opens")), qPrintable(note->text()));
    QTest::keyClicks(search, QStringLiteral("zzz"));
    QCOMPARE(note->text(), QStringLiteral("No script matches \u201cweddingzzz\u201d."));
    // Takes the three z off again, which leaves "wedding" and its two matches.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(search, Qt::Key_Backspace);
    // Down (as Enter) opens the first match and goes on to the list.
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(f.store().current()->title, QStringLiteral("Keynote"));
    QCOMPARE(QApplication::focusWidget(), list);
    QVERIFY(f.view().editorColumn()->isVisible());
    QCOMPARE(title->text(), QStringLiteral("Keynote"));
    search->setFocus();
    // "wedding" becomes "weddin", and the next keys make it "wedding speech". That matches only
    // the title of the wedding script, so Return must open that one and not Keynote, which is
    // current.
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClicks(search, QStringLiteral("g speech"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(f.store().current()->id, speech.id);
    search->setFocus();
    // The same key does two things depending on the focus: in a search with text in it, it clears
    // the text and leaves the window open; in the list, further down, it closes the window.
    QTest::keyClick(search, Qt::Key_Escape);
    QVERIFY(search->text().isEmpty());
    QVERIFY(f.window->isVisible());
    QVERIFY(!list->isRowHidden(0));
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!f.window->isVisible());

    // Ctrl+W closes too; Ctrl+Q asks the application to quit.
    QVERIFY(open());
    QTest::keyClick(list, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!f.window->isVisible());
    QVERIFY(open());
    // The window only asks by signal and does not end the application itself, which is why the
    // test can go on after Ctrl+Q.
    QSignalSpy quit(f.window.get(), &MainWindow::quitRequested);
    QTest::keyClick(list, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(quit.count(), 1);

    // The menu button holds Preferences, Keyboard Shortcuts, Help and About.
    QStringList items;
    for (const QAction *a : f.window->appMenu()->actions())
        if (!a->isSeparator())
            items << a->text();
    QCOMPARE(items, (QStringList{QStringLiteral("Preferences\u2026"),
                                 QStringLiteral("Keyboard Shortcuts"), QStringLiteral("Help"),
                                 QStringLiteral("About Solvane"), QStringLiteral("Quit Solvane")}));
    // The very same menu object, so an entry added to the window's menu appears under the button
    // as well.
    QCOMPARE(f.view().sidebar()->menuButton()->menu(), f.window->appMenu());
    f.window->showShortcuts();
    auto *shortcuts = f.window->findChild<ShortcutsWindow *>();
    QVERIFY(shortcuts);
    const QStringList rows = shortcuts->rows();
    // Each row holds the keys, a tab and the description. Only their presence is checked, not
    // their order or that there are no others.
    for (const QString &row :
         {QStringLiteral("Ctrl+Alt+P\tPlay or pause"),
          QStringLiteral("Ctrl+Alt+H\tShow or hide the prompter"),
          QStringLiteral("Ctrl+N\tNew script"), QStringLiteral("F2\tRename the script"),
          QStringLiteral("Del\tDelete the script (in the list)"),
          QStringLiteral("Ctrl+Z\tUndo delete"), QStringLiteral("Ctrl+F\tSearch the scripts"),
          QStringLiteral("Ctrl+W, Esc\tClose the window"), QStringLiteral("Ctrl+Q\tQuit Solvane"),
          QStringLiteral("Ctrl+Alt+]\tNext marker"),
          QStringLiteral("Ctrl+M\tMark the paragraph, or take its marker off")})
        QVERIFY2(rows.contains(row), qPrintable(row + QStringLiteral(" in ") + rows.join(u'|')));
}

void TestMainView::rendersAtMinimumAndLargerSizes()
{
    MainWindowServices services;
    MainWindowFixture f(services);
    // An empty title and a very long one are the two cases that strain the list at its narrowest.
    f.store().add(QString(), QStringLiteral("An untitled draft"));
    f.store().add(QStringLiteral("Quarterly results for the whole team, read slowly"),
                  QStringLiteral("Good morning everyone."));
    // The result is not looked at: this only runs an import before the window is drawn.
    importAndWait(f, {QStringLiteral("/x/Scan.pdf")});
    f.model->setVoice(true); // no microphone here: the message shows
    f.model->setFollow(true);
    f.model->engine().setContentHeight(4000);
    f.model->engine().setViewHeight(78);
    const QString out = qEnvironmentVariable("SOLVANE_SCREENSHOTS");
    // From the minimum size upwards, on one window that stays open, so each layout has to come out
    // of the one before.
    for (const QSize size : {QSize(760, 520), QSize(1100, 820), QSize(1280, 1000)}) {
        f.window->resize(size);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.window->size(), size);
        // The editor keeps a usable height at the smallest size.
        QVERIFY(f.view().editorColumn()->editor()->height() >= 80);
        const QPixmap shot = f.window->grab();
        QVERIFY(!shot.isNull());
        // Pictures are written only when the environment names a folder, for example as
        // main-760x520.png. Without it the test still checks that the window can be drawn.
        if (!out.isEmpty())
            shot.save(
                QStringLiteral("%1/main-%2x%3.png").arg(out).arg(size.width()).arg(size.height()));
    }
}

// Supplies main() and the QApplication that the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
