#pragma once

#include <QList>
#include <QStringList>

// Decides which recognised words of one utterance are handed to the word
// tracker. Partial hypotheses still rewrite earlier words, and the tracker
// consumes what it is given for good, so a word is handed over only once it has
// stayed the same over the last few hypotheses, and never while it is the newest
// word. Words exactly equal to the script words the tracker expects next may go
// at once, which is what keeps the highlight close behind the voice; so may two
// or more of them in order a word or two further on, where a reader who skipped
// a word, or whose word was misheard, goes on. At the end of the utterance
// everything left is handed over. What has been handed over is never taken back
// or changed: results only grow. The decoder also puts words in or takes them
// out before those handed over ("evening" becomes "good evening"), so each
// hypothesis is read from where the handed-over words now end in it.
class StableFeed {
public:
    // Hypotheses a word must have stayed the same over.
    static constexpr int stableOver = 4;
    // Expected words in order, further on than the next one, that go at once.
    static constexpr qsizetype minimumRun = 2;
    // How many expected words such a run may leave out.
    static constexpr qsizetype farthestSkip = 2;

    // The script words the tracker expects next, once it has matched the first
    // `delivered` handed-over words of this utterance.
    void expect(qsizetype delivered, const QStringList &next);
    // A partial hypothesis: the utterance's words so far. True when more words were handed over.
    bool partial(const QStringList &hypothesis);
    // The final hypothesis of the utterance. True when more words were handed over.
    bool finish(const QStringList &hypothesis);

    [[nodiscard]] const QStringList &handedOver() const { return handed_; }

private:
    [[nodiscard]] qsizetype stableNew() const;
    bool fastPath(const QStringList &hypothesis);
    [[nodiscard]] qsizetype pendingFrom(const QStringList &hypothesis) const;
    [[nodiscard]] qsizetype continuation(const QStringList &hypothesis) const;
    [[nodiscard]] qsizetype shifted(const QStringList &hypothesis, qsizetype words) const;

    QList<QStringList> recent_; // the last `stableOver` hypotheses, newest last
    QStringList handed_;
    qsizetype expectedAt_ = -1;
    QStringList expected_;
};
