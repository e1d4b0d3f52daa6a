#include "readingtimeline.h"

#include <cmath>

#include "script.h"

namespace {
// Beyond this many seconds the count no longer fits a whole number.
constexpr double maxSeconds = 9.0e15;
} // namespace

QString ReadingTimeLine::text(const Inputs &in)
{
    if (!in.hasScript)
        return {};
    const double h = in.contentHeight;
    if (!(h > 0))
        return {};
    const double v = in.lineHeight * in.speed / 10.0;
    if (!(v > 0))
        return {};
    const double distance = std::max(h - 0.5 * in.viewHeight, 0.0);
    const double seconds = std::trunc(distance / v);
    if (!(seconds < maxSeconds))
        return {};
    const auto whole = static_cast<long long>(seconds);
    return tr("%n words · about %1:%2 at this speed (%3)", nullptr, int(in.words))
        .arg(whole / 60)
        .arg(whole % 60, 2, 10, QLatin1Char('0'))
        .arg(Script::readingTime(in.words, wordsPerMinute));
}
