/*
 * Builds a dialog that lists keys beside what they do, grouped under bold headings in a two-column
 * tree. The list is filled once, in the constructor: hot keys come from UserActions::table and
 * HotKeyLabels, the clicker's keys from ClickerKeys, and the window's own keys from the actions
 * passed in. The Escape, mouse and script-text rows are written out here, so they have to be
 * edited along with the behaviour they describe. rows() reads the finished tree back as text.
 */
#include "ui/mainwindow/shortcutswindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/clickerkeys.h"
#include "core/useractions.h"
#include "ui/hotkeylabels.h"

namespace {
constexpr int initialWidth = 560;
constexpr int initialHeight = 560;

// Turns a menu text into a plain label by dropping the mnemonic mark and the ellipsis: "&Export…"
// becomes "Export".
QString plain(QString text)
{
    return text.remove(u'&').remove(QChar(0x2026)).trimmed();
}
} // namespace

ShortcutsWindow::ShortcutsWindow(const QList<QAction *> &windowActions, QWidget *parent)
    : QDialog(parent)
    , tree_(new QTreeWidget(this))
{
    setWindowTitle(tr("Keyboard Shortcuts"));
    resize(initialWidth, initialHeight);
    tree_->setColumnCount(2);
    tree_->setHeaderLabels({tr("Keys"), tr("Action")});
    tree_->setRootIsDecorated(false);
    tree_->setSelectionMode(QAbstractItemView::NoSelection);
    tree_->setAccessibleName(tr("Keyboard shortcuts"));
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    // A heading is an ordinary top-level item spanning both columns, so rows() meets it in the
    // same loop as the key rows.
    auto section = [this](const QString &title) {
        auto *item = new QTreeWidgetItem(tree_, {title});
        item->setFirstColumnSpanned(true);
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        return item;
    };
    auto row = [this](const QString &keys, const QString &what) {
        new QTreeWidgetItem(tree_, {keys, what});
    };

    section(tr("Anywhere (hot keys)"));
    // The labels are looked up under the "UserActions" context, since tr() here would search this
    // class's own context and miss them.
    for (const UserActions::Row &action : UserActions::table)
        row(HotKeyLabels::shared().text(action.action),
            QCoreApplication::translate("UserActions", action.label));

    section(tr("While the prompter shows"));
    row(QKeySequence(ClickerKeys::playPause.key).toString(QKeySequence::NativeText),
        tr("Play or pause (with the presentation clicker option on)"));
    row(QKeySequence(ClickerKeys::back.key).toString(QKeySequence::NativeText),
        tr("Back a few lines (with the presentation clicker option on)"));
    row(tr("%1, held").arg(QKeySequence(ClickerKeys::back.key).toString(QKeySequence::NativeText)),
        tr("Previous marker, or paragraph in a script without markers (with the presentation "
           "clicker option on)"));
    row(tr("%1, held")
            .arg(QKeySequence(ClickerKeys::playPause.key).toString(QKeySequence::NativeText)),
        tr("Next marker, or paragraph in a script without markers (with the presentation "
           "clicker option on)"));
    row(QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText),
        tr("Hide the full-screen prompter (with the pointer on it)"));
    row(tr("Click"), tr("Play or pause"));
    row(tr("Scroll"), tr("Move the text by hand"));

    section(tr("In the script's text"));
    row(QKeySequence(Qt::CTRL | Qt::Key_M).toString(QKeySequence::NativeText),
        tr("Mark the paragraph, or take its marker off"));
    row(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText),
        tr("Prompt from here: the caret's paragraph to the top of the prompter"));

    section(tr("In this window"));
    for (const QAction *action : windowActions) {
        const QList<QKeySequence> keys = action->shortcuts();
        // An action without keys gets no row, so callers may pass one.
        if (keys.isEmpty())
            continue;
        QStringList names;
        for (const QKeySequence &k : keys)
            names << k.toString(QKeySequence::NativeText);
        // Several shortcuts of one action share a row, as in "Ctrl+F, F3".
        row(names.join(QStringLiteral(", ")), plain(action->text()));
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so rejected is the signal it raises.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addWidget(buttons);
}

// Gives one line per item in display order, as first column, tab, second column. A heading's
// second column is empty, so its line ends with the tab.
QStringList ShortcutsWindow::rows() const
{
    QStringList out;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree_->topLevelItem(i);
        out << item->text(0) + u'\t' + item->text(1);
    }
    return out;
}
