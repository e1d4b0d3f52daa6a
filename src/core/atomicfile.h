#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

// Whole-file writes that either replace the file with every byte of the new
// content, synced to the disk, or leave the old file exactly as it was.
//
// QSaveFile alone is not enough: on Qt 6.4 its commit() succeeds when the final
// flush of its write buffer fails (a full disk), and it ignores a failed sync,
// so a failed write could replace a good file with an empty or truncated one.
// Here the file is written unbuffered, each write is checked, and the sync is
// done and checked before the rename.
namespace AtomicFile {

enum class Access {
    Private, // 0600, whatever the umask or an older file's mode: the user's own words
    Default, // the umask's mode, or the replaced file's: a document the user saves
};

using Body = std::function<bool(QIODevice &)>;

// Writes `path` from `body`, which returns false when a write came up short.
// On failure returns false with the reason in `error` and the old file untouched.
bool write(const QString &path, const Body &body, QString *error, Access access = Access::Private);
bool write(const QString &path, const QByteArray &bytes, QString *error,
           Access access = Access::Private);

// Creates `path` and any missing parents with mode 0700; true when it exists.
bool makePrivateFolder(const QString &path);

} // namespace AtomicFile
