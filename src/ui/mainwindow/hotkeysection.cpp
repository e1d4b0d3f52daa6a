/*
 * Shows what others report about the hot keys and passes button presses on to the functions it was
 * given. The owner feeds it through setUnregisteredHotKeys() and setDesktopNote(); the second also
 * decides which buttons show, and a button without an action stays hidden. The reminder line needs
 * no feeding: it is built from the shared HotKeyLabels and rebuilt when they signal a change.
 */
#include "ui/mainwindow/hotkeysection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "ui/hotkeylabels.h"
#include "ui/mainwindow/uistyle.h"

namespace {
// Both notes start hidden, as there is nothing to say until a setter fills them. Plain text keeps
// a character such as < in a key's name from being read as markup.
QLabel *note(QWidget *parent, bool problem)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UiStyle::makeCaption(label, problem);
    label->hide();
    return label;
}
} // namespace

HotKeySection::HotKeySection(std::function<QString()> addDesktopShortcuts,
                             std::function<QString()> removeDesktopShortcuts, QWidget *parent)
    : QWidget(parent)
    , addDesktopShortcuts_(std::move(addDesktopShortcuts))
    , removeDesktopShortcuts_(std::move(removeDesktopShortcuts))
    , problem_(note(this, true))
    , desktopNote_(note(this, false))
    , addShortcuts_(new QPushButton(tr("Add these shortcuts to GNOME's keyboard settings"), this))
    , removeShortcuts_(new QPushButton(tr("Remove them from GNOME's keyboard settings"), this))
    , askAgain_(new QPushButton(tr("Ask again"), this))
    , reminder_(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(problem_);
    column->addWidget(desktopNote_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    askAgain_->hide();
    buttons->addWidget(askAgain_);
    // Hiding comes before the action: if the action calls setDesktopNote() before it returns and
    // offers the button again, that must be the last word.
    connect(askAgain_, &QPushButton::clicked, this, [this] {
        // The note follows the desktop's answer; the button goes until it is known.
        askAgain_->hide();
        if (askAgainAction_)
            askAgainAction_();
    });
    for (auto [button, action] : {std::pair{addShortcuts_, &addDesktopShortcuts_},
                                  std::pair{removeShortcuts_, &removeDesktopShortcuts_}}) {
        button->hide();
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, action] {
            // The action refreshes the note; its outcome is added below it.
            if (*action) {
                // The action must run before the label is read, because it may replace the note.
                // If it changes "A" to "B" and returns "Done", the label reads "B" with "Done" on
                // the next line.
                const QString outcome = (*action)();
                desktopNote_->setText(desktopNote_->text() + QStringLiteral("\n") + outcome);
                desktopNote_->show();
            }
        });
    }
    column->addLayout(buttons);
    UiStyle::makeCaption(reminder_, false);
    reminder_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(reminder_);
    refreshReminder();
    connect(&HotKeyLabels::shared(), &HotKeyLabels::changed, this, &HotKeySection::refreshReminder);
}

void HotKeySection::setUnregisteredHotKeys(const QStringList &keys)
{
    problem_->setText(keys.isEmpty() ? QString()
                                     : tr("These hot keys could not be registered: %1")
                                           .arg(keys.join(QStringLiteral(", "))));
    problem_->setVisible(!keys.isEmpty());
}

// Does not show the button: that takes a later setDesktopNote() with `offerAskAgain` set.
void HotKeySection::setAskAgainAction(std::function<void()> askAgain)
{
    askAgainAction_ = std::move(askAgain);
}

void HotKeySection::setDesktopNote(const QString &note, bool offerAdd, bool offerRemove,
                                   bool offerAskAgain)
{
    askAgain_->setVisible(offerAskAgain && askAgainAction_);
    // Replaces the whole label, with any outcome a click had added to it.
    desktopNote_->setText(note);
    desktopNote_->setVisible(!note.isEmpty());
    addShortcuts_->setVisible(offerAdd && addDesktopShortcuts_);
    removeShortcuts_->setVisible(offerRemove && removeDesktopShortcuts_);
}

void HotKeySection::refreshReminder()
{
    using Action = UserAction;
    const HotKeyLabels &keys = HotKeyLabels::shared();
    // One arg() call with all five texts fills the places in a single pass, so a key text that
    // held a percent sign and a digit would not be filled in turn.
    reminder_->setText(tr("%1 play · %2 show or hide · %3 speed · %4 start · %5 paragraph")
                           .arg(keys.text(Action::PlayPause), keys.text(Action::TogglePanel),
                                keys.pair(Action::Faster, Action::Slower),
                                keys.text(Action::BackToStart),
                                keys.pair(Action::PreviousParagraph, Action::NextParagraph)));
}
