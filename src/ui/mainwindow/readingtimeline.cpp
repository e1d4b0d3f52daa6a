/*
 * Turns a script's word count and measured height into the caption text and a words-a-minute
 * figure, keeping no state. Both rest on secondsAtSpeed(); where that gives nothing, the caption
 * leaves the time out and the figure is estimated from the line count.
 */
#include "ui/mainwindow/readingtimeline.h"

#include <cmath>

#include "core/script.h"
#include "ui/mainwindow/scriptlistmodel.h"

namespace {
// Beyond this many seconds the count no longer fits a whole number.
constexpr double maxSeconds = 9.0e15;
} // namespace

QString ReadingTimeLine::text(const Inputs &in)
{
    if (!in.hasScript)
        return {};
    const QString aloud = Script::readingTime(in.words, readAloudWordsPerMinute);
    const QString withoutSpeed = tr("%1 · %2").arg(ScriptListModel::wordsText(in.words), aloud);
    const std::optional<long long> seconds = secondsAtSpeed(in);
    if (!seconds)
        return withoutSpeed;
    // 125 seconds show as 2:05; there is no hours part, so 3700 show as 61:40.
    const long long whole = *seconds;
    return tr("%n words · about %1:%2 at this speed (%3)", nullptr, int(in.words))
        .arg(whole / 60)
        .arg(whole % 60, 2, 10, QLatin1Char('0'))
        .arg(Script::readingTime(in.words, readAloudWordsPerMinute));
}

std::optional<long long> ReadingTimeLine::secondsAtSpeed(const Inputs &in)
{
    const double h = in.contentHeight;
    const double v = in.lineHeight * in.speed / 10.0;
    // Written as negated comparisons so that NaN is turned away too.
    if (!in.hasScript || !in.steady || !(h > 0) || !(v > 0))
        return std::nullopt;
    // With height 1000, view 200, line height 18 and speed 20, 900 points at 36 a second take 25
    // seconds.
    const double distance = std::max(h - 0.5 * in.viewHeight, 0.0);
    const double seconds = std::trunc(distance / v);
    // Text that fits without scrolling has no time at the speed worth telling.
    if (!(seconds >= 1) || !(seconds < maxSeconds))
        return std::nullopt;
    return static_cast<long long>(seconds);
}

std::optional<double> ReadingTimeLine::wordsPerMinute(const Inputs &in, int lines)
{
    // The seconds are at least 1 here, so the division is sound.
    if (const std::optional<long long> seconds = secondsAtSpeed(in); seconds && in.words > 0)
        return double(in.words) * 60.0 / double(*seconds);
    return wordsPerMinute(in.speed, in.words, lines);
}

std::optional<double> ReadingTimeLine::wordsPerMinute(double speed, qsizetype words, int lines)
{
    if (!(speed > 0) || words <= 0 || lines <= 0)
        return std::nullopt;
    const double linesPerSecond = speed / 10.0;
    return linesPerSecond * 60.0 * double(words) / double(lines);
}
