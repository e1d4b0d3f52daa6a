/*
 * Converts colours between hex text and components in 0…1, and compares two of them for
 * legibility. Reading never fails: text that does not parse becomes the number 0, which is black.
 * The contrast path goes from components through linear light to one luminance per colour.
 */
#include "core/colourstring.h"

#include <algorithm>
#include <cmath>

namespace ColourString {

namespace {
// Reads the digits as an unsigned 32-bit hexadecimal number; 0 when they are not one.
quint32 parseHex32(QStringView digits)
{
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return 0;
    quint64 value = 0;
    for (QChar c : digits) {
        int d;
        if (c >= u'0' && c <= u'9')
            d = c.unicode() - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c.unicode() - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c.unicode() - u'A' + 10;
        else
            return 0;
        value = value * 16 + quint64(d);
        // Checked after each digit, so the 64-bit value cannot overflow however long the input is;
        // leading zeros do no harm.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    return quint32(value);
}

int toByte(double component)
{
    // Written as a negation so that NaN, which fails every comparison, gives 0 like a negative
    // number.
    if (!(component >= 0))
        return 0;
    return int(std::round(std::min(component, 1.0) * 255.0)); // halves away from zero
}
} // namespace

RgbColour fromHex(const QString &hex)
{
    QStringView s(hex);
    while (!s.isEmpty() && (s.front() == u' ' || s.front() == u'\t'))
        s = s.mid(1);
    while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'\t'))
        s.chop(1);
    if (s.startsWith(u'#'))
        s = s.mid(1);
    const quint32 n = parseHex32(s);
    // Uses the low 24 bits only: of "80FF0000" the leading 80 is dropped and the result is full
    // red.
    return RgbColour{double((n >> 16) & 0xFF) / 255.0, double((n >> 8) & 0xFF) / 255.0,
                     double(n & 0xFF) / 255.0};
}

QString hex(const RgbColour &colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(toByte(colour.red), 2, 16, QLatin1Char('0'))
        .arg(toByte(colour.green), 2, 16, QLatin1Char('0'))
        .arg(toByte(colour.blue), 2, 16, QLatin1Char('0'))
        .toUpper();
}

namespace {
double linear(double component)
{
    const double c = std::clamp(component, 0.0, 1.0);
    // Undoes the sRGB transfer curve, since luminance must be summed in linear light.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const RgbColour &c)
{
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}
} // namespace

double contrastRatio(const RgbColour &a, const RgbColour &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace ColourString
