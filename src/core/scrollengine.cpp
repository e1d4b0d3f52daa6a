/*
 * Moves the text by measured time while playing, either at a steady speed or towards a followed
 * position. Playing begins at once or after a countdown, and each tick passes the seconds since
 * the last one to the step that changes the offset. Pausing cancels both countdown and motion, and
 * steady motion pauses itself at the end offset. The setters signal only real changes, so repeated
 * writes stay silent.
 */
#include "core/scrollengine.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
double steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

class QtScrollTimer final : public ScrollTimer {
public:
    QtScrollTimer(int intervalMs, bool precise, Timeout timeout)
    {
        timer_.setInterval(intervalMs);
        if (precise)
            timer_.setTimerType(Qt::PreciseTimer);
        // The timeout may capture the engine: the connection dies with timer_, which the engine
        // owns through its ScrollTimer.
        QObject::connect(&timer_, &QTimer::timeout, std::move(timeout));
    }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    [[nodiscard]] bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};
} // namespace

ScrollTimer::Factory ScrollTimer::qtTimers()
{
    return [](int intervalMs, bool precise, Timeout timeout) -> std::unique_ptr<ScrollTimer> {
        return std::make_unique<QtScrollTimer>(intervalMs, precise, std::move(timeout));
    };
}

ScrollEngine::ScrollEngine(QObject *parent)
    : ScrollEngine(steadySeconds, ScrollTimer::qtTimers(), parent)
{}

// clock_ must stay declared before last_, because last_ is initialised by calling it.
ScrollEngine::ScrollEngine(Clock clock, ScrollTimer::Factory timers, QObject *parent)
    : QObject(parent)
    , clock_(std::move(clock))
    , last_(clock_())
    // Qt timers count whole milliseconds; motion uses the measured elapsed time,
    // so a 16 ms precise timer gives 60 steps a second without drift.
    , tickTimer_(timers(int(tickInterval * 1000), true, [this] { onTick(); }))
    , countTimer_(timers(int(countdownInterval * 1000), false, [this] { onCountdown(); }))
{}

ScrollEngine::~ScrollEngine() = default;

void ScrollEngine::setOffset(double offset)
{
    if (offset_ == offset)
        return;
    offset_ = offset;
    Q_EMIT offsetChanged();
}

void ScrollEngine::setFinished(bool finished)
{
    if (finished_ == finished)
        return;
    finished_ = finished;
    Q_EMIT finishedChanged();
}

void ScrollEngine::setPlaying(bool playing)
{
    if (playing_ == playing)
        return;
    playing_ = playing;
    Q_EMIT playingChanged();
}

void ScrollEngine::setCountdown(qint64 countdown)
{
    if (countdown_ == countdown)
        return;
    countdown_ = countdown;
    Q_EMIT countdownChanged();
}

double ScrollEngine::endOffset() const
{
    const double raw = contentHeight_ - 0.5 * viewHeight_;
    return raw < 0 ? 0 : raw;
}

double ScrollEngine::progress() const
{
    // With a height of 1000 and a view of 400 the end is 800, so an offset of 200 gives 0.25. Text
    // no taller than half the view gives 0, which also avoids dividing by zero.
    if (contentHeight_ > 0.5 * viewHeight_)
        return std::min(offset_ / (contentHeight_ - 0.5 * viewHeight_), 1.0);
    return 0;
}

void ScrollEngine::toggle(qint64 countdownFrom)
{
    if (playing_ || countdown_ > 0) {
        pause();
        return;
    }
    play(countdownFrom);
}

void ScrollEngine::play(qint64 countdownFrom)
{
    if (playing_ || countdown_ != 0)
        return;
    const double end = endOffset();
    // Playing again from the end starts at the top. An end of 0, as before any measuring, leaves
    // the offset alone.
    if (end > 0 && offset_ >= end)
        setOffset(0);
    setFinished(false);
    if (countdownFrom < 1) {
        begin();
        return;
    }
    setCountdown(countdownFrom);
    countTimer_->start();
}

void ScrollEngine::onCountdown()
{
    // From 3, the count shows 3 at once, then 2 and 1, and motion begins on the third timeout.
    setCountdown(countdown_ - 1);
    if (countdown_ <= 0) {
        countTimer_->stop();
        setCountdown(0);
        begin();
    }
}

void ScrollEngine::begin()
{
    setPlaying(true);
    // Without this, the first tick would count the whole time spent paused.
    last_ = clock_();
    stats_ = {};
    tickTimer_->start();
}

void ScrollEngine::onTick()
{
    const double now = clock_();
    const double dt = now - last_;
    ++stats_.ticks;
    stats_.totalGap += dt;
    stats_.maxGap = std::max(stats_.maxGap, dt);
    tick(dt);
    last_ = now; // also when the gate held the text, so nothing banks up
}

void ScrollEngine::pause()
{
    countTimer_->stop();
    setCountdown(0);
    tickTimer_->stop();
    setPlaying(false);
}

void ScrollEngine::tick(double dt)
{
    if (!playing_)
        return;
    const std::optional<double> target = followTarget();
    const double end = endOffset();
    if (!target) {
        if (!gate())
            return;
        const double v = speed();
        // After a stall of 2 seconds at speed 30 the text moves 7.5 points, not 60.
        const double t = dt <= 0 ? 0 : std::min(dt, maxSteadyStep);
        const double step = t * v;
        // A speed that is not a number must not turn the offset into one.
        setOffset(std::min(offset_ + (std::isfinite(step) ? step : 0.0), end));
        if (offset_ >= end) {
            // Paused first, so whoever hears finishedChanged already sees playing as false.
            pause();
            setFinished(true);
        }
        return;
    }
    // std::clamp would let NaN through, so it becomes 0 first; infinities end up at the limits.
    double goal = std::isnan(*target) ? 0 : *target;
    goal = std::clamp(goal, 0.0, end);
    // At 1/60 s, k is about 0.083, so 120 points away moves about 10. From 0.2 s on, k is 1 and
    // lands on the goal without overshooting.
    const double k = dt <= 0 ? 0 : std::min(followRate * dt, 1.0);
    setOffset(offset_ + k * (goal - offset_));
}

void ScrollEngine::nudge(double delta)
{
    double next = offset_ + (std::isfinite(delta) ? delta : 0.0);
    if (next < 0)
        next = 0;
    const double end = endOffset();
    if (next > end)
        next = end;
    setOffset(next);
    // Moving back from the end withdraws the finished state; playing is left as it was.
    if (offset_ < end)
        setFinished(false);
}

void ScrollEngine::setContentHeight(double height)
{
    if (contentHeight_ == height)
        return;
    contentHeight_ = height;
    Q_EMIT contentHeightChanged();
}

void ScrollEngine::setViewHeight(double height)
{
    if (viewHeight_ == height)
        return;
    viewHeight_ = height;
    Q_EMIT viewHeightChanged();
}
