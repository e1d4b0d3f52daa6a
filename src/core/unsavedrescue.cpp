/*
 * Makes a last attempt to keep the scripts when the normal save fails at quit, and finds such a
 * copy again later. saveForQuit() flushes the store first and, only if that fails, walks places()
 * in order until one folder takes a copy. leftOver() walks the same list, so a folder added there
 * is both written and searched. The per-user folders in shared directories must first pass an
 * ownership and permission check.
 */
#include "core/unsavedrescue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <unistd.h>

#include "core/scriptstore.h"

Q_LOGGING_CATEGORY(lcRescue, "solvane.store", QtWarningMsg)

namespace UnsavedRescue {

namespace {
const QString pattern = QStringLiteral("unsaved-*.json");
const QString memoryFolder = QStringLiteral("/dev/shm");

QString cacheFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("Solvane"));
}

// Empty when the session has no runtime folder.
QString runtimeFolder()
{
    const QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        return {};
    return QDir(base).filePath(QStringLiteral("Solvane"));
}

QStringList sharedFolders()
{
    QStringList out{sharedTempFolder(QDir::tempPath())};
    const QString memory = sharedTempFolder(memoryFolder);
    if (QFileInfo(memoryFolder).isDir() && !out.contains(memory))
        out.append(memory);
    return out;
}

bool isOwnPrivateFolder(const QString &folder)
{
    const QFileInfo info(folder);
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // isDir() follows links, so the link test has to come with it: even a link to a private folder
    // of the same user is refused. Mode 0700 passes, 0750 does not.
    return !info.isSymLink() && info.isDir() && info.ownerId() == ::getuid() &&
           (info.permissions() & others) == 0;
}

QString freeName(const QString &dir)
{
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString path = QDir(dir).filePath(QStringLiteral("unsaved-%1.json").arg(stamp));
    // The stamp has whole seconds, so a second copy within the same second gets -2 and a third -3
    // instead of taking a name already in use.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(dir).filePath(QStringLiteral("unsaved-%1-%2.json").arg(stamp).arg(n));
    return path;
}
} // namespace

QString folder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(base).filePath(QStringLiteral("Solvane"));
}

QString sharedTempFolder(const QString &base)
{
    return QDir(base).filePath(QStringLiteral("solvane-%1").arg(::getuid()));
}

bool claimSharedFolder(const QString &folder)
{
    // The result of mkdir is ignored because it also fails when the folder is already there from
    // an earlier run; the check below decides in both cases.
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return isOwnPrivateFolder(folder);
}

QStringList places()
{
    QStringList out{folder(), cacheFolder()};
    if (const QString runtime = runtimeFolder(); !runtime.isEmpty())
        out.append(runtime);
    out.append(sharedFolders());
    out.removeDuplicates();
    return out;
}

Outcome saveForQuit(ScriptStore &store)
{
    if (store.flush())
        return {true, {}};
    const QStringList shared = sharedFolders();
    for (const QString &dir : places()) {
        // places() takes these paths from sharedFolders() too, so comparing strings is enough to
        // tell which ones need claiming.
        if (shared.contains(dir) && !claimSharedFolder(dir)) {
            qCWarning(lcRescue) << "not a private folder of this user, left alone:" << dir;
            continue;
        }
        const QString path = freeName(dir);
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
    const QStringList shared = sharedFolders();
    QString newest;
    QDateTime newestTime;
    for (const QString &dir : places()) {
        if (shared.contains(dir) && !isOwnPrivateFolder(dir))
            continue;
        // Sorted by time with the newest first, so one entry per folder is enough. On equal times
        // the earlier place wins, as the comparison is strict.
        const QFileInfoList found = QDir(dir).entryInfoList({pattern}, QDir::Files, QDir::Time);
        if (!found.isEmpty() && (newest.isEmpty() || found.first().lastModified() > newestTime)) {
            newest = found.first().filePath();
            newestTime = found.first().lastModified();
        }
    }
    return newest;
}

bool lostOnRestart(const QString &path)
{
    const QString runtime = runtimeFolder();
    // The added slash keeps a sibling such as Solvane2 from matching the folder Solvane.
    if (!runtime.isEmpty() && path.startsWith(runtime + u'/'))
        return true;
    for (const QString &dir : sharedFolders())
        if (path.startsWith(dir + u'/'))
            return true;
    return false;
}

} // namespace UnsavedRescue
