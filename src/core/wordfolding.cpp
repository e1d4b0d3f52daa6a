#include "core/wordfolding.h"

#include <algorithm>

namespace {

void appendCodePoint(QString &out, char32_t cp)
{
    if (QChar::requiresSurrogates(cp)) {
        out.append(QChar(QChar::highSurrogate(cp)));
        out.append(QChar(QChar::lowSurrogate(cp)));
    } else {
        out.append(QChar(char16_t(cp)));
    }
}

constexpr char16_t asciiEnd = 0x80;
bool isAsciiOnly(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < asciiEnd; });
}

// Full case folding where it differs from the simple folding QString offers and the
// character has no canonical decomposition (those lose their marks before folding).
QStringView fullFold(char32_t cp)
{
    switch (cp) {
    case 0x00DF: // sharp s
    case 0x1E9E: // capital sharp s
        return u"ss";
    case 0x0149:
        return u"\u02BCn";
    case 0x0587:
        return u"\u0565\u0582";
    case 0x1E9A:
        return u"a\u02BE";
    case 0xFB00:
        return u"ff";
    case 0xFB01:
        return u"fi";
    case 0xFB02:
        return u"fl";
    case 0xFB03:
        return u"ffi";
    case 0xFB04:
        return u"ffl";
    case 0xFB05:
    case 0xFB06:
        return u"st";
    case 0xFB13:
        return u"\u0574\u0576";
    case 0xFB14:
        return u"\u0574\u0565";
    case 0xFB15:
        return u"\u0574\u056B";
    case 0xFB16:
        return u"\u057E\u0576";
    case 0xFB17:
        return u"\u0574\u056D";
    default:
        return {};
    }
}

bool isKeptCategory(char32_t cp)
{
    switch (QChar::category(cp)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

} // namespace

QString WordFolding::plain(QStringView word)
{
    if (isAsciiOnly(word)) {
        QString out;
        out.reserve(word.size());
        for (QChar c : word) {
            const char16_t u = c.unicode();
            if (u >= u'A' && u <= u'Z')
                out.append(QChar(u + (u'a' - u'A')));
            else if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
                out.append(c);
        }
        return out;
    }
    // Fold diacritics by decomposing and dropping the non-spacing marks, then fold case
    // fully (so 'Straße' and 'STRASSE' meet).
    const QString decomposed = word.toString().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    WordFolding::forEachCodePoint(decomposed, [&](char32_t cp) {
        if (QChar::category(cp) == QChar::Mark_NonSpacing)
            return;
        if (const QStringView full = fullFold(cp); !full.isEmpty())
            folded.append(full);
        else
            appendCodePoint(folded, cp);
    });
    const QString lower = folded.toCaseFolded().toLower();
    QString kept;
    kept.reserve(lower.size());
    WordFolding::forEachCodePoint(lower, [&](char32_t cp) {
        if (isKeptCategory(cp))
            appendCodePoint(kept, cp);
    });
    // One canonical form, so equal words compare equal code unit by code unit.
    return kept.normalized(QString::NormalizationForm_C);
}
