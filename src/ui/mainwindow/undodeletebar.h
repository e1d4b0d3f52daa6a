#pragma once

#include <QTimer>
#include <QWidget>

#include <optional>

#include "script.h"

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

    // Shows the bar for this deletion; an earlier one can no longer be undone.
    void offer(const Script &script, qsizetype index);
    // Hides the bar and forgets the deletion.
    void dismiss();
    [[nodiscard]] const std::optional<Deleted> &pending() const { return pending_; }
    [[nodiscard]] QLabel *label() const { return label_; }
    [[nodiscard]] QPushButton *undoButton() const { return undo_; }

Q_SIGNALS:
    void undoRequested();

private:
    QLabel *label_;
    QPushButton *undo_;
    QTimer expiry_;
    std::optional<Deleted> pending_;
};
