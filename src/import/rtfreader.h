#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Reads the plain text of an RTF document with a tokenizer of our own: paragraph
// and line breaks become line feeds, table cells end lines, and destinations that
// hold no body text (font and colour tables, style sheet, document information,
// pictures, headers and footers, field instructions, list markers, footnotes,
// anything marked ignorable) are dropped.
namespace RtfReader {
// Deeper nesting than any real document has; such a file gives no text.
inline constexpr int maxGroupDepth = 1024;

[[nodiscard]] std::optional<QString> read(QByteArrayView bytes);
} // namespace RtfReader
