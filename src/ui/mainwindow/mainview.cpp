/*
 * Joins the script list, the editor and the bars around them to the script store. load() copies
 * the store's current script into the editor and saveEdit() writes edits back, with `loadedId_`
 * saying which script the editor holds and being null while it is filled. Imports go through a
 * queue: startNextImport() starts a job, onFileRead() adds each text, and onImportFinished()
 * reports and turns to the next. A deleted script waits in the undo bar for undoDelete(). Copying,
 * saving and mailing take the text from the editor.
 */
#include "ui/mainwindow/mainview.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTextDocument>
#include <QToolButton>

#include <utility>

#include "core/appmodel.h"
#include "core/nativepath.h"
#include "ui/mainwindow/editorcolumn.h"
#include "ui/mainwindow/importjob.h"
#include "ui/mainwindow/importprogress.h"
#include "ui/mainwindow/scripteditor.h"
#include "ui/mainwindow/scriptshare.h"
#include "ui/mainwindow/scriptsidebar.h"
#include "ui/mainwindow/uistyle.h"
#include "ui/mainwindow/undodeletebar.h"
#include "ui/mainwindow/wordcounts.h"

namespace {
constexpr int saveErrorMargin = 10;
} // namespace

// Sidebar and editor share `*counts_`, so it must be initialised before both, and that follows the
// order in which the members are declared.
MainView::MainView(AppModel &model, MainWindowServices services, QWidget *parent)
    : QWidget(parent)
    , model_(model)
    , services_(std::move(services))
    , counts_(std::make_unique<WordCounts>(model.prefs().get<Prefs::Key::CueNotes>()))
    , saveErrorLine_(new QLabel(this))
    , welcome_(new QWidget(this))
    , welcomeLine_(new QLabel(welcome_))
    , progress_(new ImportProgress(this))
    , split_(new QSplitter(Qt::Horizontal, this))
    , sidebar_(new ScriptSidebar(model.store(), *counts_, split_))
    , editor_(new EditorColumn(model, *counts_, split_))
    , searchNote_(new QLabel(split_))
    , editorStack_(new QStackedWidget(split_))
    , undoBar_(new UndoDeleteBar(this))
{
    editorStack_->addWidget(editor_);
    editorStack_->addWidget(searchNote_);
    searchNote_->setAlignment(Qt::AlignCenter);
    searchNote_->setWordWrap(true);
    searchNote_->setTextFormat(Qt::PlainText);
    searchNote_->setMargin(saveErrorMargin);
    searchNote_->setForegroundRole(QPalette::PlaceholderText);
    split_->addWidget(sidebar_);
    split_->addWidget(editorStack_);
    split_->setCollapsible(0, false);
    split_->setCollapsible(1, false);
    // Extra width goes to the editor; the sidebar keeps its own.
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    split_->setSizes({ScriptSidebar::initialWidth, width() - ScriptSidebar::initialWidth});
    // Above everything: a failing save, which the user must hear of at once,
    // and a running import.
    saveErrorLine_->setWordWrap(true);
    saveErrorLine_->setTextFormat(Qt::PlainText);
    saveErrorLine_->setContentsMargins(saveErrorMargin, saveErrorMargin, saveErrorMargin,
                                       saveErrorMargin);
    saveErrorLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette red = saveErrorLine_->palette();
    red.setColor(QPalette::WindowText, UiStyle::errorRed);
    saveErrorLine_->setPalette(red);
    saveErrorLine_->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(saveErrorLine_);
    layout->addWidget(welcome_);
    layout->addWidget(progress_);
    layout->addWidget(split_, 1);
    layout->addWidget(undoBar_);
    connect(undoBar_, &UndoDeleteBar::undoRequested, this, &MainView::undoDelete);
    // Ctrl+Z in the title or the text undoes their own typing first; with
    // nothing left there, it brings back a script just deleted.
    editor_->titleField()->installEventFilter(this);
    // eventFilter() treats whatever is not the title field as the text, so a third watched widget
    // would need a case of its own there.
    editor_->editor()->edit()->installEventFilter(this);
    welcomeLine_->setWordWrap(true);
    welcomeLine_->setTextFormat(Qt::PlainText);
    welcomeLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *gotIt = new QPushButton(tr("Got it"), welcome_);
    auto *welcomeRow = new QHBoxLayout(welcome_);
    welcomeRow->setContentsMargins(saveErrorMargin, saveErrorMargin, saveErrorMargin,
                                   saveErrorMargin);
    welcomeRow->addWidget(welcomeLine_, 1);
    welcomeRow->addWidget(gotIt, 0, Qt::AlignTop);
    welcome_->setAutoFillBackground(true);
    welcome_->setBackgroundRole(QPalette::AlternateBase);
    welcome_->hide();
    connect(gotIt, &QPushButton::clicked, welcome_, &QWidget::hide);
    connect(&model_.store(), &ScriptStore::saveErrorChanged, this, &MainView::showSaveError);
    connect(&model_.store(), &ScriptStore::noticeChanged, this, &MainView::showSaveError);
    // An error or notice from before this view was made sends no further signal, so it is fetched
    // once.
    showSaveError();

    // An import that ends within the delay shows no progress row: onImportFinished() stops the
    // timer before it fires.
    progressDelay_.setSingleShot(true);
    progressDelay_.setInterval(importProgressDelayMs);
    connect(&progressDelay_, &QTimer::timeout, this, &MainView::showImportProgress);
    connect(progress_, &ImportProgress::cancelRequested, this, &MainView::cancelImport);

    connect(sidebar_, &ScriptSidebar::newRequested, this, &MainView::newScript);
    connect(sidebar_, &ScriptSidebar::importRequested, this, &MainView::chooseImport);
    connect(sidebar_, &ScriptSidebar::duplicateRequested, this, &MainView::duplicateScript);
    connect(sidebar_, &ScriptSidebar::deleteRequested, this, &MainView::deleteScript);
    connect(sidebar_, &ScriptSidebar::hiddenCurrentChanged, this, &MainView::showSearchNote);
    connect(editor_, &EditorColumn::titleEdited, this, &MainView::saveEdit);
    connect(editor_, &EditorColumn::textEdited, this, &MainView::saveEdit);
    connect(editor_, &EditorColumn::copyRequested, this, &MainView::copyToClipboard);
    connect(editor_, &EditorColumn::saveRequested, this, &MainView::saveAsTextFile);
    connect(editor_, &EditorColumn::mailRequested, this, &MainView::sendByMail);
    connect(&model_.store(), &ScriptStore::currentIdChanged, this, &MainView::load);
    // The sidebar's bar and the editor column are one keyboard path.
    setTabOrder(sidebar_->deleteButton(), editor_->titleField());
    setTabOrder(editor_->titleField(), editor_->editor()->edit());
}

