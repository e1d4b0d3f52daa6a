#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Reads the text of a web page with an HTML5 parser, as a browser would lay it
// out without style sheets: block elements and <br> break lines, table cells
// stand on lines of their own, white space collapses outside <pre>, and scripts,
// styles, the head and comments give nothing. Nothing is ever fetched.
namespace HtmlReader {
[[nodiscard]] std::optional<QString> read(QByteArrayView bytes);
} // namespace HtmlReader
