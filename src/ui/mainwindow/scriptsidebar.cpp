/*
 * Ties the list's selection, the search and the buttons to the store's current script. A selection
 * in the list sets the store's current id, and the store's signal comes back through
 * selectCurrent(), where selecting_ stops the echo. The search hides rows in the view and leaves
 * the model whole, so row numbers mean the same in both. New, import, duplicate and delete are
 * signalled and left to whoever listens. The order of the connections in the constructor matters,
 * as slots run in that order.
 */
#include "ui/mainwindow/scriptsidebar.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/scriptstore.h"
#include "ui/mainwindow/scriptlistmodel.h"
#include "ui/mainwindow/scriptrowdelegate.h"
#include "ui/mainwindow/themeicon.h"

namespace {
constexpr int barPadding = 10;
constexpr int menuIconSize = 16;

// The desktop's "open menu" icon; the style has none of its own (its title-bar
// menu icon is a logo), so without a theme three bars are drawn.
QIcon menuIcon()
{
    // The symbolic name is tried first, and the first icon found is used.
    for (const char *name : {"open-menu-symbolic", "open-menu"})
        if (std::optional<QIcon> themed = desktopThemeIcon(QLatin1String(name)))
            return *themed;
    QPixmap bars(menuIconSize, menuIconSize);
    bars.fill(Qt::transparent);
    QPainter p(&bars);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QApplication::palette().color(QPalette::ButtonText));
    // The bars are 12 wide and 2 high, at y 3.5, 7.5 and 11.5 in the 16-pixel square.
    for (int row = 0; row < 3; ++row)
        p.drawRoundedRect(QRectF(2, 3.5 + row * 4, menuIconSize - 4, 2), 1, 1);
    return QIcon(bars);
}
// Deleting is offered from two scripts on, so that one is left afterwards.
constexpr int minimumScriptsToDelete = 2;
} // namespace

