/*
 * Replaces a whole file by letting a callback write to QSaveFile's temporary file, which takes the
 * target's name only at commit. The steps run in order: folder, open, mode, body, flush, fsync,
 * commit; a failure on the way ends the write with a reason in the caller's string.
 */
#include "core/atomicfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {
constexpr mode_t privateFileMode = S_IRUSR | S_IWUSR;
constexpr QFile::Permissions privateFolderMode =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// `code` is errno as the caller found it right after the failure. EIO stands in for 0, as when a
// body returns false though no system call failed.
QString reason(const QSaveFile &file, int code)
{
    // A short write leaves no error on the device, only in errno.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return qt_error_string(code != 0 ? code : EIO);
}
} // namespace

bool makePrivateFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Climbs to the nearest folder that exists, collecting the rest outermost first: with only /a
    // present, /a/b/c gives /a/b, then /a/b/c. The root is its own parent, which ends the climb.
    for (QString at = absolute; !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString &folder : std::as_const(missing))
        if (!QDir().mkdir(folder, privateFolderMode) && !QFileInfo(folder).isDir())
            return false;
    return QFileInfo(absolute).isDir();
}

bool write(const QString &path, const Body &body, QString *error, Access access)
{
    QString ignored;
    QString &why = error ? *error : ignored;
    // The folder may have gone, or may not have been creatable before.
    const QString folder = QFileInfo(path).absolutePath();
    if (access == Access::Private)
        makePrivateFolder(folder);
    else
        QDir().mkpath(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
        return false;
    }
    // Set on the open temporary file before the body runs, so private text is not written under a
    // wider mode.
    if (access == Access::Private && ::fchmod(file.handle(), privateFileMode) != 0) {
        why = qt_error_string(errno);
        file.cancelWriting();
        return false;
    }
    // Cleared so that reason() cannot report a code left over from an earlier call.
    errno = 0;
    if (!body(file) || !file.flush()) {
        why = reason(file, errno);
        file.cancelWriting();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        why = qt_error_string(errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

bool write(const QString &path, const QByteArray &bytes, QString *error, Access access)
{
    // A count below the full size, -1 included, fails the body and so keeps the old file.
    return write(
        path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, error,
        access);
}

} // namespace AtomicFile
