#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Decodes the bytes of a plain-text file: UTF-8 first, then UTF-16, then
// Windows-1252; nothing when none of the three fits.
//
// Text never holds U+0000, so bytes with a zero are not taken as UTF-8 or 1252
// text: that keeps UTF-16 files without a byte-order mark (whose ASCII letters
// are valid UTF-8 next to zero bytes) from being read as UTF-8. For the same
// reason UTF-16 without a byte-order mark needs zero bytes, and its byte order is
// the one that puts them in the high half; otherwise an even number of 1252
// bytes would always pass as UTF-16 and come out as CJK characters.
namespace PlainTextDecoder {
[[nodiscard]] std::optional<QString> decode(QByteArrayView bytes);
[[nodiscard]] std::optional<QString> decodeUtf8(QByteArrayView bytes);
[[nodiscard]] std::optional<QString> decodeUtf16(QByteArrayView bytes);
} // namespace PlainTextDecoder
