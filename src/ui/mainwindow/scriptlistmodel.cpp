/*
 * Keeps a flat copy of the store's scripts as rows and answers a view's questions about them. The
 * constructor fills the rows; from then on refresh() runs on scriptsChanged and either announces
 * single rows or resets the whole list. data() takes the id and title from the rows but reads
 * texts and word counts from the store by the same row number, so the rows must stay in the
 * store's order.
 */
#include "ui/mainwindow/scriptlistmodel.h"

#include "core/scriptstore.h"

ScriptListModel::ScriptListModel(ScriptStore &store, WordCounts &counts, QObject *parent)
    : QAbstractListModel(parent)
    , store_(store)
    , counts_(counts)
{
    // No view can be attached yet, so the rows go in without reset signals.
    for (const Script &s : store_.scripts())
        rows_.append(Row{s.id, s.title, s.text});
    // Connected during construction, ahead of slots that the model's owner connects to the same
    // signal later. Qt calls slots in connection order, so those find the rows already refreshed.
    connect(&store_, &ScriptStore::scriptsChanged, this, &ScriptListModel::refresh);
}

QString ScriptListModel::displayTitle(const QString &title)
{
    return title.isEmpty() ? tr("Untitled") : title;
}

QString ScriptListModel::wordsText(qsizetype words)
{
    return tr("%n words", nullptr, int(words));
}

QString ScriptListModel::opening(const QString &text)
{
    // Enough characters for the words wanted, without walking a long script.
    constexpr qsizetype lookAt = 400;
    const QStringList words =
        text.left(lookAt).simplified().split(u' ', Qt::SkipEmptyParts).mid(0, openingWords);
    return words.join(u' ');
}

int ScriptListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ScriptListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const QList<Script> &scripts = store_.scripts();
    const Row &row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return displayTitle(row.title);
    case IdRole:
        return row.id;
    case WordsRole:
    case WordsTextRole: {
        const Script &s = scripts[index.row()];
        const qsizetype n = counts_.words(s);
        return role == WordsRole ? QVariant(qlonglong(n)) : QVariant(wordsText(n));
    }
    case SummaryRole:
    case Qt::AccessibleDescriptionRole: {
        const Script &s = scripts[index.row()];
        const QString start = opening(s.text);
        const QString words = wordsText(counts_.words(s));
        // The two-argument arg() fills both places in one pass, so a "%1" among the script's own
        // words stays as it is. A result reads "120 words · Good evening and".
        return start.isEmpty() ? words : tr("%1 · %2").arg(words, start);
    }
    case Qt::ToolTipRole: {
        const QString start = opening(scripts[index.row()].text);
        return start.isEmpty() ? displayTitle(row.title)
                               : displayTitle(row.title) + u'\n' + start + u'\u2026';
    }
    default:
        return {};
    }
}

QModelIndex ScriptListModel::indexOf(const QUuid &id) const
{
    for (qsizetype i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == id)
            return index(int(i));
    return {};
}

QUuid ScriptListModel::idAt(int row) const
{
    return row >= 0 && row < rows_.size() ? rows_[row].id : QUuid();
}

// A keystroke changes one script and keeps the order, so only the rows whose
// title or text changed are announced; any change of order or membership
// rebuilds the rows.
void ScriptListModel::refresh()
{
    const QList<Script> &scripts = store_.scripts();
    bool sameOrder = scripts.size() == rows_.size();
    for (qsizetype i = 0; sameOrder && i < scripts.size(); ++i)
        sameOrder = scripts[i].id == rows_[i].id;
    if (!sameOrder) {
        beginResetModel();
        rows_.clear();
        rows_.reserve(scripts.size());
        for (const Script &s : scripts)
            rows_.append(Row{s.id, s.title, s.text});
        counts_.keepOnly(scripts);
        endResetModel();
        return;
    }
    for (qsizetype i = 0; i < scripts.size(); ++i) {
        Row &row = rows_[i];
        const Script &s = scripts[i];
        // The row holds a share of the text's buffer, so an edit in the store has to move to a new
        // buffer and is noticed without comparing characters. With 50 scripts and one edited, 49
        // are skipped here and one row is announced.
        if (row.title == s.title && row.text.isSharedWith(s.text))
            continue;
        row.title = s.title;
        row.text = s.text;
        const QModelIndex at = index(int(i));
        Q_EMIT dataChanged(at, at);
    }
}
