#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

#include "import/importrefusal.h"

// Reads the main text of a Word 97–2003 document: the OLE2 container's
// WordDocument stream, put in order by the piece table in the table stream, with
// 8-bit and UTF-16 pieces. Paragraph marks and table cell marks end lines; field
// instructions are dropped and their results kept. Older Word formats and
// encrypted documents give no text.
namespace DocReader {
// `why` is set to Protected for an encrypted document.
[[nodiscard]] std::optional<QString> read(QByteArrayView bytes, ImportRefusal *why = nullptr);
} // namespace DocReader
