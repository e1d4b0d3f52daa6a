#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "import/uniquefd.h"

// Turns a file into script text. Without state: the accepted file types and one
// extraction function, dispatching on the file name's extension.
namespace ScriptImport {

// Files larger than this are refused before anything is read: no script is that
// long, and reading one would only tie up memory.
inline constexpr qint64 maxFileBytes = 256LL * 1024 * 1024;

// The longest script taken, in characters (about 350,000 words): far beyond any
// real script, and small enough to lay out, count and save without a stall.
inline constexpr qsizetype maxScriptChars = 2'000'000;

enum class Problem {
    None,
    NotFound,
    NotReadable,
    Folder,
    FileTooLarge, // more than maxFileBytes
    ZipBomb,
    Protected, // needs a password
    NoText,
    TextTooLong,     // more than maxScriptChars
    TooManyElements, // a web page whose tree would take too much memory
    // The import process's own failures (see ImportProcess):
    ReaderCrashed, // it ended without an answer
    TimedOut,      // it ran past its time limit; `limit` holds the seconds
    OutOfMemory,   // it ran out of its memory; `limit` holds the bytes
    NoImporter,    // it could not be started
    Cancelled,     // the user stopped it
};

struct Outcome {
    std::optional<QString> text; // cleaned; set exactly when problem is None
    Problem problem = Problem::None;
    qint64 size = 0;  // FileTooLarge: the file's bytes; TextTooLong: the text's characters
    qint64 limit = 0; // the limit that `size` (or the count of elements) went past
};

// The most bytes a file with this extension (lower case, no dot) may have.
[[nodiscard]] qint64 maxBytesFor(const QString &extension);

// A file opened to be read, or why it cannot be: it is looked at (and refused
// when too large) before anything is read.
struct OpenedFile {
    UniqueFd fd; // valid exactly when refusal.problem is None
    QString extension;
    Outcome refusal;
};
[[nodiscard]] OpenedFile open(const QString &path);

// Reading runs the document readers, which only the import process links (the
// solvane_import library); the application asks ImportProcess instead.
// The file's text, or why there is none.
[[nodiscard]] Outcome read(const QString &path);
[[nodiscard]] Outcome read(const QByteArray &bytes, const QString &extension);
// The text of a file opened for reading, at most maxBytesFor(extension) bytes of it.
[[nodiscard]] Outcome read(int fd, const QString &extension);
// What to tell the user; for NoText the note every import has always given.
[[nodiscard]] QString problemMessage(const QString &path, const Outcome &outcome);

// Name filters for a file dialog: first one entry with every accepted pattern,
// then one entry per kind, in the order plain text, RTF, HTML, PDF, Markdown,
// Word (docx), older Word (doc), OpenDocument (odt, fodt).
[[nodiscard]] QStringList types();

// The lower-case extensions the file dialog offers ("txt", "md", "rtf", …).
[[nodiscard]] QStringList extensions();

// The file's text, cleaned; nothing when the file cannot be read, holds no text,
// or holds more than a script may.
[[nodiscard]] std::optional<QString> text(const QString &path);

// The same for bytes already read, with the extension (lower case, no dot) that
// chooses the reader; empty means plain text.
[[nodiscard]] std::optional<QString> text(const QByteArray &bytes, const QString &extension);

// Line ends to line feeds, no-break spaces to spaces, runs of blank lines to one
// blank line, white space trimmed from both ends.
[[nodiscard]] QString clean(QString text);

// What to tell the user about a file that gave no text.
[[nodiscard]] QString noTextMessage(const QString &path);

} // namespace ScriptImport
