#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

#include "import/importrefusal.h"

// Reads the text of a web page with an HTML5 parser, as a browser would lay it
// out without style sheets: block elements and <br> break lines, table cells
// stand on lines of their own, white space collapses outside <pre>, and scripts,
// styles, the head and comments give nothing. Nothing is ever fetched.
//
// The parser's tree costs 200–400 bytes an element, and its memory is not
// returned until the page is read: a page larger than maxBytes or with more
// elements than maxElements is refused (`why` says which) before it is parsed.
namespace HtmlReader {
// Far more markup than a page with the longest script the app takes needs.
inline constexpr qsizetype maxBytes = 32 * 1024 * 1024;
inline constexpr qsizetype maxElements = 500'000;

[[nodiscard]] std::optional<QString> read(QByteArrayView bytes, ImportRefusal *why = nullptr);
} // namespace HtmlReader
