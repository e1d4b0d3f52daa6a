/*
 * Mirrors the markers found in the current script's text as rows, each row carrying its marker's
 * position. Edits only restart a timer, which then calls refresh, while switching scripts
 * refreshes at once; refresh rebuilds the rows in the order the markers were found. Choosing a row
 * runs the other way through open, which needs that order kept because the row number is also
 * handed to the model as the marker's index.
 */
#include "ui/mainwindow/markerlist.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/appmodel.h"
#include "core/markers.h"
#include "ui/mainwindow/scripteditor.h"

namespace {
constexpr int positionRole = Qt::UserRole;
}

MarkerList::MarkerList(AppModel &model, ScriptEditor &editor, QWidget *parent)
    : QWidget(parent)
    , model_(model)
    , editor_(editor)
    , list_(new QListWidget(this))
{
    auto *caption = new QLabel(tr("Markers"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    list_->setAccessibleName(tr("Markers"));
    list_->setUniformItemSizes(true);
    list_->setTextElideMode(Qt::ElideRight);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(caption);
    column->addWidget(list_, 1);
    setFixedWidth(preferredWidth);

    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { open(list_->row(item)); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { open(list_->row(item)); });
    delay_.setSingleShot(true);
    delay_.setInterval(refreshDelayMs);
    connect(&delay_, &QTimer::timeout, this, &MarkerList::refresh);
    connect(&model_.store(), &ScriptStore::scriptsChanged, &delay_, qOverload<>(&QTimer::start));
    connect(&model_.store(), &ScriptStore::currentIdChanged, this, &MarkerList::refresh);
    refresh();
}

void MarkerList::refresh()
{
    // A refresh called directly, as on a change of script, makes a pending one needless.
    delay_.stop();
    const std::optional<Script> current = model_.store().current();
    const QList<Markers::Marker> markers =
        current ? Markers::find(current->text) : QList<Markers::Marker>{};
    // Rebuilt only when the markers changed, so typing elsewhere keeps the selection.
    bool same = list_->count() == markers.size();
    // The position is compared as well as the label: text typed above a marker moves it without
    // having to change its label. `same` starts from equal counts, so item(i) exists for each i.
    for (qsizetype i = 0; same && i < markers.size(); ++i)
        same = list_->item(int(i))->text() == Markers::label(markers[i], i) &&
               list_->item(int(i))->data(positionRole).toLongLong() == markers[i].position;
    if (!same) {
        list_->clear();
        for (qsizetype i = 0; i < markers.size(); ++i) {
            auto *item = new QListWidgetItem(Markers::label(markers[i], i), list_);
            item->setData(positionRole, qlonglong(markers[i].position));
            item->setToolTip(item->text());
        }
    }
    // A script without markers gives the text the whole width.
    setVisible(!markers.isEmpty());
}

void MarkerList::open(int row)
{
    // A row outside the list gives no item, and nothing moves.
    QListWidgetItem *item = list_->item(row);
    if (!item)
        return;
    editor_.showPosition(item->data(positionRole).toLongLong());
    model_.goToMarker(row);
}
