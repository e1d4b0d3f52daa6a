#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

#include "import/importrefusal.h"

// Reads the body text of a Word (Office Open XML) document from the zip container's
// word/document.xml: one line per paragraph and per table cell, tabs and breaks,
// the text of hyperlinks and the results of fields (never their instructions).
namespace DocxReader {
// The document part may not inflate past this (far more markup than the longest
// script the app takes needs); a zip bomb gives no text, and says so in `why`.
inline constexpr qint64 maxInflatedBytes = 64LL * 1024 * 1024;

[[nodiscard]] std::optional<QString>
read(QByteArrayView bytes, qint64 inflateLimit = maxInflatedBytes, ImportRefusal *why = nullptr);

// The text of a document part already taken out of the container.
[[nodiscard]] std::optional<QString> readDocumentXml(QByteArrayView xml);
} // namespace DocxReader
