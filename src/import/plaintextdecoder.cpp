/*
 * Turns bytes of unknown encoding into text by trying UTF-8, then UTF-16, then Windows-1252. An
 * attempt that fails returns nullopt, which passes the same bytes on to the next one. Zero bytes
 * steer the choice: they rule out UTF-8 and Windows-1252, and unmarked UTF-16 is only considered
 * when there are some.
 */
#include "import/plaintextdecoder.h"

#include "import/codepage.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

bool holdsZero(QByteArrayView bytes)
{
    return bytes.contains('\0');
}

std::optional<QString> decodeStrict(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of a state kept
    // for a next call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar(u'\0')))
        return std::nullopt;
    return text;
}

// The UTF-16 decoder passes any code units through, so pairing is checked here.
bool wellFormedUtf16(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            // Steps over the low half, which the next round would otherwise reject as unpaired.
            ++i;
        } else if (c.isLowSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            return false;
        }
    }
    return true;
}

// Without a byte-order mark, text that decodes to control characters is not text.
bool plausibleText(const QString &text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\v' && c != u'\f' &&
               c != u'\r';
    });
}

} // namespace

namespace PlainTextDecoder {

std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    if (holdsZero(bytes))
        return std::nullopt;
    return decodeStrict(bytes, QStringConverter::Utf8);
}

std::optional<QString> decodeUtf16(QByteArrayView bytes)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const bool littleMark = bytes.startsWith("\xFF\xFE");
    const bool bigMark = bytes.startsWith("\xFE\xFF");
    if (littleMark || bigMark) {
        auto text = decodeStrict(bytes, QStringConverter::Utf16); // the decoder reads the mark
        if (!text || !wellFormedUtf16(*text))
            return std::nullopt;
        return text;
    }
    qsizetype zerosEven = 0;
    qsizetype zerosOdd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0')
            ++(i % 2 == 0 ? zerosEven : zerosOdd);
    }
    // Without a mark or a zero byte nothing here tells UTF-16 from a single-byte encoding.
    if (zerosEven == 0 && zerosOdd == 0)
        return std::nullopt;
    // "Hi" as 48 00 69 00 has two zeros at odd offsets and none at even ones, so it is
    // little-endian; a tie also goes to little-endian.
    auto text = decodeStrict(bytes, zerosOdd >= zerosEven ? QStringConverter::Utf16LE
                                                          : QStringConverter::Utf16BE);
    if (!text || !wellFormedUtf16(*text) || !plausibleText(*text))
        return std::nullopt;
    return text;
}

std::optional<QString> decode(QByteArrayView bytes)
{
    // UTF-16 with a mark fails here even without zeros, as FF and FE never occur in UTF-8.
    if (auto text = decodeUtf8(bytes))
        return text;
    if (auto text = decodeUtf16(bytes))
        return text;
    if (holdsZero(bytes))
        return std::nullopt;
    return CodePage::decodeWindows1252(bytes);
}

} // namespace PlainTextDecoder
