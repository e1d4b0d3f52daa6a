/*
 * Keeps a stack of deleted scripts and shows the latest in a bar with an undo button. offer()
 * pushes and take() pops, and both go through showLatest() while anything is left. One single-shot
 * timer serves the whole stack, so when it runs out, or the close button is clicked, dismiss()
 * drops every entry at once. The bar restores nothing itself: a click on Undo only emits
 * undoRequested, and the entry stays until take() is called.
 */
#include "ui/mainwindow/undodeletebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "ui/mainwindow/themeicon.h"

namespace {
constexpr int barPadding = 8;
} // namespace

UndoDeleteBar::UndoDeleteBar(QWidget *parent)
    : QWidget(parent)
    , label_(new QLabel(this))
    , undo_(new QPushButton(tr("Undo"), this))
{
    setObjectName(QStringLiteral("undoDeleteBar"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    label_->setForegroundRole(QPalette::ToolTipText);
    label_->setTextFormat(Qt::PlainText);
    auto *close = new QToolButton(this);
    close->setIcon(themeIcon(QStringLiteral("window-close"), QStyle::SP_TitleBarCloseButton));
    close->setAutoRaise(true);
    close->setAccessibleName(tr("Dismiss"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(barPadding * 2, barPadding, barPadding, barPadding);
    row->addWidget(label_, 1);
    row->addWidget(undo_);
    row->addWidget(close);
    expiry_.setSingleShot(true);
    expiry_.setInterval(showMs);
    connect(&expiry_, &QTimer::timeout, this, &UndoDeleteBar::dismiss);
    connect(undo_, &QPushButton::clicked, this, &UndoDeleteBar::undoRequested);
    connect(close, &QToolButton::clicked, this, &UndoDeleteBar::dismiss);
    // A child that is not hidden explicitly would appear together with its parent.
    hide();
}

void UndoDeleteBar::offer(const Script &script, qsizetype index)
{
    pending_.push_back(Deleted{script, index});
    showLatest();
}

std::optional<UndoDeleteBar::Deleted> UndoDeleteBar::take()
{
    if (pending_.empty())
        return std::nullopt;
    Deleted latest = pending_.back();
    pending_.pop_back();
    if (pending_.empty())
        dismiss();
    else
        showLatest();
    return latest;
}

// Needs a non-empty pending_. Starting the timer while it runs begins it anew, so each offer or
// undo gives all the remaining entries another full ten seconds.
void UndoDeleteBar::showLatest()
{
    const Script &script = pending_.back().script;
    const QString title =
        script.title.trimmed().isEmpty() ? tr("Untitled") : script.title.simplified();
    label_->setText(tr("Deleted \u201C%1\u201D").arg(title));
    show();
    expiry_.start();
}

void UndoDeleteBar::dismiss()
{
    expiry_.stop();
    pending_.clear();
    hide();
}
