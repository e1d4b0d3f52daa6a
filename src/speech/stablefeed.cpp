#include "stablefeed.h"

#include <algorithm>

namespace {
// How far a final hypothesis may have shifted the last handed-over word.
constexpr qsizetype finalShift = 2;
} // namespace

void StableFeed::expect(qsizetype delivered, const QStringList &next)
{
    expectedAt_ = delivered;
    expected_ = next;
}

qsizetype StableFeed::stablePrefix() const
{
    if (recent_.size() < stableOver)
        return 0;
    const QStringList &newest = recent_.last();
    qsizetype n = newest.size() - 1; // never the newest word
    for (const QStringList &h : recent_)
        n = std::min(n, h.size());
    qsizetype k = 0;
    const auto allAgreeAtK = [&](const QStringList &h) { return h[k] == newest[k]; };
    while (k < n && std::all_of(recent_.cbegin(), recent_.cend(), allAgreeAtK))
        ++k;
    return k;
}

bool StableFeed::fastPath(const QStringList &hypothesis)
{
    // Only when the tracker has seen everything handed over, so `expected_` is current.
    if (expectedAt_ != handed_.size() || hypothesis.size() <= handed_.size())
        return false;
    const QStringList pending = hypothesis.mid(handed_.size());
    if (pending.size() <= expected_.size() && pending == expected_.mid(0, pending.size())) {
        handed_.append(pending);
        return true;
    }
    // The reader skipped a word or two, or the decoder missed them: the newest
    // words are two or more expected words in order, further on. The decoder
    // writes such runs over a misheard word too, and takes them back at once;
    // the previous hypothesis must already have held them.
    if (recent_.size() < 2 || recent_[recent_.size() - 2] != hypothesis)
        return false;
    for (qsizetype run = std::min(pending.size(), expected_.size() - 1); run >= minimumRun; --run) {
        const QStringList newest = pending.mid(pending.size() - run);
        const qsizetype before = pending.size() - run; // words heard before the run
        for (qsizetype at = 1; at <= farthestSkip && at + run <= expected_.size(); ++at) {
            if (before <= at + 1 && newest == expected_.mid(at, run)) {
                handed_.append(pending);
                return true;
            }
        }
    }
    return false;
}

bool StableFeed::partial(const QStringList &hypothesis)
{
    recent_.append(hypothesis);
    if (recent_.size() > stableOver)
        recent_.removeFirst();
    const qsizetype before = handed_.size();
    const qsizetype stable = stablePrefix();
    if (stable > handed_.size())
        handed_.append(hypothesis.mid(handed_.size(), stable - handed_.size()));
    fastPath(hypothesis);
    return handed_.size() > before;
}

bool StableFeed::finish(const QStringList &hypothesis)
{
    const qsizetype before = handed_.size();
    const qsizetype c = handed_.size();
    qsizetype from = c;
    if (c > 0 && !(hypothesis.size() >= c && hypothesis.mid(0, c) == handed_))
        from = continuation(hypothesis);
    if (from < hypothesis.size())
        handed_.append(hypothesis.mid(from));
    recent_.clear();
    return handed_.size() > before;
}

qsizetype StableFeed::continuation(const QStringList &hypothesis) const
{
    // The final pass may have merged or split words that were already handed
    // over ("in to" → "into"): continue where the same letters end.
    const QString said = handed_.join(QString());
    QString letters;
    for (qsizetype j = 0; j < hypothesis.size() && letters.size() < said.size(); ++j) {
        letters += hypothesis[j];
        if (letters == said)
            return j + 1;
    }
    // Otherwise continue after the last handed-over word where it now stands.
    const qsizetype c = handed_.size();
    for (qsizetype shift = 0; shift <= finalShift; ++shift) {
        for (const qsizetype j : {c + shift, c - shift}) {
            if (j >= 1 && j <= hypothesis.size() && hypothesis[j - 1] == handed_.last())
                return j;
        }
    }
    return c;
}
