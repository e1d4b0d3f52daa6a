#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "take.h"

// The last takes of each script, one file per script in "takes" beside the
// scripts file ("takes/<script id>.json"), each written whole through a
// QSaveFile. A file that is missing or cannot be read counts as no takes; it
// never affects the scripts.
class TakeStore {
public:
    static constexpr qsizetype kept = 10;

    explicit TakeStore(const QString &scriptsFolder);

    [[nodiscard]] QString folder() const { return folder_; }
    [[nodiscard]] QString pathFor(const QUuid &scriptId) const;
    // Oldest first.
    [[nodiscard]] const QList<Take> &takes(const QUuid &scriptId);
    // Adds a take to its script's file, dropping the oldest beyond `kept`;
    // false when the file could not be written (the take is kept in memory).
    bool add(const Take &take);
    // Writes the takes back (a deleted script restored); false on failure.
    bool put(const QUuid &scriptId, const QList<Take> &takes);
    // Deletes a script's takes and their file.
    void remove(const QUuid &scriptId);

    [[nodiscard]] static QList<Take> read(const QString &path);

private:
    bool write(const QUuid &scriptId);

    QString folder_;
    QHash<QUuid, QList<Take>> cache_;
};
