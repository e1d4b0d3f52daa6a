#pragma once

#include <QImage>
#include <QString>

// A QR code as a black-on-white image, `moduleSize` pixels per module and the
// four-module quiet zone readers need around it; a null image when the text
// cannot be encoded.
namespace QrCodeImage {

[[nodiscard]] QImage make(const QString &text, int moduleSize);

} // namespace QrCodeImage
