#pragma once

#include <QUuid>
#include <QWidget>

#include <memory>

#include "mainwindowservices.h"

class AppModel;
class EditorColumn;
class QSplitter;
class ScriptSidebar;
class WordCounts;

// The content of the main window: the script list on the left, the editor of
// the current script and the settings on the right. Every edit goes straight
// into the script store.
class MainView : public QWidget {
    Q_OBJECT
public:
    MainView(AppModel &model, MainWindowServices services, QWidget *parent = nullptr);
    ~MainView() override;
    Q_DISABLE_COPY_MOVE(MainView)

    // Puts the store's current script into the editor, pauses and rewinds.
    void load();
    // Writes the editor's title and text back into the store.
    void saveEdit();

    void newScript();
    void duplicateScript(const QUuid &id);
    void deleteScript(const QUuid &id);
    // Opens the file dialog and imports what is chosen.
    void chooseImport();
    // Adds a script for each file that gives text, in order (the last ends first
    // and current); returns the note naming the others, empty when none failed.
    QString importFiles(const QStringList &paths);

    void copyToClipboard();
    void saveAsTextFile();
    void sendByMail();

    [[nodiscard]] QUuid loadedId() const { return loadedId_; }
    [[nodiscard]] QString importNote() const { return importNote_; }
    [[nodiscard]] ScriptSidebar *sidebar() const { return sidebar_; }
    [[nodiscard]] EditorColumn *editorColumn() const { return editor_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] QString editedTitle() const;
    [[nodiscard]] QString editedText() const;

    AppModel &model_;
    MainWindowServices services_;
    std::unique_ptr<WordCounts> counts_;
    QSplitter *split_;
    ScriptSidebar *sidebar_;
    EditorColumn *editor_;
    QUuid loadedId_;
    QString importNote_;
};
