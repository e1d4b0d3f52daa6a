#pragma once

#include <algorithm>
#include <cmath>

// The reading line: the line of the prompter where the reader's eye rests, set
// as a line counted from the top. The panel's marker and the follow target both
// take it from here, so the marker shows exactly where following keeps the next
// word's line.
namespace ReadingLine {

// Absorbs rounding noise when a box holds a whole number of lines.
inline constexpr double slack = 1e-6;

// The reading line's index from the top (0: the top line) in a box `boxHeight`
// tall with lines `lineHeight` apart: the line set (counted from 1), or the
// last whole line in the box when it holds fewer.
[[nodiscard]] inline int index(double line, double boxHeight, double lineHeight)
{
    if (!std::isfinite(line) || !(lineHeight > 0) || !std::isfinite(boxHeight))
        return 0;
    const int shown = std::max(1, int(std::floor(boxHeight / lineHeight + slack)));
    return std::clamp(int(std::lround(line)) - 1, 0, shown - 1);
}

} // namespace ReadingLine
