/*
 * Makes a temporary folder, keeps it locked with flock for as long as the object lives, and sweeps
 * up folders that no process locks any more. The constructor and removeAbandoned() may race for a
 * new folder: both lock the folder itself, and whoever comes second finds out from the lock or
 * from the link count.
 */
#include "speech/scratchfolder.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char *const prefix = "solvane-recogniser-";
// Everything a recogniser writes into its folder.
const std::array<const char *, 2> knownFiles{"script.lm", "script.dict"};

QString folderTemplate()
{
    return QDir::tempPath() + QLatin1Char('/') + QLatin1String(prefix) + QStringLiteral("XXXXXX");
}

// Hidden and system entries are listed too, so one unexpected file of any kind keeps the folder
// from being removed. An empty folder passes.
bool onlyKnownFiles(const QString &folder)
{
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                       QDir::Hidden | QDir::System);
    for (const QString &name : entries)
        if (std::find_if(knownFiles.begin(), knownFiles.end(), [&name](const char *known) {
                return name == QLatin1String(known);
            }) == knownFiles.end())
            return false;
    return true;
}
} // namespace

ScratchFolder::ScratchFolder()
    : dir_(folderTemplate())
{
    if (!dir_.isValid())
        return;
    // Close-on-exec keeps a program started from here from inheriting the descriptor, which would
    // hold the lock after this process had ended.
    lock_ = ::open(QFile::encodeName(dir_.path()).constData(),
                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (lock_ < 0)
        return;
    // Another process may have found the folder unlocked in the moment before
    // the lock and removed it: then there is no folder to use.
    struct stat st = {};
    // This lock waits, so a sweep that got in first has finished before the link count is read.
    if (::flock(lock_, LOCK_EX) != 0 || ::fstat(lock_, &st) != 0 || st.st_nlink == 0) {
        ::close(lock_);
        lock_ = -1;
    }
}

ScratchFolder::~ScratchFolder()
{
    // The folder goes while it is still locked, so a sweep in another process leaves it alone
    // meanwhile.
    dir_.remove();
    if (lock_ >= 0)
        ::close(lock_);
}

int ScratchFolder::removeAbandoned()
{
    const QDir temp(QDir::tempPath());
    const QStringList candidates = temp.entryList({QLatin1String(prefix) + QLatin1Char('*')},
                                                  QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    int removed = 0;
    for (const QString &name : candidates) {
        const QString folder = temp.filePath(name);
        const QByteArray path = QFile::encodeName(folder);
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st = {};
        // A lock held means a recogniser still uses it; the lock is gone with its process.
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && onlyKnownFiles(folder)) {
            // The names are resolved against the open descriptor, so the files go from the folder
            // that was checked. One that is missing does no harm.
            for (const char *file : knownFiles)
                ::unlinkat(fd, file, 0);
            // rmdir refuses a folder that is not empty, so a file that appeared after the check
            // keeps it, and it is not counted.
            if (::rmdir(path.constData()) == 0)
                ++removed;
        }
        ::close(fd);
    }
    return removed;
}
