#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

#include "import/importrefusal.h"

// Reads the body text of an OpenDocument text, zipped (.odt, content.xml and the
// list styles of styles.xml) or flat (.fodt, one XML file): one line per paragraph,
// heading and table cell, list items with their bullet or number, tabs, line
// breaks and spaces. Notes, comments, indexes (the table of contents), tracked
// deletions and the page headers and footers are left out.
namespace OdtReader {
// A part may not inflate past this; a zip bomb gives no text and says so in `why`.
inline constexpr qint64 maxInflatedBytes = 64LL * 1024 * 1024;

// Zipped or flat, told apart by the bytes. `why` is set to ZipBomb for a part that
// inflates past the limit and to Protected for a document saved with a password.
[[nodiscard]] std::optional<QString>
read(QByteArrayView bytes, qint64 inflateLimit = maxInflatedBytes, ImportRefusal *why = nullptr);

// The text of a content part (or a flat document), with the list styles of a
// styles part, both already out of the container; `styles` may be empty.
[[nodiscard]] std::optional<QString> readXml(QByteArrayView content, QByteArrayView styles = {});
} // namespace OdtReader