ScriptSidebar::ScriptSidebar(ScriptStore &store, WordCounts &counts, QWidget *parent)
    : QWidget(parent)
    , store_(store)
    , model_(new ScriptListModel(store, counts, this))
    , list_(new QListView(this))
    , newButton_(new QPushButton(this))
    , importButton_(new QToolButton(this))
    , deleteButton_(new QToolButton(this))
    , search_(new QLineEdit(this))
    , menuButton_(new QToolButton(this))
{
    setMinimumWidth(minimumWidth);
    list_->setModel(model_);
    list_->setItemDelegate(new ScriptRowDelegate(list_));
    // The view may measure one row and use that size for the others. This holds because the
    // delegate's size hint depends on the font and not on the row.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setAccessibleName(tr("Scripts"));

    newButton_->setText(tr("New script"));
    newButton_->setIcon(themeIcon(QStringLiteral("list-add"), QStyle::SP_FileIcon));

    const QString importHelp = tr("Import a script from a file (text, Word, PDF, RTF)");
    importButton_->setIcon(
        themeIcon(QStringLiteral("document-import"), QStyle::SP_DialogOpenButton));
    importButton_->setToolTip(importHelp);
    importButton_->setAccessibleName(tr("Import"));
    importButton_->setAccessibleDescription(importHelp);
    importButton_->setAutoRaise(true);

    const QString deleteHelp = tr("Delete this script");
    deleteButton_->setIcon(themeIcon(QStringLiteral("user-trash"), QStyle::SP_TrashIcon));
    deleteButton_->setToolTip(deleteHelp);
    deleteButton_->setAccessibleName(tr("Delete"));
    deleteButton_->setAccessibleDescription(deleteHelp);
    deleteButton_->setAutoRaise(true);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(barPadding, barPadding, barPadding, barPadding);
    bar->addWidget(newButton_);
    bar->addWidget(importButton_);
    bar->addStretch(1);
    bar->addWidget(deleteButton_);

    search_->setPlaceholderText(tr("Search scripts"));
    search_->setAccessibleName(tr("Search scripts"));
    search_->setClearButtonEnabled(true);
    menuButton_->setIcon(menuIcon());
    menuButton_->setToolTip(tr("Main menu"));
    menuButton_->setAccessibleName(tr("Main menu"));
    menuButton_->setAutoRaise(true);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(barPadding, barPadding, barPadding / 2, barPadding / 2);
    top->addWidget(search_, 1);
    top->addWidget(menuButton_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(top);
    column->addWidget(list_, 1);
    column->addLayout(bar);

    setTabOrder(search_, menuButton_);
    setTabOrder(menuButton_, list_);
    setTabOrder(list_, newButton_);
    setTabOrder(newButton_, importButton_);
    setTabOrder(importButton_, deleteButton_);

    connect(newButton_, &QPushButton::clicked, this, &ScriptSidebar::newRequested);
    connect(importButton_, &QToolButton::clicked, this, &ScriptSidebar::importRequested);
    connect(deleteButton_, &QToolButton::clicked, this, [this] {
        // Nothing to delete while no script is selected.
        if (!store_.currentId().isNull())
            Q_EMIT deleteRequested(store_.currentId());
    });
    // Delete in the list deletes the selected script (it can be undone).
    deleteAction_ = new QAction(tr("Delete the script (in the list)"), list_);
    deleteAction_->setShortcut(QKeySequence::Delete);
    // Limited to the list having the focus: in the search field, Delete still edits the text.
    deleteAction_->setShortcutContext(Qt::WidgetShortcut);
    list_->addAction(deleteAction_);
    // Goes through the button, so the key obeys the same two conditions: enough scripts, and a
    // current one.
    connect(deleteAction_, &QAction::triggered, deleteButton_, [this] {
        if (deleteButton_->isEnabled())
            deleteButton_->click();
    });
    connect(search_, &QLineEdit::textChanged, this, &ScriptSidebar::applySearch);
    // A reset leaves the view with no hidden rows, so the search has to be applied again.
    connect(model_, &QAbstractItemModel::modelReset, this, &ScriptSidebar::applySearch);
    // The model connected to this signal in its own constructor, so its rows are up to date when
    // the search runs here.
    connect(&store_, &ScriptStore::scriptsChanged, this, &ScriptSidebar::applySearch);
    // Enter or Down in the search opens the first match and goes on to the list.
    connect(search_, &QLineEdit::returnPressed, this, &ScriptSidebar::openFirstMatch);
    search_->installEventFilter(this);
    connect(list_, &QListView::customContextMenuRequested, this, &ScriptSidebar::showContextMenu);
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ScriptSidebar::onSelectionChanged);
    // A reset drops the selection model's rows: select the current script again.
    connect(model_, &QAbstractItemModel::modelReset, this, &ScriptSidebar::selectCurrent);
    connect(&store_, &ScriptStore::currentIdChanged, this, &ScriptSidebar::selectCurrent);
    connect(&store_, &ScriptStore::currentIdChanged, this, &ScriptSidebar::updateHiddenCurrent);
    connect(&store_, &ScriptStore::scriptsChanged, this, &ScriptSidebar::updateEnabled);
    // The store may already have a current script, and no signal will come for it.
    selectCurrent();
    updateEnabled();
}

void ScriptSidebar::startSearch()
{
    search_->setFocus(Qt::ShortcutFocusReason);
    search_->selectAll();
}

bool ScriptSidebar::eventFilter(QObject *watched, QEvent *event)
{
    // Only a plain Down is taken; with Shift or Ctrl the key goes on to the field.
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        openFirstMatch();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Walks the rows in the list's order and makes the first visible one current. If the search hides
// them all, the current script stays as it is, but the list still gets the focus.
void ScriptSidebar::openFirstMatch()
{
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (list_->isRowHidden(row))
            continue;
        store_.setCurrentId(model_->idAt(row));
        break;
    }
    list_->setFocus(Qt::ShortcutFocusReason);
}

QString ScriptSidebar::searchWords() const
{
    return search_->text().simplified();
}

bool ScriptSidebar::hasMatches() const
{
    for (int row = 0; row < model_->rowCount(); ++row)
        if (!list_->isRowHidden(row))
            return true;
    return false;
}

