#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// Slows down guessing: after a few wrong pairing codes from one network address,
// that address is turned away unheard for a while, twice as long after each
// further wrong code. A right code clears the address's record. There is no limit
// on everyone together: pairing codes are 128 bits, so it would slow no guesser
// down, while it would let anyone shut out every phone. An address that has not
// failed is never turned away. What it remembers is bounded (the stalest address
// is forgotten first), and it keeps count of what happened for a summary a minute.
class AttemptLimiter {
public:
    using Clock = std::function<qint64()>; // milliseconds, monotonic

    static constexpr int freeFailures = 3;
    static constexpr qint64 firstLockMs = 1000;
    static constexpr qint64 longestLockMs = 60000;
    // Addresses remembered at most; the stalest is forgotten first.
    static constexpr qsizetype maxAddresses = 1024;

    // What happened since the last summary. Addresses are counted up to maxAddresses.
    struct Summary {
        int wrongCodes = 0;
        int turnedAway = 0;
        int addresses = 0;
        friend bool operator==(const Summary &, const Summary &) = default;
    };

    explicit AttemptLimiter(Clock clock = {});

    // May this address try a code now?
    [[nodiscard]] bool allowed(const QString &address) const;
    // Milliseconds until the address may try again; 0 when it may now.
    [[nodiscard]] qint64 waitMs(const QString &address) const;
    void failed(const QString &address);
    void succeeded(const QString &address);
    // An attempt from an address that was not allowed was turned away unheard.
    void turnedAway(const QString &address);
    // The counts since the last call, or nothing when nothing happened.
    [[nodiscard]] std::optional<Summary> takeSummary();

private:
    struct Record {
        int failures = 0;
        qint64 lockedUntil = 0;
        qint64 lastSeen = 0;
    };
    void forgetStalest();
    void count(const QString &address);

    Clock clock_;
    QHash<QString, Record> records_;
    Summary summary_;
    QSet<QString> summaryAddresses_;
};
