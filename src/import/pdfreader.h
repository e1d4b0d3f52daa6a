#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

#include "import/importrefusal.h"

// Reads the text of a PDF document with poppler: the words of each page in
// reading order, put back together into the document's paragraphs without its
// running headers, footers and page numbers (see PdfLayout). A document that
// cannot be opened, or needs a password to be opened, gives no text.
namespace PdfReader {
// `why` is set to Protected for a document that needs a password.
[[nodiscard]] std::optional<QString> read(QByteArrayView bytes, ImportRefusal *why = nullptr);
} // namespace PdfReader
