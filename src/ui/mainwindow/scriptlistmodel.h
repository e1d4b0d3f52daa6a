#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QUuid>

#include "ui/mainwindow/wordcounts.h"

class ScriptStore;

// The store's scripts as list rows, in the store's order: the title ("Untitled"
// when empty) and, under it, "N words" with the script's first words, so that
// scripts of the same name (two imports of one file) can be told apart.
class ScriptListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, WordsRole, WordsTextRole, SummaryRole };

    explicit ScriptListModel(ScriptStore &store, WordCounts &counts, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ScriptListModel)

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QModelIndex indexOf(const QUuid &id) const;
    [[nodiscard]] QUuid idAt(int row) const;

    [[nodiscard]] static QString displayTitle(const QString &title);
    [[nodiscard]] static QString wordsText(qsizetype words);
    // The first words of a text on one line, for the row under the title.
    [[nodiscard]] static QString opening(const QString &text);
    static constexpr int openingWords = 12;

private:
    struct Row {
        QUuid id;
        QString title;
        QString text; // shared with the store's copy; only compared by identity
    };
    void refresh();

    ScriptStore &store_;
    WordCounts &counts_;
    QList<Row> rows_;
};
