/*
 * Picks an encoding for a page and turns its bytes into text, trying one source after another
 * until one gives a result. decode looks at the leading bytes, then asks declared for a label.
 * declared goes through the meta tags near the start, reading their attributes with
 * AttributeScanner, and decodeLabel maps the label it returns to a decoder. A label that gives no
 * text is not an error: control drops through to choices made from the bytes alone, and the last
 * of these has no failure path.
 */
#include "import/htmlcharset.h"

#include "import/codepage.h"
#include "import/plaintextdecoder.h"

#include <QList>
#include <QStringDecoder>

#include <optional>

namespace {

// Browsers look for the declaration in the first kilobyte only.
constexpr qsizetype prescanBytes = 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Walks the attributes of one tag, starting just past the tag's name. It holds a view, so the
// bytes must outlive it. Once next returns false the position stays where it is, and further calls
// return false too.
class AttributeScanner {
public:
    AttributeScanner(QByteArrayView bytes, qsizetype pos)
        : bytes_(bytes)
        , pos_(pos)
    {}

    // Reads the next attribute of the tag; false at the tag's end.
    bool next(QByteArray *name, QByteArray *value)
    {
        // A slash counts as a separator, so the one in "/>" never becomes an attribute name.
        while (pos_ < bytes_.size() && (isSpace(bytes_[pos_]) || bytes_[pos_] == '/'))
            ++pos_;
        if (pos_ >= bytes_.size() || bytes_[pos_] == '>')
            return false;
        const qsizetype nameStart = pos_;
        // A stray '=' gives an empty name, but it is consumed below, so every call that returns
        // true has moved forward.
        while (pos_ < bytes_.size() && !isSpace(bytes_[pos_]) && bytes_[pos_] != '=' &&
               bytes_[pos_] != '>' && bytes_[pos_] != '/')
            ++pos_;
        *name = bytes_.sliced(nameStart, pos_ - nameStart).toByteArray().toLower();
        // The caller passes the same buffer each time; an attribute without a value must not keep
        // the previous one's.
        value->clear();
        while (pos_ < bytes_.size() && isSpace(bytes_[pos_]))
            ++pos_;
        if (pos_ >= bytes_.size() || bytes_[pos_] != '=')
            return true;
        ++pos_;
        while (pos_ < bytes_.size() && isSpace(bytes_[pos_]))
            ++pos_;
        if (pos_ < bytes_.size() && (bytes_[pos_] == '"' || bytes_[pos_] == '\'')) {
            const char quote = bytes_[pos_++];
            const qsizetype valueStart = pos_;
            // With no closing quote the value runs to the end of the bytes.
            while (pos_ < bytes_.size() && bytes_[pos_] != quote)
                ++pos_;
            *value = bytes_.sliced(valueStart, pos_ - valueStart).toByteArray();
            if (pos_ < bytes_.size())
                ++pos_;
        } else {
            const qsizetype valueStart = pos_;
            // A slash belongs to an unquoted value: content=text/html gives "text/html".
            while (pos_ < bytes_.size() && !isSpace(bytes_[pos_]) && bytes_[pos_] != '>')
                ++pos_;
            *value = bytes_.sliced(valueStart, pos_ - valueStart).toByteArray();
        }
        return true;
    }

private:
    QByteArrayView bytes_;
    qsizetype pos_;
};

// "text/html; charset=windows-1251" → "windows-1251".
QByteArray charsetFromContent(const QByteArray &content)
{
    const QByteArray lower = content.toLower();
    const qsizetype at = lower.indexOf("charset");
    if (at < 0)
        return {};
    // sizeof counts the terminating null, hence the - 1. In the example above "charset" is found
    // at 11, so pos starts at 18, on the '=', and the name is taken from 19 up to 31.
    qsizetype pos = at + qsizetype(sizeof("charset") - 1);
    while (pos < lower.size() && isSpace(lower[pos]))
        ++pos;
    if (pos >= lower.size() || lower[pos] != '=')
        return {};
    ++pos;
    while (pos < lower.size() && (isSpace(lower[pos]) || lower[pos] == '"' || lower[pos] == '\''))
        ++pos;
    const qsizetype start = pos;
    while (pos < lower.size() && !isSpace(lower[pos]) && lower[pos] != ';' && lower[pos] != '"' &&
           lower[pos] != '\'')
        ++pos;
    return lower.sliced(start, pos - start);
}

// Expects the label in lower case, as declared returns it, since the lists are compared exactly.
// An empty result sends decode on to its next choice.
std::optional<QString> decodeLabel(QByteArrayView bytes, const QByteArray &label)
{
    static const QList<QByteArray> utf8Labels = {"utf-8", "utf8", "unicode-1-1-utf-8",
                                                 // A page cannot declare itself UTF-16
                                                 // in ASCII; browsers take UTF-8.
                                                 "utf-16", "utf-16le", "utf-16be"};
    static const QList<QByteArray> latinLabels = {
        "windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "latin1",
        "l1",           "ascii",  "us-ascii", "iso_8859-1", "cp819",     "ibm819"};
    // Malformed sequences become replacement characters, so a declared UTF-8 is final even when
    // the bytes are not valid.
    if (utf8Labels.contains(label))
        return QString::fromUtf8(bytes);
    if (latinLabels.contains(label))
        return CodePage::decodeWindows1252Lenient(bytes);
    return CodePage::decodeNamed(bytes, label.toUpper());
}

} // namespace

namespace HtmlCharset {

QByteArray declared(QByteArrayView bytes)
{
    const QByteArrayView head = bytes.first(std::min(bytes.size(), prescanBytes));
    // Used only to find the tags. Lower-casing keeps the length, so an offset found here also fits
    // head, from which the values are read in their own case.
    const QByteArray lower = head.toByteArray().toLower();
    qsizetype at = 0;
    while ((at = lower.indexOf("<meta", at)) >= 0) {
        at += qsizetype(sizeof("<meta") - 1);
        // Rejects longer names such as "metadata". The position is already past the match, so the
        // search moves on.
        if (at < lower.size() && !isSpace(lower[at]) && lower[at] != '/')
            continue;
        AttributeScanner scanner(head, at);
        QByteArray name;
        QByteArray value;
        QByteArray charset;
        QByteArray content;
        bool httpEquiv = false;
        while (scanner.next(&name, &value)) {
            if (name == "charset")
                charset = value.trimmed().toLower();
            else if (name == "content")
                content = value;
            else if (name == "http-equiv")
                httpEquiv = value.trimmed().toLower() == "content-type";
        }
        // Decided after the whole tag is read, so the order of the attributes does not matter. A
        // charset attribute wins, and content counts only beside http-equiv, so a description that
        // mentions "charset=" is ignored.
        if (charset.isEmpty() && httpEquiv)
            charset = charsetFromContent(content);
        if (!charset.isEmpty())
            return charset;
    }
    return {};
}

QString decode(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    // The mark is left in place because the decoder takes the byte order from it.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringConverter::Utf16);
        return decoder.decode(bytes);
    }
    const QByteArray label = declared(bytes);
    if (!label.isEmpty()) {
        if (auto text = decodeLabel(bytes, label))
            return *text;
    }
    if (auto text = PlainTextDecoder::decodeUtf8(bytes))
        return *text;
    return CodePage::decodeWindows1252Lenient(bytes);
}

} // namespace HtmlCharset
