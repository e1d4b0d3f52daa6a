// Word matching: cutting a text into comparable words and moving
// the reading position as recognised words arrive.
#include "core/wordmatching.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

#include "core/wordfolding.h"

namespace {

// Words shorter than this must match exactly.
constexpr qsizetype minFuzzyLength = 4;
// Below this length one edit is forgiven, from it two.
constexpr qsizetype shortWord = 7;
// How many script words ahead a reader may have skipped and still be followed.
constexpr qsizetype lookAhead = 6;
// A recognised word needs more characters than this to move the position on its own.
constexpr qsizetype aloneLength = 3;
// How many script words the last word of a finished utterance may pass over
// alone; while the utterance goes on, one.
constexpr qsizetype finalReach = 2;
// Typical length of a word with its separator, to reserve room for the words of a text.
constexpr qsizetype expectedWordLength = 6;
// A confirming word needs more characters than this to vouch for a misheard one.
constexpr qsizetype confirmLength = 2;
// Two words this short ("to be", "the sea") come up all over a script, and the
// recogniser's guesses over other voices are full of them: as a pair they vouch
// for one missed script word; further on, only with the word after them.
constexpr qsizetype pairWordLength = 3;
constexpr qsizetype shortPairReach = 1;

// Nothing below U+0300 combines with its neighbour or needs a surrogate, so each
// code unit is one user-perceived character (CR LF aside, which is never in a word).
constexpr char16_t firstCombining = 0x300;
bool isSimple(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < firstCombining; });
}

// The user-perceived characters of a word, as views into it.
std::vector<QStringView> graphemes(const QString &s)
{
    std::vector<QStringView> out;
    if (isSimple(s)) {
        out.reserve(size_t(s.size()));
        for (qsizetype i = 0; i < s.size(); ++i)
            out.push_back(QStringView(s).mid(i, 1));
        return out;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            out.push_back(QStringView(s).mid(start, end - start));
        start = end;
    }
    return out;
}

qsizetype graphemeCount(const QString &s)
{
    return isSimple(s) ? s.size() : qsizetype(graphemes(s).size());
}

QStringView firstGrapheme(const QString &s)
{
    if (s.isEmpty())
        return {};
    if (isSimple(s))
        return QStringView(s).left(1);
    return graphemes(s).front();
}

// Words in one canonical form, so that canonically equivalent words compare equal code
// unit by code unit. Plain forms already are; this covers words from anywhere else.
QString canonical(const QString &s)
{
    return isSimple(s) ? s : s.normalized(QString::NormalizationForm_C);
}

bool sameStart(const QString &a, const QString &b)
{
    const QString ca = canonical(a);
    const QString cb = canonical(b);
    return firstGrapheme(ca) == firstGrapheme(cb);
}

bool isGraphemeBoundary(const QString &s, qsizetype pos)
{
    if (pos <= 0 || pos >= s.size() || isSimple(s))
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    finder.setPosition(pos);
    return finder.isAtBoundary();
}

bool isSeparator(QStringView grapheme)
{
    if (grapheme.isEmpty())
        return false;
    if (grapheme.size() == 1 && (grapheme[0] == QChar(0x2014) || grapheme[0] == QChar(0x2013)))
        return true;
    char32_t first = 0;
    bool seen = false;
    WordFolding::forEachCodePoint(grapheme, [&](char32_t cp) {
        if (!seen)
            first = cp;
        seen = true;
    });
    return QChar::isSpace(first);
}

bool isCrLf(const QString &text, qsizetype i)
{
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
}

// Calls f(start, end) for each user-perceived character of `text`, in order. Between two
// code units below U+0300 there is always a character boundary (except inside CR LF), so
// the boundary finder is only run over stretches holding other characters.
template <typename F> void forEachGrapheme(const QString &text, F &&f)
{
    const qsizetype n = text.size();
    const auto simple = [&](qsizetype k) { return text[k].unicode() < firstCombining; };
    const auto certainBoundary = [&](qsizetype k) {
        return simple(k - 1) && simple(k) && !isCrLf(text, k - 1);
    };
    qsizetype i = 0;
    while (i < n) {
        if (simple(i) && (i + 1 == n || simple(i + 1))) {
            const qsizetype length = isCrLf(text, i) ? 2 : 1;
            f(i, i + length);
            i += length;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && !certainBoundary(j))
            ++j;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + i, j - i);
        qsizetype start = 0;
        for (qsizetype b = finder.toNextBoundary(); b != -1; b = finder.toNextBoundary()) {
            if (b > start)
                f(i + start, i + b);
            start = b;
        }
        i = j;
    }
}

