/*
 * Keeps takes in a cache by script id and mirrors changes to disk as one JSON array per script.
 * The first takes() for a script fills its entry from the file; later calls answer from memory.
 * add() and put() change the entry first and then have write() save the whole list, so a failed
 * save leaves memory ahead of the file.
 */
#include "takestore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcTakes, "solvane.takes", QtWarningMsg)

TakeStore::TakeStore(const QString &scriptsFolder)
    : folder_(QDir(scriptsFolder).filePath(QStringLiteral("takes")))
{}

QString TakeStore::pathFor(const QUuid &scriptId) const
{
    return QDir(folder_).filePath(scriptId.toString(QUuid::WithoutBraces).toUpper() +
                                  QStringLiteral(".json"));
}

QList<Take> TakeStore::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        qCWarning(lcTakes) << "takes file cannot be read, its takes are left out:" << path;
        return {};
    }
    QList<Take> out;
    for (const QJsonValue &v : doc.array()) {
        if (std::optional<Take> take = Take::fromJson(v.toObject()))
            out.append(std::move(*take));
        else
            qCWarning(lcTakes) << "a take that cannot be read is left out of" << path;
    }
    return out;
}

const QList<Take> &TakeStore::takes(const QUuid &scriptId)
{
    auto it = cache_.find(scriptId);
    if (it == cache_.end())
        it = cache_.insert(scriptId, read(pathFor(scriptId)));
    return *it;
}

bool TakeStore::add(const Take &take)
{
    (void)takes(take.scriptId);
    // takes() has loaded the earlier takes by now; without that call this would start an empty
    // list, and write() would replace the file with the new take alone.
    QList<Take> &list = cache_[take.scriptId];
    list.append(take);
    // The newest take is at the end, so the surplus goes from the front: with 11 takes and 10
    // kept, index 0 is dropped.
    if (list.size() > kept)
        list.remove(0, list.size() - kept);
    return write(take.scriptId);
}

bool TakeStore::put(const QUuid &scriptId, const QList<Take> &takes)
{
    cache_.insert(scriptId, takes);
    return write(scriptId);
}

bool TakeStore::write(const QUuid &scriptId)
{
    QJsonArray array;
    for (const Take &t : std::as_const(cache_[scriptId]))
        array.append(t.toJson());
    const QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Compact);
    QDir().mkpath(folder_);
    QSaveFile file(pathFor(scriptId));
    // Only commit() puts the new file in place of the old one, so a failed open or write leaves
    // the earlier takes on disk.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qCWarning(lcTakes) << "takes could not be saved to" << file.fileName() << ":"
                           << file.errorString();
        return false;
    }
    return true;
}

void TakeStore::remove(const QUuid &scriptId)
{
    cache_.remove(scriptId);
    QFile::remove(pathFor(scriptId));
}
