#pragma once

#include <QHash>
#include <QString>

#include <functional>

// Slows down guessing: after a few wrong pairing codes from one network address,
// that address is turned away unheard for a while, twice as long after each
// further wrong code. A right code clears the address's record. Wrong codes from
// all addresses together are limited too, so that an attacker who owns many
// addresses (or makes the limiter forget the stalest) gains nothing by rotating.
class AttemptLimiter {
public:
    using Clock = std::function<qint64()>; // milliseconds, monotonic

    static constexpr int freeFailures = 3;
    static constexpr qint64 firstLockMs = 1000;
    static constexpr qint64 longestLockMs = 60000;
    // Addresses remembered at most; the stalest is forgotten first.
    static constexpr qsizetype maxAddresses = 1024;
    // Wrong codes per second from everyone together before everyone waits.
    static constexpr int maxFailuresPerSecond = 20;
    // A turned-away address is reported at most this often.
    static constexpr qint64 reportEveryMs = 60000;

    explicit AttemptLimiter(Clock clock = {});

    // May this address try a code now?
    [[nodiscard]] bool allowed(const QString &address) const;
    // Milliseconds until the address may try again; 0 when it may now.
    [[nodiscard]] qint64 waitMs(const QString &address) const;
    void failed(const QString &address);
    void succeeded(const QString &address);
    // True at most once per address in `reportEveryMs`: whether to log a refusal.
    [[nodiscard]] bool shouldReport(const QString &address);

private:
    struct Record {
        int failures = 0;
        qint64 lockedUntil = 0;
        qint64 lastSeen = 0;
    };
    [[nodiscard]] qint64 globalWaitMs() const;
    void forgetStalest();

    Clock clock_;
    QHash<QString, Record> records_;
    QHash<QString, qint64> lastReported_;
    qint64 windowStart_ = 0;
    int windowFailures_ = 0;
};
