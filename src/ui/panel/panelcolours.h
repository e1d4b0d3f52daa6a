#pragma once

#include <QColor>
#include <QString>

#include "core/colourstring.h"

// Stored colour strings as drawable colours, and picked colours back as strings.
[[nodiscard]] inline QColor colourFromHex(const QString &hex)
{
    const RgbColour c = ColourString::fromHex(hex);
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue));
}

[[nodiscard]] inline QString hexFromColour(const QColor &colour)
{
    // Wide-gamut picks come as extended RGB with components outside 0…1; hex() clamps them.
    const QColor rgb = colour.isValid() ? colour.toExtendedRgb() : QColor(Qt::black);
    return ColourString::hex({rgb.redF(), rgb.greenF(), rgb.blueF()});
}
