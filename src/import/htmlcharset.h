#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Decodes the bytes of a web page the way browsers choose its encoding: a
// byte-order mark first, then a charset declared in a <meta> element near the
// start, then UTF-8 when the bytes are valid UTF-8, else Windows-1252.
namespace HtmlCharset {
// The charset a <meta> element declares within the first bytes, lower case;
// empty when none.
[[nodiscard]] QByteArray declared(QByteArrayView bytes);

[[nodiscard]] QString decode(QByteArrayView bytes);
} // namespace HtmlCharset