MainView::~MainView() = default;

void MainView::showSaveError()
{
    // A failure now matters more than news of the file from the start.
    QString error = model_.store().saveError();
    if (error.isEmpty())
        error = model_.store().notice();
    saveErrorLine_->setText(error);
    saveErrorLine_->setVisible(!error.isEmpty());
}

void MainView::showSearchNote()
{
    // The editor never shows a script the list hides: what is typed would change
    // a script the user cannot see there.
    if (!sidebar_->hidesCurrent()) {
        editorStack_->setCurrentWidget(editor_);
        return;
    }
    const QString words = sidebar_->searchWords();
    searchNote_->setText(sidebar_->hasMatches()
                             ? tr("The search for \u201c%1\u201d hides the current script. "
                                  "Enter opens the first script it found.")
                                   .arg(words)
                             : tr("No script matches \u201c%1\u201d.").arg(words));
    editorStack_->setCurrentWidget(searchNote_);
}

void MainView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the window is opened; not when it comes back from being minimised.
    if (!event->spontaneous())
        load();
}

QString MainView::welcomeShown() const
{
    // isVisibleTo() tells whether the row itself is shown, even while the window is hidden; after
    // "Got it" the answer is empty.
    return welcomeLine_->isVisibleTo(window()) ? welcomeLine_->text() : QString();
}

void MainView::showWelcome(const QString &text)
{
    welcomeLine_->setText(text);
    welcome_->show();
}

QString MainView::editedTitle() const
{
    return editor_->titleField()->text();
}

QString MainView::editedText() const
{
    return editor_->editor()->text();
}

// Leaves an editor that already shows the current script unchanged as it is, so callers may use it
// after a change to the store even if currentIdChanged has called it before.
void MainView::load()
{
    const std::optional<Script> current = model_.store().current();
    if (!current)
        return;
    // Opening the window in the middle of a reading must not lose the reader's
    // place: only another script than the one in the editor pauses and rewinds.
    // (The first load finds the editor empty; the prompter already shows this
    // script, so it goes on too.)
    const bool otherScript = !loadedId_.isNull() && loadedId_ != current->id;
    // Reloading the script already in the editor keeps its cursor and undo history.
    const bool same = loadedId_ == current->id && editedTitle() == current->title &&
                      editedText() == current->text;
    if (!same) {
        // While the id is null, saveEdit() returns at once. Without that, a signal from setting
        // the title could save script B's title together with script A's text, which the editor
        // still holds.
        loadedId_ = QUuid();
        editor_->titleField()->setText(current->title);
        editor_->titleField()->setCursorPosition(0);
        editor_->editor()->setText(current->text);
        loadedId_ = current->id;
    }
    // Decided before `loadedId_` changed: going from A to B rewinds, while reloading A or the
    // first load does not.
    if (otherScript)
        model_.rewind();
}

