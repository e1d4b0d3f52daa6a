#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

#include "importrefusal.h"

// Reads the text of a PDF document with poppler, page by page in reading order;
// the pages that have text are joined with one empty line between them. A
// document that cannot be opened, or needs a password to be opened, gives no
// text.
namespace PdfReader {
// `why` is set to Protected for a document that needs a password.
[[nodiscard]] std::optional<QString> read(QByteArrayView bytes, ImportRefusal *why = nullptr);
} // namespace PdfReader
