/*
 * Keeps failed tries per address, plus a count in a one-second window shared by all addresses, and
 * turns both into a wait. A failure feeds both, a success drops only that address's record, and a
 * try is allowed when neither leaves a wait. Report times are kept apart and do not affect
 * waiting.
 */
#include "attemptlimiter.h"

#include <QElapsedTimer>

#include <algorithm>

AttemptLimiter::AttemptLimiter(Clock clock)
    : clock_(std::move(clock))
{
    if (!clock_) {
        // The timer starts once, in the capture's initialiser, so calls measure from construction;
        // started in the body it would read about 0 each time.
        clock_ = [timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }()] { return timer.elapsed(); };
    }
}

qint64 AttemptLimiter::globalWaitMs() const
{
    if (windowFailures_ < maxFailuresPerSecond)
        return 0;
    return std::max<qint64>(0, windowStart_ + 1000 - clock_());
}

qint64 AttemptLimiter::waitMs(const QString &address) const
{
    const qint64 global = globalWaitMs();
    const auto it = records_.constFind(address);
    if (it == records_.constEnd())
        return global;
    return std::max({global, it->lockedUntil - clock_(), qint64(0)});
}

bool AttemptLimiter::allowed(const QString &address) const
{
    return waitMs(address) == 0;
}

void AttemptLimiter::failed(const QString &address)
{
    if (!records_.contains(address) && records_.size() >= maxAddresses)
        forgetStalest();
    Record &r = records_[address];
    const qint64 now = clock_();
    if (now - windowStart_ >= 1000) {
        windowStart_ = now;
        windowFailures_ = 0;
    }
    ++windowFailures_;
    r.lastSeen = now;
    ++r.failures;
    if (r.failures > freeFailures) {
        // The fourth failure locks for 1000 ms, the fifth for 2000, the ninth for 32000; the tenth
        // would give 64000 and is cut to 60000. Capping the doublings at 16 keeps the shift from
        // overflowing as failures grow.
        const int doublings = std::min(r.failures - freeFailures - 1, 16);
        r.lockedUntil = now + std::min(longestLockMs, firstLockMs << doublings);
    }
}

void AttemptLimiter::succeeded(const QString &address)
{
    records_.remove(address);
}

void AttemptLimiter::forgetStalest()
{
    auto stalest = records_.begin();
    for (auto it = records_.begin(); it != records_.end(); ++it)
        if (it->lastSeen < stalest->lastSeen)
            stalest = it;
    if (stalest != records_.end())
        records_.erase(stalest);
}

bool AttemptLimiter::shouldReport(const QString &address)
{
    const qint64 now = clock_();
    // Forgetting every report at once now and then keeps this small under a flood.
    if (lastReported_.size() >= maxAddresses)
        lastReported_.clear();
    const auto it = lastReported_.constFind(address);
    // A refusal leaves the stored time alone, so a steady stream of calls does not postpone the
    // next report.
    if (it != lastReported_.constEnd() && now - *it < reportEveryMs)
        return false;
    lastReported_.insert(address, now);
    return true;
}
