/*
 * Turns bytes in a given character set into a QString. Windows-1252 goes through a built-in table,
 * UTF-8 through Qt, and other sets through iconv, whose UTF-8 output Qt then decodes. The table
 * also stands in when iconv does not know a code page number, whereas an unknown name is reported
 * to the caller.
 */
#include "import/codepage.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <memory>

namespace {

constexpr char16_t undefined = 0xFFFD;
constexpr unsigned char firstHighByte = 0x80;
constexpr unsigned char lastHighByte = 0x9F;

// Windows-1252 differs from Latin-1 only in 0x80–0x9F.
constexpr std::array<char16_t, 32> highTable = {
    0x20AC,    undefined, 0x201A, 0x0192, 0x201E, 0x2026,    0x2020, 0x2021,
    0x02C6,    0x2030,    0x0160, 0x2039, 0x0152, undefined, 0x017D, undefined,
    undefined, 0x2018,    0x2019, 0x201C, 0x201D, 0x2022,    0x2013, 0x2014,
    0x02DC,    0x2122,    0x0161, 0x203A, 0x0153, undefined, 0x017E, 0x0178};

// Sets the flag but never clears it, so the caller starts it at false. Decoding goes on past an
// undefined byte, and each input byte gives exactly one UTF-16 unit.
QString decode1252(QByteArrayView bytes, bool *sawUndefined)
{
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        char16_t c = u;
        if (u >= firstHighByte && u <= lastHighByte) {
            // 0x80 takes entry 0, U+20AC; 0x81 takes entry 1, which is undefined.
            c = highTable[u - firstHighByte];
            if (c == undefined)
                *sawUndefined = true;
        }
        *dst++ = c;
    }
    return out;
}

// Owns one iconv conversion descriptor.
class Iconv {
public:
    explicit Iconv(const char *from)
        : cd_(iconv_open("UTF-8", from))
    {}
    ~Iconv()
    {
        if (valid())
            iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    // iconv_open() reports failure as -1 cast to the descriptor type, not as null.
    [[nodiscard]] bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts everything; a byte that cannot be converted becomes U+FFFD.
    QString convert(QByteArrayView bytes)
    {
        constexpr size_t maxChunk = 64 * 1024;
        // Only a guess at the room needed, since a full buffer just means another round. Ten bytes
        // get 10 * 4 + 16 = 56; from 16380 bytes on, the 64 KiB cap holds.
        constexpr size_t maxUtf8PerByte = 4;
        // Short runs are common; a large buffer for each would cost more than the work.
        const size_t chunk = std::min(maxChunk, size_t(bytes.size()) * maxUtf8PerByte + 16);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr); // a fresh start
        QByteArray utf8;
        QByteArray buffer(chunk, Qt::Uninitialized);
        auto *in = const_cast<char *>(bytes.data());
        size_t inLeft = static_cast<size_t>(bytes.size());
        while (inLeft > 0) {
            char *out = buffer.data();
            size_t outLeft = chunk;
            const size_t rc = iconv(cd_, &in, &inLeft, &out, &outLeft);
            utf8.append(buffer.constData(), static_cast<qsizetype>(chunk - outLeft));
            // After E2BIG the next round goes on where iconv stopped, as it has already advanced
            // `in`. Any other error costs one input byte, which guarantees that the loop ends, and
            // the reset lets the next byte start a new character.
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                utf8.append("\xEF\xBF\xBD"); // U+FFFD
                ++in;
                --inLeft;
                iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return QString::fromUtf8(utf8);
    }

private:
    iconv_t cd_;
};

QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case 10000:
        return "MACINTOSH";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 28591:
        return "ISO-8859-1";
    default:
        return "CP" + QByteArray::number(codePage);
    }
}

} // namespace

namespace CodePage {

std::optional<QString> decodeWindows1252(QByteArrayView bytes)
{
    bool sawUndefined = false;
    QString out = decode1252(bytes, &sawUndefined);
    if (sawUndefined)
        return std::nullopt;
    return out;
}

QString decodeWindows1252Lenient(QByteArrayView bytes)
{
    bool sawUndefined = false;
    return decode1252(bytes, &sawUndefined);
}

QString decode(QByteArrayView bytes, int codePage)
{
    constexpr int utf8CodePage = 65001;
    if (codePage == windows1252)
        return decodeWindows1252Lenient(bytes);
    if (codePage == utf8CodePage)
        return QString::fromUtf8(bytes);
    // Readers decode many short runs in the same code page: keep its converter.
    thread_local int cachedPage = 0;
    // A descriptor carries conversion state, so each thread keeps its own.
    thread_local std::unique_ptr<Iconv> cached;
    if (codePage != cachedPage) {
        cached = std::make_unique<Iconv>(iconvName(codePage).constData());
        cachedPage = codePage;
    }
    // A converter that failed to open stays cached too, so further runs in that page come straight
    // here without another iconv_open().
    if (!cached->valid())
        return decodeWindows1252Lenient(bytes);
    return cached->convert(bytes);
}

std::optional<QString> decodeNamed(QByteArrayView bytes, const QByteArray &name)
{
    Iconv converter(name.constData());
    if (!converter.valid())
        return std::nullopt;
    return converter.convert(bytes);
}

} // namespace CodePage
