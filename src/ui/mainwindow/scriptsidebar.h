#pragma once

#include <QUuid>
#include <QWidget>

class QAction;
class QLineEdit;
class QListView;
class QToolButton;
class QPushButton;
class ScriptListModel;
class ScriptStore;
class WordCounts;

// The left column: a search field and the window's menu button above the list
// of scripts, bound to the store's order and current script, with its context
// menu and the bar of New, Import and Delete below.
class ScriptSidebar : public QWidget {
    Q_OBJECT
public:
    ScriptSidebar(ScriptStore &store, WordCounts &counts, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ScriptSidebar)

    [[nodiscard]] QListView *list() const { return list_; }
    [[nodiscard]] QPushButton *newButton() const { return newButton_; }
    [[nodiscard]] QToolButton *importButton() const { return importButton_; }
    [[nodiscard]] QToolButton *deleteButton() const { return deleteButton_; }
    [[nodiscard]] QAction *deleteAction() const { return deleteAction_; }
    [[nodiscard]] QLineEdit *searchField() const { return search_; }
    [[nodiscard]] QToolButton *menuButton() const { return menuButton_; }
    // Puts the caret in the search field, its words selected.
    void startSearch();
    // Makes the first script the search shows current and moves on to the list.
    void openFirstMatch();
    // Whether the search hides the current script; the words searched for.
    [[nodiscard]] bool hidesCurrent() const { return hidesCurrent_; }
    [[nodiscard]] QString searchWords() const;
    [[nodiscard]] bool hasMatches() const;
    // The row's context menu, built for the script at `row` (owned by the caller).
    [[nodiscard]] class QMenu *contextMenuFor(int row);

    static constexpr int minimumWidth = 180;
    static constexpr int initialWidth = 210;

Q_SIGNALS:
    void newRequested();
    void importRequested();
    void duplicateRequested(const QUuid &id);
    void deleteRequested(const QUuid &id);
    // The search began or stopped hiding the current script, or its words changed
    // while it hides it.
    void hiddenCurrentChanged();

private:
    void selectCurrent();
    void onSelectionChanged();
    void updateEnabled();
    void showContextMenu(const QPoint &pos);
    void applySearch();
    void applySearchRows();
    void updateHiddenCurrent();
    bool eventFilter(QObject *watched, QEvent *event) override;

    ScriptStore &store_;
    ScriptListModel *model_;
    QListView *list_;
    QPushButton *newButton_;
    QToolButton *importButton_;
    QToolButton *deleteButton_;
    QAction *deleteAction_ = nullptr;
    QLineEdit *search_;
    QToolButton *menuButton_;
    bool selecting_ = false;
    // Whether a search has hidden rows that an empty search must show again.
    bool filtered_ = false;
    bool hidesCurrent_ = false;
};
