#pragma once

#include <QDialog>

class QAction;
class QTreeWidget;

// "Keyboard Shortcuts": every key of the main window and every hot key, read
// from the same places that make them (the window's actions and the hot-key
// table), so the list cannot drift from what the keys do.
class ShortcutsWindow : public QDialog {
    Q_OBJECT
public:
    // `windowActions`: the main window's actions that have a shortcut.
    ShortcutsWindow(const QList<QAction *> &windowActions, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ShortcutsWindow)

    // The rows as shown: "section\tkeys\twhat".
    [[nodiscard]] QStringList rows() const;

private:
    QTreeWidget *tree_;
};
