/*
 * Scores two texts by splitting each into words or into tidied lines and comparing the two lists,
 * with order ignored.
 */
#include "textsimilarity.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace TextSimilarity {

namespace {

double dice(const QStringList &wa, const QStringList &wb)
{
    // Two empty lists count as equal; without this the division below would be 0 by 0.
    if (wa.isEmpty() && wb.isEmpty())
        return 1.0;
    QHash<QString, qsizetype> counts;
    for (const QString &w : wa)
        ++counts[w];
    qsizetype shared = 0;
    // Each match uses up one occurrence, so repeats count only as often as both sides have them:
    // "a a b" against "a b b" shares 2, giving 4/6.
    for (const QString &w : wb) {
        auto it = counts.find(w);
        if (it != counts.end() && *it > 0) {
            --*it;
            ++shared;
        }
    }
    return 2.0 * double(shared) / double(wa.size() + wb.size());
}

QStringList evenLines(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(u'\n')) {
        const QString even = line.simplified();
        if (!even.isEmpty())
            out << even;
    }
    return out;
}

} // namespace

double words(const QString &a, const QString &b)
{
    static const QRegularExpression space(u"\\s+"_s);
    return dice(a.split(space, Qt::SkipEmptyParts), b.split(space, Qt::SkipEmptyParts));
}

double lines(const QString &a, const QString &b)
{
    return dice(evenLines(a), evenLines(b));
}

} // namespace TextSimilarity
