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
// How far apart two colours are to the eye, from 1 (the same) to 21 (black on
// white): the ratio of their relative luminances, each plus 0.05, as the web's
// accessibility guidelines measure legibility.
[[nodiscard]] double contrastRatio(const RgbColour &a, const RgbColour &b);
// Below this, text on a background is hard to read even in large letters.
inline constexpr double minimumReadableContrast = 3.0;
} // namespace ColourString
