#pragma once

#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

#include "core/script.h"

class QLabel;
class QPushButton;

// The bar that follows a deletion: "Deleted “…” · Undo" for a few seconds, so
// that a slip of the mouse or the Delete key loses nothing. It keeps the
// deleted script and where it stood until the bar goes.
class UndoDeleteBar : public QWidget {
    Q_OBJECT
public:
    struct Deleted {
        Script script;
        qsizetype index = 0; // its row in the list
    };
    static constexpr int showMs = 10000;

    explicit UndoDeleteBar(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(UndoDeleteBar)

    // Shows the bar for this deletion. Deletions in quick succession pile up:
    // each undo brings back the latest and the bar then offers the one before.
    void offer(const Script &script, qsizetype index);
    // The latest deletion, taken off the pile; nothing when the bar is away.
    std::optional<Deleted> take();
    // Hides the bar and forgets every deletion.
    void dismiss();
    [[nodiscard]] bool pending() const { return !pending_.empty(); }
    [[nodiscard]] QLabel *label() const { return label_; }
    [[nodiscard]] QPushButton *undoButton() const { return undo_; }

Q_SIGNALS:
    void undoRequested();

private:
    QLabel *label_;
    QPushButton *undo_;
    QTimer expiry_;
    void showLatest();

    std::vector<Deleted> pending_;
};
