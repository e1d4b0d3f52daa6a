/*
 * Keeps a record for an address that fails and turns its count of failures into a lock time.
 * failed() writes the record, succeeded() drops it, and waitMs() and allowed() only read it.
 * Separate counters gather wrong codes and refusals until takeSummary() hands them over and starts
 * again from zero.
 */
#include "webremote/attemptlimiter.h"

#include <QElapsedTimer>

#include <algorithm>

AttemptLimiter::AttemptLimiter(Clock clock)
    : clock_(std::move(clock))
{
    if (!clock_) {
        // The timer starts once, as the lambda is made, so times count from construction.
        clock_ = [timer = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }()] { return timer.elapsed(); };
    }
}

qint64 AttemptLimiter::waitMs(const QString &address) const
{
    const auto it = records_.constFind(address);
    if (it == records_.constEnd())
        return 0;
    return std::max(it->lockedUntil - clock_(), qint64(0));
}

bool AttemptLimiter::allowed(const QString &address) const
{
    return waitMs(address) == 0;
}

void AttemptLimiter::failed(const QString &address)
{
    // Room is made only for a new address; a known one failing again evicts nobody.
    if (!records_.contains(address) && records_.size() >= maxAddresses)
        forgetStalest();
    Record &r = records_[address];
    const qint64 now = clock_();
    r.lastSeen = now;
    ++r.failures;
    if (r.failures > freeFailures) {
        // The fourth failure gives 0 doublings and a 1000 ms lock, the fifth 2000 ms, the tenth
        // 64000 ms cut to 60000. The cap of 16 keeps the shift from overflowing.
        const int doublings = std::min(r.failures - freeFailures - 1, 16);
        r.lockedUntil = now + std::min(longestLockMs, firstLockMs << doublings);
    }
    ++summary_.wrongCodes;
    count(address);
}

void AttemptLimiter::succeeded(const QString &address)
{
    records_.remove(address);
}

void AttemptLimiter::turnedAway(const QString &address)
{
    ++summary_.turnedAway;
    count(address);
}

void AttemptLimiter::count(const QString &address)
{
    if (summaryAddresses_.size() < maxAddresses)
        summaryAddresses_.insert(address);
    summary_.addresses = int(summaryAddresses_.size());
}

std::optional<AttemptLimiter::Summary> AttemptLimiter::takeSummary()
{
    if (summary_ == Summary{})
        return std::nullopt;
    const Summary taken = std::exchange(summary_, Summary{});
    summaryAddresses_.clear();
    return taken;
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
