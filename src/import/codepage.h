#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace CodePage {
inline constexpr int windows1252 = 1252;

// Windows-1252 with the code page's own table; nothing when the bytes hold one of
// the five values the code page leaves undefined.
[[nodiscard]] std::optional<QString> decodeWindows1252(QByteArrayView bytes);

// Windows-1252 where every byte gives a character: undefined bytes become U+FFFD.
[[nodiscard]] QString decodeWindows1252Lenient(QByteArrayView bytes);

// Decodes with a Windows code page number (1250, 1251, 932, 65001, …); bytes the
// code page cannot decode become U+FFFD. An unknown code page decodes as 1252.
[[nodiscard]] QString decode(QByteArrayView bytes, int codePage);

// Decodes with a character set named as the system's converter knows it
// ("KOI8-R", "SHIFT_JIS", …); nothing when the converter does not know the name.
[[nodiscard]] std::optional<QString> decodeNamed(QByteArrayView bytes, const QByteArray &name);
} // namespace CodePage
