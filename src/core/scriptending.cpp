/*
 * Compares the last words heard with the last words of the script by sound. reached() turns both
 * sides into phone lists with sounds() and accepts the first pair that soundDistance() puts close
 * enough. All of it is stateless, so the outcome depends only on the arguments and the
 * pronunciation function passed in.
 */
#include "core/scriptending.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

constexpr double confusable = 0.5;

bool isVowel(const QString &phone)
{
    static const QSet<QString> vowels{
        QStringLiteral("AA"), QStringLiteral("AE"), QStringLiteral("AH"), QStringLiteral("AO"),
        QStringLiteral("AW"), QStringLiteral("AY"), QStringLiteral("EH"), QStringLiteral("ER"),
        QStringLiteral("EY"), QStringLiteral("IH"), QStringLiteral("IY"), QStringLiteral("OW"),
        QStringLiteral("OY"), QStringLiteral("UH"), QStringLiteral("UW")};
    return vowels.contains(phone);
}

// Consonants that differ in voicing or only in place: one group each.
int consonantGroup(const QString &phone)
{
    static const QList<QStringList> groups{
        {QStringLiteral("P"), QStringLiteral("B")},
        {QStringLiteral("T"), QStringLiteral("D")},
        {QStringLiteral("K"), QStringLiteral("G")},
        {QStringLiteral("F"), QStringLiteral("V")},
        {QStringLiteral("S"), QStringLiteral("Z")},
        {QStringLiteral("TH"), QStringLiteral("DH")},
        {QStringLiteral("SH"), QStringLiteral("ZH")},
        {QStringLiteral("CH"), QStringLiteral("JH")},
        {QStringLiteral("M"), QStringLiteral("N"), QStringLiteral("NG")},
    };
    for (qsizetype g = 0; g < groups.size(); ++g)
        if (groups[g].contains(phone))
            return int(g);
    // No group: vowels end up here, as do consonants without a listed partner.
    return -1;
}

double substitution(const QString &a, const QString &b)
{
    if (a == b)
        return 0;
    if (isVowel(a) && isVowel(b))
        return confusable;
    const int g = consonantGroup(a);
    // The check on g matters: "L" and "R" both give -1, and without it they would pass for one
    // group.
    return g >= 0 && g == consonantGroup(b) ? confusable : 1;
}

} // namespace

// Weighted edit distance that keeps a single row of the table. "D AO G" against "D AA G" differs
// in one vowel, so it costs 0.5 / 3, about 0.17.
double ScriptEnding::soundDistance(const QStringList &a, const QStringList &b)
{
    const qsizetype longer = std::max(a.size(), b.size());
    if (longer == 0)
        return 0;
    std::vector<double> row(std::size_t(b.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = double(j);
    for (qsizetype i = 0; i < a.size(); ++i) {
        double diagonal = row[0];
        row[0] = double(i + 1);
        for (qsizetype j = 0; j < b.size(); ++j) {
            // Saves the previous row's value before it is overwritten; it serves as the diagonal
            // for the next column.
            const double above = row[std::size_t(j) + 1];
            row[std::size_t(j) + 1] =
                std::min({diagonal + substitution(a[i], b[j]), above + 1, row[std::size_t(j)] + 1});
            diagonal = above;
        }
    }
    // Turning one list into the other never costs more than the longer length, which keeps the
    // result within 1.
    return row.back() / double(longer);
}

QStringList ScriptEnding::sounds(const QStringList &words, const Pronounce &pronounce)
{
    QStringList out;
    for (const QString &w : words) {
        // Without a pronunciation function every word is spelled out in letters.
        const QStringList phones = pronounce ? pronounce(w) : QStringList();
        if (!phones.isEmpty()) {
            out.append(phones);
            continue;
        }
        for (const QChar c : w)
            out.append(QString(c));
    }
    return out;
}

bool ScriptEnding::reached(qsizetype spoken, const QStringList &afterMatch,
                           const QStringList &script, const Pronounce &pronounce)
{
    const qsizetype n = script.size();
    const qsizetype left = n - spoken;
    // Nothing left to say, too much left, or nothing heard since the last match: no ending to
    // detect.
    if (left <= 0 || left > within || afterMatch.isEmpty())
        return false;
    // The script's last word must be among what was heard: some run of heard
    // words (one more than the script words it stands for, for a word split in
    // two) sounds like the final words of the script, the last one included.
    for (qsizetype tail = 1; tail <= left; ++tail) {
        const QStringList wanted = sounds(script.mid(n - tail), pronounce);
        // Heard runs of every length up to tail + 1 are tried at every position, so extra words
        // before or after the match do no harm. A three-phone word with one phone lost scores 1/3
        // and passes the 0.4 limit; with two lost it scores 2/3 and fails.
        for (qsizetype length = 1; length <= tail + 1; ++length) {
            for (qsizetype from = 0; from + length <= afterMatch.size(); ++from) {
                if (soundDistance(sounds(afterMatch.mid(from, length), pronounce), wanted) <=
                    closeEnough)
                    return true;
            }
        }
    }
    return false;
}
