#pragma once

#include <functional>
#include <memory>

// A repeating timer the scroll engine starts and stops. The engine makes its
// timers through a factory, as it reads time through a clock, so tests can
// fire them by hand instead of waiting for them.
class ScrollTimer {
public:
    using Timeout = std::function<void()>;
    // `precise`: the interval matters to the millisecond (the motion's ticks).
    using Factory =
        std::function<std::unique_ptr<ScrollTimer>(int intervalMs, bool precise, Timeout timeout)>;

    ScrollTimer() = default;
    virtual ~ScrollTimer() = default;
    ScrollTimer(const ScrollTimer &) = delete;
    ScrollTimer &operator=(const ScrollTimer &) = delete;

    // Restarts the interval when already running.
    virtual void start() = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;

    // Timers on Qt's event loop.
    [[nodiscard]] static Factory qtTimers();
};