// The rules of `same` after the equality test, for two different words in one
// canonical form.
bool sameCanonical(const QString &a, const QString &b)
{
    const qsizetype la = graphemeCount(a);
    const qsizetype lb = graphemeCount(b);
    if (la < minFuzzyLength || lb < minFuzzyLength)
        return false;
    // A prefix counts only when it ends on a character boundary of the longer word.
    const QString &shorter = la <= lb ? a : b;
    const QString &longer = la <= lb ? b : a;
    if (longer.startsWith(shorter) && isGraphemeBoundary(longer, shorter.size()))
        return true;
    if (firstGrapheme(a) != firstGrapheme(b))
        return false;
    const int limit = std::min(la, lb) < shortWord ? 1 : 2;
    return WordMatching::distance(a, b, limit) <= limit;
}

} // namespace

QString WordMatching::plain(const QString &word)
{
    return WordFolding::plain(word);
}

WordMatching::Split WordMatching::split(const QString &text)
{
    Split out;
    out.ranges.reserve(text.size() / expectedWordLength);
    out.words.reserve(text.size() / expectedWordLength);
    qsizetype wordStart = -1;
    auto close = [&](qsizetype end) {
        if (wordStart < 0)
            return;
        QString p = WordFolding::plain(QStringView(text).mid(wordStart, end - wordStart));
        if (!p.isEmpty()) {
            out.ranges.append(TextRange{wordStart, end});
            out.words.append(std::move(p));
        }
        wordStart = -1;
    };
    forEachGrapheme(text, [&](qsizetype start, qsizetype end) {
        if (isSeparator(QStringView(text).mid(start, end - start)))
            close(start);
        else if (wordStart < 0)
            wordStart = start;
    });
    close(text.size());
    return out;
}

int WordMatching::distance(const QString &a, const QString &b, int limit)
{
    const QString ca = canonical(a);
    const QString cb = canonical(b);
    const std::vector<QStringView> ga = graphemes(ca);
    const std::vector<QStringView> gb = graphemes(cb);
    const auto la = qsizetype(ga.size());
    const auto lb = qsizetype(gb.size());
    if (std::abs(la - lb) > limit)
        return limit + 1;
    std::vector<int> row(size_t(lb) + 1);
    for (qsizetype j = 0; j <= lb; ++j)
        row[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= la; ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= lb; ++j) {
            const int above = row[size_t(j)];
            const int cost = ga[size_t(i - 1)] == gb[size_t(j - 1)] ? 0 : 1;
            row[size_t(j)] = std::min({diagonal + cost, row[size_t(j - 1)] + 1, above + 1});
            diagonal = above;
        }
    }
    return row[size_t(lb)];
}

bool WordMatching::same(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    if (isSimple(a) && isSimple(b))
        return sameCanonical(a, b);
    const QString ca = canonical(a);
    const QString cb = canonical(b);
    return ca == cb || sameCanonical(ca, cb);
}

