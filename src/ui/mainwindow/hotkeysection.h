#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The settings' section on the hot keys: the keys the system refused, how this
// desktop lets them work (with GNOME's shortcuts to add or take out again where
// that is the way, and asking the desktop again where it refused them), and
// one line naming every key.
class HotKeySection : public QWidget {
    Q_OBJECT
public:
    // Each desktop-shortcut action does its work and says what happened; a
    // button is offered only for an action given.
    HotKeySection(std::function<QString()> addDesktopShortcuts,
                  std::function<QString()> removeDesktopShortcuts, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(HotKeySection)

    // The portal answers late: the keys it refused are named when they are known.
    void setUnregisteredHotKeys(const QStringList &keys);
    // What the desktop session allows the panel and the hot keys, in plain
    // words, and which of the two desktop-shortcut buttons to offer.
    // Asking again is offered where the desktop refused the keys (or never answered).
    void setDesktopNote(const QString &note, bool offerAdd, bool offerRemove,
                        bool offerAskAgain = false);
    // What "Ask again" does: ask the desktop to bind the hot keys once more.
    void setAskAgainAction(std::function<void()> askAgain);

    [[nodiscard]] QLabel *problem() const { return problem_; }
    [[nodiscard]] QLabel *desktopNote() const { return desktopNote_; }
    [[nodiscard]] QPushButton *addShortcutsButton() const { return addShortcuts_; }
    [[nodiscard]] QPushButton *removeShortcutsButton() const { return removeShortcuts_; }
    [[nodiscard]] QPushButton *askAgainButton() const { return askAgain_; }
    [[nodiscard]] QLabel *reminder() const { return reminder_; }

private:
    void refreshReminder();

    std::function<QString()> addDesktopShortcuts_;
    std::function<QString()> removeDesktopShortcuts_;
    std::function<void()> askAgainAction_;
    QLabel *problem_;
    QLabel *desktopNote_;
    QPushButton *addShortcuts_;
    QPushButton *removeShortcuts_;
    QPushButton *askAgain_;
    QLabel *reminder_;
};