// Finds the script by the id the editor was filled from and not by the store's current one, so an
// edit goes to the script it was typed into. If that id is no longer in the store, nothing is
// saved.
void MainView::saveEdit()
{
    if (loadedId_.isNull())
        return;
    ScriptStore &store = model_.store();
    for (const Script &script : store.scripts()) {
        if (script.id != loadedId_)
            continue;
        // A copy of the stored script keeps its other fields; only title and text come from the
        // editor.
        Script edited = script;
        edited.title = editedTitle();
        edited.text = editedText();
        store.update(edited);
        model_.tracker().load(edited.text);
        // The update may have changed the list this loop runs over, so the loop must end here.
        return;
    }
}

void MainView::newScript()
{
    model_.store().add(tr("New script"), QString());
    load();
    editTitle();
}

void MainView::editTitle()
{
    // What is typed next names the script; the focus must not stay on the
    // button that was pressed, or Space would press it again.
    QLineEdit *title = editor_->titleField();
    title->setFocus(Qt::OtherFocusReason);
    // With the title selected, the first key typed replaces "New script".
    title->selectAll();
}

void MainView::duplicateScript(const QUuid &id)
{
    (void)model_.store().duplicate(id);
    load();
}

void MainView::deleteScript(const QUuid &id)
{
    // The last script stays: the list is never left empty from here.
    if (model_.store().scripts().size() < 2)
        return;
    const QList<Script> &scripts = model_.store().scripts();
    for (qsizetype i = 0; i < scripts.size(); ++i) {
        if (scripts[i].id != id)
            continue;
        const Script deleted = scripts[i];
        model_.store().remove(id);
        load();
        // The index goes along so that undoing can put the script back where it was: the third of
        // five is offered with index 2.
        undoBar_->offer(deleted, i);
        return;
    }
}

// False when the bar has nothing to give back, and eventFilter() then lets the key through to the
// field.
bool MainView::undoDelete()
{
    const std::optional<UndoDeleteBar::Deleted> deleted = undoBar_->take();
    if (!deleted)
        return false;
    model_.store().restore(deleted->script, deleted->index);
    load();
    return true;
}

// Acts on key presses only, and only while a deleted script is on offer; otherwise the event takes
// its usual way. Returning true swallows the key, so that the field does not handle Ctrl+Z as
// well.
bool MainView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !undoBar_->pending())
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (!key->matches(QKeySequence::Undo))
        return QWidget::eventFilter(watched, event);
    // Each field has its own history: with typing left to undo in the watched one, the deleted
    // script waits for a later Ctrl+Z.
    const bool ownUndo = watched == editor_->titleField()
                             ? editor_->titleField()->isUndoAvailable()
                             : editor_->editor()->edit()->document()->isUndoAvailable();
    if (ownUndo)
        return QWidget::eventFilter(watched, event);
    return undoDelete();
}

void MainView::chooseImport()
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Two semicolons are what Qt's file dialogs expect between filters.
    QStringList paths = QFileDialog::getOpenFileNames(
        this, tr("Import a script"), start, services_.importFilters.join(QStringLiteral(";;")));
    // The dialog reads names that are not UTF-8 with a mark for each odd byte.
    for (QString &path : paths)
        path = NativePath::recover(path);
    // A cancelled dialog changes nothing, not even an earlier note.
    if (paths.isEmpty())
        return;
    importFiles(paths);
}

// A request made while a job runs waits in the queue with its own `done` and gets its turn when
// that job ends; with none running, it starts at once.
void MainView::importFiles(const QStringList &paths, ImportDone done)
{
    waitingImports_.push_back({paths, std::move(done)});
    if (!job_)
        startNextImport();
}

void MainView::startNextImport()
{
    if (waitingImports_.empty())
        return;
    PendingImport next = std::move(waitingImports_.front());
    waitingImports_.pop_front();
    result_ = ImportResult{};
    result_.total = int(next.paths.size());
    done_ = std::move(next.done);
    job_ = std::make_unique<ImportJob>(next.paths, services_.importText);
    connect(job_.get(), &ImportJob::fileRead, this, &MainView::onFileRead);
    connect(job_.get(), &ImportJob::finished, this, &MainView::onImportFinished);
    progressDelay_.start();
    job_->start();
}

void MainView::showImportProgress()
{
    if (!job_)
        return;
    const int done = job_->filesDone();
    const QStringList &paths = job_->paths();
    // The count of finished files is also the index of the one being read. After the last file it
    // equals the list's size, so the name is left empty instead of reading past the end: with 3
    // files, `done` = 3 has no path.
    const QString current = done < paths.size() ? QFileInfo(paths[done]).fileName() : QString();
    progress_->show(current, done, int(paths.size()));
}

