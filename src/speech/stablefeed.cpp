#include "speech/stablefeed.h"

#include <algorithm>
#include <array>

namespace {
// How far a hypothesis may have shifted the last handed-over words.
constexpr qsizetype farthestShift = 2;
// How many of the last handed-over words a partial hypothesis is aligned on.
constexpr qsizetype alignedWords = 2;
} // namespace

void StableFeed::expect(qsizetype delivered, const QStringList &next)
{
    expectedAt_ = delivered;
    expected_ = next;
}

// How many words after those handed over the last few hypotheses agree on,
// each read from where the handed-over words end in it.
qsizetype StableFeed::stableNew() const
{
    if (recent_.size() < stableOver)
        return 0;
    const QStringList &newest = recent_.last();
    const qsizetype from = pendingFrom(newest);
    qsizetype n = newest.size() - 1 - from; // never the newest word
    std::array<qsizetype, stableOver> starts{};
    for (qsizetype i = 0; i < stableOver; ++i) {
        starts[std::size_t(i)] = pendingFrom(recent_[i]);
        n = std::min(n, recent_[i].size() - starts[std::size_t(i)]);
    }
    qsizetype k = 0;
    const auto agreeAt = [&](qsizetype at) {
        for (qsizetype i = 0; i < stableOver; ++i)
            if (recent_[i][starts[std::size_t(i)] + at] != newest[from + at])
                return false;
        return true;
    };
    while (k < n && agreeAt(k))
        ++k;
    return k;
}

bool StableFeed::fastPath(const QStringList &hypothesis)
{
    // Only when the tracker has seen everything handed over, so `expected_` is current.
    const qsizetype from = pendingFrom(hypothesis);
    if (expectedAt_ != handed_.size() || hypothesis.size() <= from)
        return false;
    const QStringList pending = hypothesis.mid(from);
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
    if (const qsizetype stable = stableNew(); stable > 0)
        handed_.append(hypothesis.mid(pendingFrom(hypothesis), stable));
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
    return shifted(hypothesis, 1);
}

qsizetype StableFeed::pendingFrom(const QStringList &hypothesis) const
{
    const qsizetype c = handed_.size();
    if (hypothesis.size() >= c && std::equal(handed_.cbegin(), handed_.cend(), hypothesis.cbegin()))
        return c;
    // Two words, so that a common word a little off ("the") is not taken for them.
    return shifted(hypothesis, std::min(c, alignedWords));
}

// Where the last `words` handed-over words end in `hypothesis`, nearest to
// where they were first; where they were when they cannot be found.
qsizetype StableFeed::shifted(const QStringList &hypothesis, qsizetype words) const
{
    const qsizetype c = handed_.size();
    if (words <= 0)
        return c;
    const QStringList last = handed_.mid(c - words);
    for (qsizetype shift = 0; shift <= farthestShift; ++shift) {
        for (const qsizetype j : {c + shift, c - shift}) {
            if (j >= words && j <= hypothesis.size() && hypothesis.mid(j - words, words) == last)
                return j;
        }
    }
    return c;
}
