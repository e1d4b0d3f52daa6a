/*
 * Draws text as a QR code: libqrencode works out the modules from its UTF-8 bytes, then the dark
 * ones are painted as squares on white.
 */
#include "webremote/qrcodeimage.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace QrCodeImage {

QImage make(const QString &text, int moduleSize)
{
    const QByteArray bytes = text.toUtf8();
    // Medium error correction survives a glossy screen's reflections.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    // The encoder returns null on failure, as for text too long for a code.
    if (!code || moduleSize < 1)
        return {};
    constexpr int quietZone = 4;
    const int modules = code->width;
    // 25 modules at 4 pixels each give (25 + 8) * 4 = 132 pixels a side.
    const int side = (modules + 2 * quietZone) * moduleSize;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The modules lie row by row, one byte each; at 4 pixels the first one is drawn at (16, 16),
    // inside the quiet zone.
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x)
            if (code->data[y * modules + x] & 1) // the low bit: a dark module
                p.fillRect((x + quietZone) * moduleSize, (y + quietZone) * moduleSize, moduleSize,
                           moduleSize, Qt::black);
    return image;
}

} // namespace QrCodeImage
