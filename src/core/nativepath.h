#pragma once

#include <QByteArray>
#include <QString>

// File names on Linux are bytes, not text: a name from an old archive or another
// system may not be valid UTF-8, and Qt's own conversion loses such bytes, so the
// file can then not be opened. Here each byte that is not part of valid UTF-8 is
// kept in the string as the code unit U+DC00 plus the byte (a lone surrogate no
// real text holds) and turned back into that byte when the file is opened.
namespace NativePath {

[[nodiscard]] QString decode(const QByteArray &bytes);
[[nodiscard]] QByteArray encode(const QString &path);
// The name as people read it: each kept byte shown as U+FFFD.
[[nodiscard]] QString forDisplay(const QString &path);
// A path that went through Qt's own lossy conversion (a file dialog's answer) back
// in this form: each name holding U+FFFD is looked up among its folder's entries and
// replaced by the one entry that reads the same. A name that exists as it is, or that
// no entry or more than one entry reads as, stays as it is.
[[nodiscard]] QString recover(const QString &path);

} // namespace NativePath
