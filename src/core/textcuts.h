#pragma once

#include <QString>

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

} // namespace TextCuts