void MainView::onFileRead(const QString &path, const std::optional<QString> &text,
                          const QString &problem)
{
    const QFileInfo info(NativePath::forDisplay(path));
    // A text that is present but empty still makes a script; only a missing one counts as failed.
    if (text) {
        // Only the last suffix goes: "talk.v2.txt" becomes the title "talk.v2".
        model_.store().add(info.completeBaseName(), *text);
        result_.imported.append(info.fileName());
    } else {
        result_.failed.append(info.fileName());
        if (problem.isEmpty())
            noText_.append(info.fileName());
        else
            problems_.append(problem);
    }
    // Moves the row on only if the delay has already brought it up; a quick import must not show
    // it early.
    if (progress_->isVisible())
        showImportProgress();
}

void MainView::onImportFinished(bool cancelled)
{
    progressDelay_.stop();
    progress_->hide();
    result_.cancelled = cancelled;
    // Files without text share the one note; any other reason is said file by file.
    QStringList notes = std::exchange(problems_, {});
    const QStringList noText = std::exchange(noText_, {});
    if (!noText.isEmpty())
        notes.prepend(tr("No text could be read from: ") + noText.join(QStringLiteral(", ")));
    importNote_ = notes.join(u'\n');
    result_.note = importNote_;
    editor_->setImportNote(importNote_);
    load();
    // A cancelled job may still be reading its last file; its thread lets go of it.
    ImportJob *job = job_.release();
    job->disconnect(this);
    job->deleteLater();
    // Both are taken into locals because the callback may start another import, which overwrites
    // `done_` and `result_`.
    const ImportDone done = std::exchange(done_, {});
    const ImportResult result = result_;
    if (done)
        done(result);
    startNextImport();
}

void MainView::cancelImport()
{
    // The queue is emptied before the cancel, because cancel() emits finished() directly and
    // onImportFinished() would otherwise start the next waiting import.
    std::deque<PendingImport> dropped;
    dropped.swap(waitingImports_);
    if (job_)
        job_->cancel();
    // A dropped import still reports: four files waiting give a total of 4, no names in either
    // list and the cancelled mark. The note is that of the import which ended last.
    for (const PendingImport &p : dropped)
        if (p.done)
            p.done(ImportResult{{}, {}, int(p.paths.size()), true, importNote_});
}

void MainView::copyToClipboard()
{
    QGuiApplication::clipboard()->setText(ScriptShare::plainText(editedTitle(), editedText()));
}

void MainView::saveAsTextFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save as a text file"),
        QDir(folder).filePath(ScriptShare::fileName(editedTitle())), tr("Text files (*.txt)"));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    if (!ScriptShare::saveTextFile(path, editedTitle(), editedText(), &error))
        QMessageBox::warning(this, tr("Save as a text file"),
                             tr("The file could not be saved: %1").arg(error));
}

// Tries three ways in turn: a mail link, then an attachment through `composeMail`, then a box that
// offers to save the file instead. The link is skipped when mailtoUrl() returns nothing.
void MainView::sendByMail()
{
    const QString title = editedTitle();
    const QString text = editedText();
    if (const std::optional<QUrl> url = ScriptShare::mailtoUrl(title, text)) {
        // The opener may call this late, after the view is gone; the guarded pointer turns it into
        // nothing then. The link is copied, since `url` ends with this block.
        const auto showMessage = [self = QPointer<MainView>(this), mail = *url] {
            if (self)
                LinkFallback::showMail(self->window(), mail);
        };
        // A given opener is handed the fallback to call itself; without one, the desktop's answer
        // is known here at once.
        if (services_.openUrl)
            services_.openUrl(*url, showMessage);
        else if (!QDesktopServices::openUrl(*url))
            showMessage();
        return;
    }
    // Too long for a link: the script travels as an attached text file.
    const MailDraft draft{title, QString(), ScriptShare::fileName(title),
                          ScriptShare::plainText(title, text)};
    if (services_.composeMail && services_.composeMail(draft))
        return;
    QMessageBox box(QMessageBox::Information, tr("Send by e-mail"),
                    tr("This script is too long to put into an e-mail here, and this desktop "
                       "offers no way to attach it. Save it as a text file and attach that file "
                       "to your e-mail."),
                    QMessageBox::Cancel, this);
    QPushButton *save = box.addButton(tr("Save as a text file…"), QMessageBox::AcceptRole);
    box.exec();
    // Cancel and closing the box end here with nothing saved.
    if (box.clickedButton() == save)
        saveAsTextFile();
}
