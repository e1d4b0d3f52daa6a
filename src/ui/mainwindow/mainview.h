#pragma once

#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

#include "ui/mainwindow/mainwindowservices.h"

class AppModel;
class EditorColumn;
class ImportJob;
class ImportProgress;
class QLabel;
class QStackedWidget;
class QSplitter;
class ScriptSidebar;
class UndoDeleteBar;
class WordCounts;

// The content of the main window: the script list on the left, the editor of
// the current script and the settings on the right. Every edit goes straight
// into the script store.
class MainView : public QWidget {
    Q_OBJECT
public:
    // What one import did, for whoever asked for it (the command line).
    struct ImportResult {
        QStringList imported; // file names, in the order they were added
        QStringList failed;   // file names that gave no text
        int total = 0;
        bool cancelled = false;
        QString note; // the import note it left, empty when every file gave text
    };
    using ImportDone = std::function<void(const ImportResult &)>;
    // An import that is still running after this long shows its progress.
    static constexpr int importProgressDelayMs = 500;

    MainView(AppModel &model, MainWindowServices services, QWidget *parent = nullptr);
    ~MainView() override;
    Q_DISABLE_COPY_MOVE(MainView)

    // Puts the store's current script into the editor, pauses and rewinds.
    void load();
    // Writes the editor's title and text back into the store.
    void saveEdit();

    // Adds an empty script and puts the caret in its title, selected.
    void newScript();
    // Focuses the title, selected, to rename the current script.
    void editTitle();
    void duplicateScript(const QUuid &id);
    // Deletes at once and offers to undo it for a while.
    void deleteScript(const QUuid &id);
    // Puts the script deleted last back where it was (the one before it next
    // time); false when there is none.
    bool undoDelete();
    // Opens the file dialog and imports what is chosen.
    void chooseImport();
    // Reads the files on a worker thread and adds a script for each file that
    // gives text, in order (the last ends first and current); then sets the note
    // naming the others and calls `done`. An import asked for while another runs
    // waits for it.
    void importFiles(const QStringList &paths, ImportDone done = {});
    // Stops the running import and drops the waiting ones; scripts already added stay.
    void cancelImport();
    [[nodiscard]] bool importing() const { return job_ != nullptr; }

    void copyToClipboard();
    void saveAsTextFile();
    void sendByMail();

    [[nodiscard]] QUuid loadedId() const { return loadedId_; }
    [[nodiscard]] QString importNote() const { return importNote_; }
    [[nodiscard]] ScriptSidebar *sidebar() const { return sidebar_; }
    [[nodiscard]] EditorColumn *editorColumn() const { return editor_; }
    // The note shown instead of the editor while the search hides the current script.
    [[nodiscard]] QLabel *searchNote() const { return searchNote_; }
    [[nodiscard]] ImportProgress *importProgress() const { return progress_; }
    [[nodiscard]] QLabel *saveErrorLine() const { return saveErrorLine_; }
    [[nodiscard]] UndoDeleteBar *undoBar() const { return undoBar_; }
    // A note above everything until the user closes it (the first start's).
    void showWelcome(const QString &text);
    // The first start's note while it shows, else nothing.
    [[nodiscard]] QString welcomeShown() const;
    [[nodiscard]] QLabel *welcomeLine() const { return welcomeLine_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] QString editedTitle() const;
    [[nodiscard]] QString editedText() const;
    void showSaveError();
    void startNextImport();
    // Of the current import's failed files, those that hold no text, and why the
    // others gave none, one sentence each.
    QStringList noText_;
    QStringList problems_;
    void onFileRead(const QString &path, const std::optional<QString> &text,
                    const QString &problem);
    void onImportFinished(bool cancelled);
    void showImportProgress();
    void showSearchNote();

    struct PendingImport {
        QStringList paths;
        ImportDone done;
    };

    AppModel &model_;
    MainWindowServices services_;
    std::unique_ptr<WordCounts> counts_;
    QLabel *saveErrorLine_;
    QWidget *welcome_;
    QLabel *welcomeLine_;
    ImportProgress *progress_;
    QSplitter *split_;
    ScriptSidebar *sidebar_;
    EditorColumn *editor_;
    // Stands in for the editor while the search hides the current script.
    QLabel *searchNote_;
    QStackedWidget *editorStack_;
    UndoDeleteBar *undoBar_;
    QUuid loadedId_;
    QString importNote_;
    std::deque<PendingImport> waitingImports_;
    std::unique_ptr<ImportJob> job_;
    ImportResult result_;
    ImportDone done_;
    QTimer progressDelay_;
};
