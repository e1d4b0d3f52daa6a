#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

namespace TextCuts {

// A position where a text can be cut without touching any word or character:
// right after a plain space that stands alone as a character. The space follows
// an ASCII character other than CR (or starts the text), so nothing before joins
// it, and an ASCII character follows it, so no combining mark does. Both ends of
// the text count as cuts. Editing between two cuts changes only the words there.
[[nodiscard]] inline bool isCut(const QString &t, qsizetype i)
{
    if (i <= 0 || i >= t.size())
        return true;
    auto ascii = [](QChar c) { return c.unicode() < 0x80; };
    if (t[i - 1] != u' ' || !ascii(t[i]))
        return false;
    return i == 1 || (ascii(t[i - 2]) && t[i - 2] != u'\r');
}

// How much two texts share at their ends: `prefix` characters at the start and
// `suffix` at the end, never overlapping, so each text's changed stretch runs
// from `prefix` to its size − `suffix`.
struct SharedEnds {
    qsizetype prefix = 0;
    qsizetype suffix = 0;
};

[[nodiscard]] inline SharedEnds sharedEnds(QStringView a, QStringView b)
{
    const qsizetype shorter = std::min(a.size(), b.size());
    SharedEnds ends;
    while (ends.prefix < shorter && a[ends.prefix] == b[ends.prefix])
        ++ends.prefix;
    while (ends.suffix < shorter - ends.prefix &&
           a[a.size() - 1 - ends.suffix] == b[b.size() - 1 - ends.suffix])
        ++ends.suffix;
    return ends;
}

// The shared ends shrunk to cuts in both texts, so the stretch between them
// holds every word an edit touched, and only whole words.
[[nodiscard]] inline SharedEnds sharedEndsAtCuts(const QString &a, const QString &b)
{
    SharedEnds ends = sharedEnds(a, b);
    while (ends.prefix > 0 && !(isCut(a, ends.prefix) && isCut(b, ends.prefix)))
        --ends.prefix;
    while (ends.suffix > 0 &&
           !(isCut(a, a.size() - ends.suffix) && isCut(b, b.size() - ends.suffix)))
        --ends.suffix;
    return ends;
}

} // namespace TextCuts
