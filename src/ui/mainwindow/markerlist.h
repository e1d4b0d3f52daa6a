#pragma once

#include <QTimer>
#include <QWidget>

class AppModel;
class QListWidget;
class ScriptEditor;

// The current script's markers beside the editor (shown only when it has some): a
// click puts the caret and the prompter at the marked paragraph.
class MarkerList : public QWidget {
    Q_OBJECT
public:
    MarkerList(AppModel &model, ScriptEditor &editor, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(MarkerList)

    [[nodiscard]] QListWidget *list() const { return list_; }
    // Lists the markers of the script as it is now.
    void refresh();

    // Edits come in at every keystroke: the list is made again this long after the last.
    static constexpr int refreshDelayMs = 150;
    static constexpr int preferredWidth = 170;

private:
    void open(int row);

    AppModel &model_;
    ScriptEditor &editor_;
    QListWidget *list_;
    QTimer delay_;
};
