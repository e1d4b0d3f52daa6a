#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include "core/take.h"

// The last takes of each script, one file per script in "takes" beside the
// scripts file ("takes/<script id>.json"), each written whole and atomically,
// private to the user. A file that is missing or cannot be read counts as no
// takes and never affects the scripts; one that cannot be read, or holds a
// record that cannot, keeps its good takes and is moved aside before the next
// write replaces it, so nothing in it is lost.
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

    // The takes a file holds that can be read.
    [[nodiscard]] static QList<Take> read(const QString &path);
    // Where the last damaged file was moved, or empty.
    [[nodiscard]] QString setAsidePath() const { return setAside_; }

private:
    struct Read {
        QList<Take> takes;
        bool damaged = false; // the file holds something that could not be read
    };
    [[nodiscard]] static Read readFile(const QString &path);
    bool write(const QUuid &scriptId);
    // Moves a damaged file out of the way; false when it cannot be.
    bool setAside(const QUuid &scriptId);

    QString folder_;
    QHash<QUuid, QList<Take>> cache_;
    QSet<QUuid> damaged_;
    QString setAside_;
};
