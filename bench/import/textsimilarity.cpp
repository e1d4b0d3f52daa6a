/*
 * Counts the first text's words, then lets each word of the second use up one matching count, so
 * word order plays no part.
 */
#include "textsimilarity.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace TextSimilarity {

double words(const QString &a, const QString &b)
{
    static const QRegularExpression space(u"\\s+"_s);
    const QStringList wa = a.split(space, Qt::SkipEmptyParts);
    const QStringList wb = b.split(space, Qt::SkipEmptyParts);
    if (wa.isEmpty() && wb.isEmpty())
        return 1.0;
    QHash<QString, qsizetype> counts;
    for (const QString &w : wa)
        ++counts[w];
    qsizetype shared = 0;
    for (const QString &w : wb) {
        auto it = counts.find(w);
        // "a a" against "a a a" shares 2, giving 4 / 5 = 0.8.
        if (it != counts.end() && *it > 0) {
            --*it;
            ++shared;
        }
    }
    return 2.0 * double(shared) / double(wa.size() + wb.size());
}

} // namespace TextSimilarity
