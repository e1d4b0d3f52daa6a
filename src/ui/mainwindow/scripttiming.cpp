/*
 * Shows and edits two things kept for the current script: its target time and whether it remembers
 * its own speed and size. refresh() copies the model into the widgets when the current script, the
 * scripts or the remember state change, and takeTarget() and the check box write back. The current
 * script is asked for anew each time, and with none the whole widget is disabled.
 */
#include "ui/mainwindow/scripttiming.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/appmodel.h"
#include "ui/mainwindow/uistyle.h"

namespace {
constexpr int fieldCharacters = 8; // "1:00:00" and a little room
constexpr int spacing = 8;
} // namespace

ScriptTiming::ScriptTiming(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , model_(model)
    , target_(new QLineEdit(this))
    , note_(new QLabel(this))
    , remember_(new QCheckBox(tr("Remember speed and size for this script"), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    auto *label = new QLabel(tr("Target time:"), this);
    label->setBuddy(target_);
    target_->setPlaceholderText(tr("5:00"));
    target_->setToolTip(tr("How long this script's reading should take; the prompter's "
                           "timer says how far ahead or behind you are."));
    target_->setMaximumWidth(target_->fontMetrics().averageCharWidth() * fieldCharacters +
                             target_->contentsMargins().left() * 4);
    note_->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(note_, true);
    note_->hide();
    row->addWidget(label);
    row->addWidget(target_);
    row->addWidget(note_);
    row->addSpacing(spacing * 2);
    row->addWidget(remember_);
    row->addStretch(1);

    connect(target_, &QLineEdit::editingFinished, this, &ScriptTiming::takeTarget);
    connect(remember_, &QCheckBox::toggled, this,
            [this](bool on) { model_.ownSpeedAndSize().setRemembers(on); });
    connect(&model_.ownSpeedAndSize(), &OwnSpeedAndSize::remembersChanged, this,
            &ScriptTiming::refresh);
    connect(&model_.store(), &ScriptStore::currentIdChanged, this, &ScriptTiming::refresh);
    connect(&model_.store(), &ScriptStore::scriptsChanged, this, &ScriptTiming::refresh);
    refresh();
}

void ScriptTiming::refresh()
{
    const std::optional<Script> current = model_.store().current();
    setEnabled(current.has_value());
    {
        // Setting the box from the model must not count as a click, which would write the state
        // back through setRemembers().
        const QSignalBlocker quiet(remember_);
        remember_->setChecked(model_.ownSpeedAndSize().remembers());
    }
    // Never under the caret: what is being typed stays until it is done.
    if (target_->hasFocus())
        return;
    const std::optional<double> target = current ? current->reading.targetSeconds : std::nullopt;
    target_->setText(target ? ReadingTimer::clockText(*target) : QString());
    note_->hide();
}

// Runs on Enter and when the field loses the focus.
void ScriptTiming::takeTarget()
{
    const std::optional<Script> current = model_.store().current();
    if (!current)
        return;
    const QString typed = target_->text().trimmed();
    const std::optional<double> target = ReadingTimer::parseClock(typed);
    // An empty field is no error and takes the target away. Anything else that does not parse
    // leaves the stored target and the typed text alone and shows the note.
    if (!typed.isEmpty() && !target) {
        note_->setText(tr("Write the time as 5:00 or 1:30:00."));
        note_->show();
        return;
    }
    note_->hide();
    // Copied whole, so that the script's other reading settings go back unchanged.
    ScriptReading reading = current->reading;
    reading.targetSeconds = target;
    model_.store().setReading(current->id, reading);
    // After Enter the field still has the focus and refresh() leaves it alone, so the accepted
    // time is put into its standard form here.
    target_->setText(target ? ReadingTimer::clockText(*target) : QString());
}
