/*
 * Keeps each script's takes in a cache backed by one JSON file per script. Adding, putting back
 * and removing all load the script's file through takes() first, which records whether it was
 * damaged. Every write then goes through setAside(), so a damaged file is moved away before new
 * contents replace it. The cache changes before the write, so a failed write leaves memory ahead
 * of the disk.
 */
#include "core/takestore.h"

#include "core/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTakes, "solvane.takes", QtWarningMsg)

TakeStore::TakeStore(const QString &scriptsFolder)
    : folder_(QDir(scriptsFolder).filePath(QStringLiteral("takes")))
{}

QString TakeStore::pathFor(const QUuid &scriptId) const
{
    return QDir(folder_).filePath(scriptId.toString(QUuid::WithoutBraces).toUpper() +
                                  QStringLiteral(".json"));
}

TakeStore::Read TakeStore::readFile(const QString &path)
{
    QFile file(path);
    // A missing file is simply no takes and not damage, unlike one that exists but cannot be
    // opened.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTakes) << "takes file cannot be opened:" << path << file.errorString();
        return {{}, true};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        qCWarning(lcTakes) << "takes file cannot be read, its takes are left out:" << path;
        return {{}, true};
    }
    Read out;
    for (const QJsonValue &v : doc.array()) {
        // One bad record marks the file damaged, but the good ones around it are still returned.
        if (std::optional<Take> take = Take::fromJson(v.toObject())) {
            out.takes.append(std::move(*take));
        } else {
            qCWarning(lcTakes) << "a take that cannot be read is left out of" << path;
            out.damaged = true;
        }
    }
    return out;
}

QList<Take> TakeStore::read(const QString &path)
{
    return readFile(path).takes;
}

// Reads the file on first use only; a script without one gets an empty list cached. The reference
// points into the cache, so do not hold it across calls that may change the cache.
const QList<Take> &TakeStore::takes(const QUuid &scriptId)
{
    auto it = cache_.find(scriptId);
    if (it == cache_.end()) {
        Read file = readFile(pathFor(scriptId));
        if (file.damaged)
            damaged_.insert(scriptId);
        it = cache_.insert(scriptId, std::move(file.takes));
    }
    return *it;
}

bool TakeStore::add(const Take &take)
{
    (void)takes(take.scriptId);
    // The load above has filled this entry; without it an empty list would start here and the
    // write would drop the takes on disk.
    QList<Take> &list = cache_[take.scriptId];
    list.append(take);
    // With ten kept, an eleventh take removes one from the front, where the oldest is.
    if (list.size() > kept)
        list.remove(0, list.size() - kept);
    return write(take.scriptId);
}

bool TakeStore::put(const QUuid &scriptId, const QList<Take> &takes)
{
    // Whatever file is there now is read first, so a damaged one is noticed and kept.
    (void)this->takes(scriptId);
    cache_.insert(scriptId, takes);
    return write(scriptId);
}

// The damaged file stays beside the others under a name that carries its
// last-modified time, where a later start does not read it as takes.
bool TakeStore::setAside(const QUuid &scriptId)
{
    if (!damaged_.contains(scriptId))
        return true;
    const QString path = pathFor(scriptId);
    const QFileInfo info(path);
    // The file has gone since it was read, so nothing is left to preserve and the mark is cleared.
    if (!info.exists()) {
        damaged_.remove(scriptId);
        return true;
    }
    const QString base =
        QStringLiteral("%1-unreadable-%2")
            .arg(info.completeBaseName(),
                 info.lastModified().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
    QString target = QDir(folder_).filePath(base + QStringLiteral(".json"));
    // Two files with the same modified second would share a name, so the second gets "-2", the
    // third "-3".
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(folder_).filePath(base + QStringLiteral("-%1.json").arg(n));
    QFile file(path);
    // On failure the damaged mark stays, so the next write tries the move again instead of
    // replacing the file.
    if (!file.rename(target)) {
        qCWarning(lcTakes) << "damaged takes file could not be moved aside, so it is not written:"
                           << path << file.errorString();
        return false;
    }
    qCWarning(lcTakes) << "damaged takes file kept as" << target;
    damaged_.remove(scriptId);
    setAside_ = target;
    return true;
}

bool TakeStore::write(const QUuid &scriptId)
{
    // Must come before the atomic write, which would replace the damaged file.
    if (!setAside(scriptId))
        return false;
    QJsonArray array;
    for (const Take &t : std::as_const(cache_[scriptId]))
        array.append(t.toJson());
    const QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Compact);
    QString error;
    if (!AtomicFile::write(pathFor(scriptId), bytes, &error)) {
        qCWarning(lcTakes) << "takes could not be saved to" << pathFor(scriptId) << ":" << error;
        return false;
    }
    return true;
}

void TakeStore::remove(const QUuid &scriptId)
{
    (void)takes(scriptId);
    // Dropping the entry makes a later takes() read from disk again.
    cache_.remove(scriptId);
    // What could not be read goes with its script only as far as aside.
    if (damaged_.contains(scriptId))
        setAside(scriptId);
    else
        QFile::remove(pathFor(scriptId));
}
