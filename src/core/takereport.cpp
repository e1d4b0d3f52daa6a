/*
 * Turns a finished take into per-word facts and whole-take figures. The constructor walks the
 * words in the order they were reached and fills one entry per script word, then settles the
 * skips, which depend on the finished read counts. The spans, the number of words read, the CSV
 * and the summary draw on those entries, while the overall pace and the longest pause come
 * straight from the stored take. Nothing changes after construction, so the queries can be called
 * in any order.
 */
#include "core/takereport.h"

#include <QDateTime>
#include <QJsonArray>

#include <cmath>
#include <limits>

#include "core/script.h"

TakeReport::TakeReport(const Take &take)
    : take_(take)
    , words_(take.words)
    , pace_(take.words, std::numeric_limits<double>::quiet_NaN())
{
    const QList<Take::Reach> &reached = take_.reached;
    for (qsizetype k = 0; k < reached.size(); ++k) {
        // The take's word indices must lie below its word count, since they index the list
        // directly.
        Word &w = words_[reached[k].word];
        // Only the first reading sets the time; later ones just raise the count.
        if (w.reads++ == 0)
            w.firstAt = reached[k].at;
        // Over the last words read, in the order they were read, so going back
        // to read again does not count the time before as reading.
        const qsizetype first = std::max<qsizetype>(0, k - paceWindow);
        const double span = reached[k].at - reached[first].at;
        // Below five steps the window is too short to smooth, and words that all came at one
        // moment have no span to divide by. Ten steps over 4 s give 10 * 60 / 4 = 150 words a
        // minute. A later reading of the same word overwrites its pace.
        if (k - first >= paceWindow / 2 && span > 0)
            pace_[reached[k].word] = double(k - first) * 60.0 / span;
    }
    // Runs after all reads are counted, so a word passed over and read later is not marked
    // skipped.
    for (const Take::Skip &s : take_.skips)
        for (qsizetype i = s.from; i < s.to; ++i)
            words_[i].skipped = words_[i].reads == 0;
    // The first words have no window yet: they take the first window's pace.
    const qsizetype early = std::min<qsizetype>(paceWindow / 2, reached.size() - 1);
    // With five or fewer words reached no window has filled, so NaN is copied onto NaN; with none,
    // early is -1 and the loop does not run.
    for (qsizetype k = 0; k < early; ++k)
        pace_[reached[k].word] = pace_[reached[early].word];
}

double TakeReport::wordsPerMinute() const
{
    // The slope of words read over time, fitted to every word: a burst of words
    // at the start or the end (the recogniser catching up) barely moves it, as
    // it would move a count over the time from the first word to the last.
    const QList<Take::Reach> &r = take_.reached;
    const auto n = double(r.size());
    if (r.size() < 2)
        return 0;
    // A least-squares line of time against the order of reaching, so words read again count too.
    // Times 0, 0.4 and 0.8 give means 1 and 0.4, kt 0.8, kk 2, so 0.4 s per word and 150 words a
    // minute. Two or more words keep kk above zero.
    const double meanK = (n - 1) / 2;
    double meanT = 0;
    for (const Take::Reach &x : r)
        meanT += x.at;
    meanT /= n;
    double kt = 0;
    double kk = 0;
    for (qsizetype k = 0; k < r.size(); ++k) {
        kt += (double(k) - meanK) * (r[k].at - meanT);
        kk += (double(k) - meanK) * (double(k) - meanK);
    }
    // Seconds per word; none when every word came at once.
    const double perWord = kt / kk;
    return perWord > 0 ? 60.0 / perWord : 0;
}

std::optional<Take::Pause> TakeReport::longestPause() const
{
    std::optional<Take::Pause> longest;
    // The strict comparison keeps the earliest of equally long pauses.
    for (const Take::Pause &p : take_.pauses)
        if (!longest || p.length > longest->length)
            longest = p;
    return longest;
}

qsizetype TakeReport::wordsRead() const
{
    qsizetype n = 0;
    for (const Word &w : words_)
        n += w.reads > 0;
    return n;
}

QList<TakeReport::Span> TakeReport::runs(bool (*test)(const Word &)) const
{
    QList<Span> out;
    for (qsizetype i = 0; i < words_.size(); ++i) {
        // Matches on words 3, 4 and 7 give [3, 5) and [7, 8): a word that starts where the last
        // span ends extends it.
        if (!test(words_[i]))
            continue;
        if (!out.isEmpty() && out.last().to == i)
            out.last().to = i + 1;
        else
            out.append({i, i + 1});
    }
    return out;
}

QList<TakeReport::Span> TakeReport::skipped() const
{
    return runs([](const Word &w) { return w.skipped; });
}

QList<TakeReport::Span> TakeReport::reread() const
{
    return runs([](const Word &w) { return w.reread(); });
}

bool TakeReport::matches(const QString &text) const
{
    return Take::digest(text) == take_.textDigest;
}

QByteArray TakeReport::csv(const QStringList &scriptWords) const
{
    // Quotes a field only when it holds a comma, quote or newline, doubling inner quotes: a"b
    // becomes "a""b".
    const auto quoted = [](QString field) {
        if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n'))
            return field;
        return u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    };
    QByteArray out = "word,index,time,skipped,reread\n";
    for (qsizetype i = 0; i < words_.size(); ++i) {
        const Word &w = words_[i];
        // A script shorter than the take still gets a row for each word of the take, with the word
        // left empty.
        const QString word = i < scriptWords.size() ? scriptWords[i] : QString();
        out += quoted(word).toUtf8() + ',' + QByteArray::number(i) + ',' +
               (w.firstAt >= 0 ? QByteArray::number(w.firstAt, 'f', 3) : QByteArray()) + ',' +
               (w.skipped ? "1" : "0") + ',' + (w.reread() ? "1" : "0") + '\n';
    }
    return out;
}

QJsonObject TakeReport::summary() const
{
    const auto spans = [](const QList<Span> &list) {
        QJsonArray a;
        for (const Span &s : list)
            a.append(QJsonArray{double(s.from), double(s.to)});
        return a;
    };
    // The recording time is in seconds from a reference date; the offset shifts it to the Unix
    // epoch before the change to milliseconds.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(
                               qint64((take_.recordedAt + ReferenceDate::unixOffset) * 1000.0))
                               .toUTC();
    QJsonObject o{
        {QStringLiteral("script"), take_.scriptId.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("recordedAt"), when.toString(Qt::ISODate)},
        {QStringLiteral("duration"), take_.duration},
        {QStringLiteral("complete"), take_.complete},
        {QStringLiteral("words"), double(take_.words)},
        {QStringLiteral("wordsRead"), double(wordsRead())},
        {QStringLiteral("wordsPerMinute"), std::round(wordsPerMinute() * 10) / 10},
        {QStringLiteral("skipped"), spans(skipped())},
        {QStringLiteral("reread"), spans(reread())},
        {QStringLiteral("pauses"), double(take_.pauses.size())},
    };
    // Without pauses the key is left out rather than written as zero.
    if (const std::optional<Take::Pause> p = longestPause())
        o.insert(QStringLiteral("longestPause"),
                 QJsonObject{{QStringLiteral("seconds"), p->length},
                             {QStringLiteral("beforeWord"), double(p->before)},
                             {QStringLiteral("at"), p->at}});
    return o;
}
