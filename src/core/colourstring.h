#pragma once

#include <QString>

// An sRGB colour with components in 0…1, as stored in the settings as "#RRGGBB".
struct RgbColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const RgbColour &, const RgbColour &) = default;
};

namespace ColourString {
// Reads "#RRGGBB" (and the looser forms people type); anything unreadable is black.
[[nodiscard]] RgbColour fromHex(const QString &hex);
// "#RRGGBB" in upper case; components outside 0…1 are clamped.
[[nodiscard]] QString hex(const RgbColour &colour);
} // namespace ColourString
