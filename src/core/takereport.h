#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

#include "core/take.h"

// What a coach reads off a take: per word whether it was read, passed over or
// read again; the pace along the script; the words a minute and the longest pause.
class TakeReport {
public:
    // Words a minute are smoothed over this many words read in a row.
    static constexpr int paceWindow = 10;

    struct Word {
        double firstAt = -1; // when first reached, or -1
        int reads = 0;
        bool skipped = false; // passed over and never read
        [[nodiscard]] bool reread() const { return reads > 1; }
    };
    // A run of words [from, to).
    struct Span {
        qsizetype from = 0;
        qsizetype to = 0;
        friend bool operator==(const Span &, const Span &) = default;
    };

    explicit TakeReport(const Take &take);

    [[nodiscard]] const Take &take() const { return take_; }
    [[nodiscard]] const QList<Word> &words() const { return words_; }
    // Per script word, the smoothed words a minute at its last reading; NaN where
    // it was not read.
    [[nodiscard]] const QList<double> &pace() const { return pace_; }
    // The reader's own pace over the take, fitted to the time each word was
    // reached: start-up left out, pauses counted. 0 with fewer than two words.
    [[nodiscard]] double wordsPerMinute() const;
    [[nodiscard]] std::optional<Take::Pause> longestPause() const;
    [[nodiscard]] qsizetype wordsRead() const;
    [[nodiscard]] QList<Span> skipped() const;
    [[nodiscard]] QList<Span> reread() const;
    // Whether the script's text still is the one read.
    [[nodiscard]] bool matches(const QString &text) const;

    // word,index,time,skipped,reread: one row per script word (time of the first reading).
    [[nodiscard]] QByteArray csv(const QStringList &scriptWords) const;
    // The summary the command line prints.
    [[nodiscard]] QJsonObject summary() const;

private:
    [[nodiscard]] QList<Span> runs(bool (*test)(const Word &)) const;

    Take take_;
    QList<Word> words_;
    QList<double> pace_;
};
