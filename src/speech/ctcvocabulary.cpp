/*
 * Parses a token table into a letter lookup plus the blank and separator ids, then spells words
 * with it. A table that fails a check yields a default object, whose zero count marks it invalid.
 */
#include "speech/ctcvocabulary.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {
// What models name their blank (the padding token doubles as the CTC blank).
const QString blankNames[] = {QStringLiteral("<pad>"), QStringLiteral("<blank>"),
                              QStringLiteral("<blk>"), QStringLiteral("<eps>")};
const QString separatorNames[] = {QStringLiteral("|"), QStringLiteral("▁"), QStringLiteral(" ")};
// Vocabularies beyond this are not character models.
constexpr int largestVocabulary = 1024;
} // namespace

CtcVocabulary CtcVocabulary::fromJson(const QByteArray &json)
{
    // Malformed JSON becomes an empty object, which the letter check below refuses.
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    CtcVocabulary v;
    int highest = -1;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // A value that is not a whole number reads as -1, and one bad id rejects the whole table.
        const int id = it.value().toInt(-1);
        if (id < 0 || id >= largestVocabulary)
            return {};
        // Tokens skipped below, such as "<unk>", still count here.
        highest = std::max(highest, id);
        const QString &name = it.key();
        if (std::find(std::begin(blankNames), std::end(blankNames), name) != std::end(blankNames))
            v.blank_ = id;
        else if (std::find(std::begin(separatorNames), std::end(separatorNames), name) !=
                 std::end(separatorNames))
            v.separator_ = id;
        else if (name.size() == 1)
            v.letters_.insert(name[0].toLower(), id);
    }
    for (QChar c = u'a'; c <= u'z'; c = QChar(c.unicode() + 1))
        if (!v.letters_.contains(c))
            return {};
    if (v.blank_ < 0)
        return {};
    // Ids start at zero, so a highest id of 31 means 32 tokens, gaps included.
    v.count_ = highest + 1;
    return v;
}

std::vector<int> CtcVocabulary::spell(const QString &plainWord) const
{
    std::vector<int> tokens;
    for (QChar c : plainWord.toLower()) {
        // Without an apostrophe token, "don't" comes out as d, o, n, t.
        const auto it = letters_.constFind(c);
        if (it != letters_.constEnd())
            tokens.push_back(*it);
    }
    return tokens;
}
