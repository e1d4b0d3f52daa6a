/*
 * Gathers text in one string; endLine() adds no feed at a line start.
 */
#include "import/textsink.h"

void TextSink::append(QChar c)
{
    text_.append(c);
}

void TextSink::append(const QString &text)
{
    text_.append(text);
}

void TextSink::endLine()
{
    if (!atLineStart())
        text_.append(u'\n');
}
