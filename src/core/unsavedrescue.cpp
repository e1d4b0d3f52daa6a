/*
 * Saves the scripts once more at quit and, if that fails, writes a dated copy for a later start to
 * find. saveForQuit() tries the state folder, then the cache folder, and stops at the first copy
 * written. leftOver() searches the same two folders, so the copy's name has to keep matching the
 * pattern.
 */
#include "unsavedrescue.h"

#include <QDateTime>
#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>

#include "scriptstore.h"

Q_LOGGING_CATEGORY(lcRescue, "solvane.store", QtWarningMsg)

namespace UnsavedRescue {

namespace {
const QString pattern = QStringLiteral("unsaved-*.json");

QString cacheFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("Solvane"));
}
} // namespace

QString folder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path counts as unset, otherwise the folder would depend on the working directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(base).filePath(QStringLiteral("Solvane"));
}

Outcome saveForQuit(ScriptStore &store)
{
    if (store.flush())
        return {true, {}};
    const QString name =
        QStringLiteral("unsaved-%1.json")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
    for (const QString &dir : {folder(), cacheFolder()}) {
        QString path = QDir(dir).filePath(name);
        // chopped(5) drops ".json", so a second copy within the same second ends in "-2.json" and
        // the next in "-3.json".
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = QDir(dir).filePath(name.chopped(5) + QStringLiteral("-%1.json").arg(n));
        QString error;
        if (store.saveCopy(path, &error)) {
            qCWarning(lcRescue) << "scripts could not be saved; a copy was written to" << path;
            return {false, path};
        }
        qCWarning(lcRescue) << "no copy of the scripts could be written to" << path << error;
    }
    return {false, {}};
}

QString leftOver()
{
    QString newest;
    QDateTime newestTime;
    for (const QString &dir : {folder(), cacheFolder()}) {
        const QFileInfoList found = QDir(dir).entryInfoList({pattern}, QDir::Files, QDir::Time);
        // QDir::Time sorts newest first, so the first entry is the folder's newest; on equal times
        // the state folder, searched first, wins.
        if (!found.isEmpty() && (newest.isEmpty() || found.first().lastModified() > newestTime)) {
            newest = found.first().filePath();
            newestTime = found.first().lastModified();
        }
    }
    return newest;
}

} // namespace UnsavedRescue