WordMatching::Advance WordMatching::advance(qsizetype from, const QStringList &heard,
                                            const QStringList &script, bool complete)
{
    // A position is never negative; starting from 0 keeps `at` at or past `from`.
    qsizetype p = std::max(from, qsizetype(0));
    qsizetype i = 0;
    const qsizetype n = script.size();
    const qsizetype h = heard.size();
    auto finish = [&](qsizetype at, qsizetype used) { return Advance{at, at >= n ? h : used}; };
    while (i < h) {
        if (p >= n)
            break;
        if (same(heard[i], script[p])) {
            ++p;
            ++i;
            continue;
        }
        if (i == h - 1) {
            // No word follows to confirm this one. While the utterance goes on
            // it waits for the next, unless it stands for the word after next;
            // the last word of a finished utterance gets no next, and the
            // decoder has settled it, so it may pass over a misheard name too.
            const qsizetype reach = complete ? finalReach : 1;
            if (graphemeCount(heard[i]) > aloneLength) {
                for (qsizetype k = p + 1; k <= p + reach && k < n; ++k) {
                    if (canonical(heard[i]) == canonical(script[k]))
                        return finish(k + 1, h);
                }
            }
            return finish(p, h - 1);
        }
        if (p + 1 < n && same(heard[i + 1], script[p + 1]) &&
            (graphemeCount(heard[i + 1]) > confirmLength || sameStart(heard[i], script[p]))) {
            p += 2;
            i += 2;
            continue;
        }
        bool matched = false;
        const bool shortPair = graphemeCount(heard[i]) <= pairWordLength &&
                               graphemeCount(heard[i + 1]) <= pairWordLength;
        for (qsizetype k = p + 1; k <= p + lookAhead && k < n; ++k) {
            if (!same(heard[i], script[k]))
                continue;
            if (k + 1 < n) {
                if (!same(heard[i + 1], script[k + 1]))
                    continue;
                // Further than one word on, two short words need the next as
                // well; while the utterance goes on, they wait for it.
                if (shortPair && k > p + shortPairReach) {
                    if (i + 2 == h && !complete)
                        return finish(p, i);
                    if (i + 2 < h && k + 2 < n && same(heard[i + 2], script[k + 2])) {
                        p = k + 3;
                        i += 3;
                        matched = true;
                        break;
                    }
                    continue;
                }
                p = k + 2;
                i += 2;
                matched = true;
                break;
            }
            if (graphemeCount(heard[i]) > aloneLength) {
                p = k + 1;
                i += 1;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        ++i;
    }
    return finish(p, i);
}

qsizetype WordMatching::anchor(qsizetype from, const QStringList &heard, const QStringList &script)
{
    // A local alignment of the recent words with the script ahead: a word heard
    // as said scores, a misheard, missing or extra word costs a little. Whole
    // phrases misheard by the recogniser still leave enough words in order to
    // find the reader again, while one coincidental word does not.
    constexpr int match = 2;
    constexpr int miss = -1;
    // Alignments ending this close together are one place read a little differently.
    constexpr qsizetype samePlace = 2;
    const qsizetype n = script.size();
    const qsizetype begin = std::clamp(from, qsizetype(0), n);
    const qsizetype end = std::min(n, begin + anchorWindow);
    const qsizetype m = heard.size();
    const qsizetype w = end - begin;
    if (m == 0 || w == 0)
        return -1;
    struct Cell {
        int score = 0;
        int matches = 0;
    };
    std::vector<Cell> previous(std::size_t(w) + 1), current(std::size_t(w) + 1);
    // The best alignment ending in a matched word at each script word, over the
    // alignments that reach one of the newest heard words.
    std::vector<Cell> ending(static_cast<std::size_t>(w));
    for (qsizetype i = 1; i <= m; ++i) {
        current[0] = {};
        for (qsizetype j = 1; j <= w; ++j) {
            const bool said = same(heard[i - 1], script[begin + j - 1]);
            Cell best;
            const Cell &d = previous[std::size_t(j - 1)];
            if (said || d.score > 0)
                best = {d.score + (said ? match : miss), d.matches + (said ? 1 : 0)};
            for (const Cell &gap : {previous[std::size_t(j)], current[std::size_t(j - 1)]}) {
                if (gap.score + miss > best.score)
                    best = {gap.score + miss, gap.matches};
            }
            if (best.score <= 0)
                best = {};
            current[std::size_t(j)] = best;
            if (said && i >= m - anchorSlack && best.score > ending[std::size_t(j - 1)].score)
                ending[std::size_t(j - 1)] = best;
        }
        std::swap(previous, current);
    }
    qsizetype found = -1;
    for (qsizetype j = 0; j < w; ++j) {
        const Cell &c = ending[std::size_t(j)];
        // The further the jump, the more words it takes: an aside can happen to
        // contain three script words in order somewhere in the next paragraphs.
        const int needed = j < anchorNear ? anchorMatches : anchorMatches + 1;
        if (c.matches < needed || c.score < 2 * needed - 1)
            continue;
        if (found < 0 || c.score > ending[std::size_t(found)].score)
            found = j;
    }
    if (found < 0)
        return -1;
    // Another place that fits nearly as well makes the evidence too weak to jump on.
    const int best = ending[std::size_t(found)].score;
    for (qsizetype j = 0; j < w; ++j) {
        if (std::abs(j - found) > samePlace && ending[std::size_t(j)].matches >= anchorMatches &&
            ending[std::size_t(j)].score >= best - anchorMargin)
            return -1;
    }
    return begin + found + 1;
}
