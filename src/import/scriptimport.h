#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Turns a file into script text. Without state: the accepted file types and one
// extraction function, dispatching on the file name's extension.
namespace ScriptImport {

// Files larger than this are refused before anything is read: no script is that
// long, and reading one would only tie up memory.
inline constexpr qint64 maxFileBytes = 256LL * 1024 * 1024;

// Name filters for a file dialog: first one entry with every accepted pattern,
// then one entry per kind, in the order plain text, RTF, HTML, PDF, Markdown,
// Word (docx), older Word (doc).
[[nodiscard]] QStringList types();

// The lower-case extensions the file dialog offers ("txt", "md", "rtf", …).
[[nodiscard]] QStringList extensions();

// The file's text, cleaned; nothing when the file cannot be read or holds no text.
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