void ScriptSidebar::updateHiddenCurrent()
{
    const QModelIndex at = model_->indexOf(store_.currentId());
    const bool hidden = filtered_ && at.isValid() && list_->isRowHidden(at.row());
    // Returns only when the script was visible and stays so. While it is hidden every call
    // signals, since the words may have changed: typing on from "ca" to "cat" with the script
    // hidden throughout signals again.
    if (hidden == hidesCurrent_ && !hidden)
        return;
    hidesCurrent_ = hidden;
    Q_EMIT hiddenCurrentChanged();
}

void ScriptSidebar::applySearch()
{
    // The rows come first, as updateHiddenCurrent() reads which of them are hidden.
    applySearchRows();
    updateHiddenCurrent();
}

void ScriptSidebar::applySearchRows()
{
    // Titles and texts alike: a script is often remembered by a phrase in it.
    const QString words = search_->text().simplified();
    // Every edit of a script lands here: with no search there is nothing to hide,
    // so the rows are walked only once, to show what an earlier search hid.
    if (words.isEmpty()) {
        if (filtered_) {
            filtered_ = false;
            for (int row = 0; row < model_->rowCount(); ++row)
                list_->setRowHidden(row, false);
        }
        return;
    }
    // Set even if every row matches; clearing the search then runs the loop above once and resets
    // it.
    filtered_ = true;
    // Ids are collected first and looked up for each row, so the result does not depend on the
    // store's scripts and the model's rows lining up.
    QSet<QUuid> matching;
    for (const Script &script : store_.scripts())
        if (script.title.contains(words, Qt::CaseInsensitive) ||
            script.text.contains(words, Qt::CaseInsensitive))
            matching.insert(script.id);
    // This also shows rows again that an earlier search hid.
    for (int row = 0; row < model_->rowCount(); ++row)
        list_->setRowHidden(row, !matching.contains(model_->idAt(row)));
}

void ScriptSidebar::selectCurrent()
{
    const QModelIndex at = model_->indexOf(store_.currentId());
    // The calls below emit selectionChanged at once. Without the flag onSelectionChanged() would
    // write the selection back to the store, and in the clearSelection() case that would be a null
    // id.
    selecting_ = true;
    if (at.isValid()) {
        list_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        list_->scrollTo(at);
    } else {
        // The current id is null or belongs to none of the rows.
        list_->selectionModel()->clearSelection();
    }
    selecting_ = false;
}

void ScriptSidebar::onSelectionChanged()
{
    if (selecting_)
        return;
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    // An emptied selection becomes a null id, which the delete button's handler checks for.
    store_.setCurrentId(rows.isEmpty() ? QUuid() : model_->idAt(rows.first().row()));
}

void ScriptSidebar::updateEnabled()
{
    deleteButton_->setEnabled(store_.scripts().size() >= minimumScriptsToDelete);
}

QMenu *ScriptSidebar::contextMenuFor(int row)
{
    // The menu's actions keep the id and not the row, so if the list changes while the menu is
    // open they still mean the script that was clicked.
    const QUuid id = model_->idAt(row);
    auto *menu = new QMenu(this);
    QAction *duplicate = menu->addAction(tr("Duplicate"));
    QAction *remove = menu->addAction(
        themeIcon(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon), tr("Delete"));
    remove->setEnabled(store_.scripts().size() >= minimumScriptsToDelete);
    connect(duplicate, &QAction::triggered, this, [this, id] { Q_EMIT duplicateRequested(id); });
    connect(remove, &QAction::triggered, this, [this, id] { Q_EMIT deleteRequested(id); });
    return menu;
}

void ScriptSidebar::showContextMenu(const QPoint &pos)
{
    // A click below the last row gives an invalid index and opens no menu.
    const QModelIndex at = list_->indexAt(pos);
    if (!at.isValid())
        return;
    QMenu *menu = contextMenuFor(at.row());
    // popup() returns at once, so the menu cannot be deleted here; it deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(list_->viewport()->mapToGlobal(pos));
}
