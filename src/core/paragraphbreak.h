#pragma once

#include <QChar>

// The characters that end a paragraph, for the layout that draws the text and
// for the jumps between paragraphs alike. A carriage return followed by a line
// feed is one break.
[[nodiscard]] constexpr bool isParagraphBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}
