#pragma once

#include <QString>
#include <QStringView>

// A word's plain form, in which words a reader says alike compare equal: no
// diacritics, no punctuation, case folded fully ("Straße" and "STRASSE" meet),
// in one canonical form.
namespace WordFolding {

// Calls f with each code point of s; an unpaired surrogate reads as U+FFFD.
template <typename F> void forEachCodePoint(QStringView s, F &&f)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, s[i + 1]));
            ++i;
        } else if (c.isSurrogate()) {
            f(char32_t(QChar::ReplacementCharacter));
        } else {
            f(char32_t(c.unicode()));
        }
    }
}

[[nodiscard]] QString plain(QStringView word);

} // namespace WordFolding
