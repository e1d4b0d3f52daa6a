/*
 * A pull scanner for UTF-8 XML: each call of next() returns one token. startTag() pushes the
 * element's name on open_ and its namespace declarations on bindings_; the end of the element pops
 * both, and this stack decides whether the document is well nested. Names and attribute values are
 * slices of the input, and text is decoded when appendText() is called. A failure is permanent:
 * from then on next() returns Error.
 */
#include "import/xmlscanner.h"

#include <QByteArray>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool endsName(char c)
{
    return isSpace(c) || c == '/' || c == '>' || c == '=';
}

constexpr char32_t maxCodePoint = 0x10FFFF;

// U+00E9 takes the second branch: 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. reference() has already
// refused surrogates and values above the maximum, so the last branch needs no check.
void appendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

// "#233", "#xE9", "amp", … → the character; 0 when malformed.
char32_t reference(QByteArrayView name)
{
    if (name == "lt")
        return '<';
    if (name == "gt")
        return '>';
    if (name == "amp")
        return '&';
    if (name == "quot")
        return '"';
    if (name == "apos")
        return '\'';
    if (name.size() < 2 || name[0] != '#')
        return 0;
    const bool hex = name[1] == 'x';
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    if (digits.isEmpty() || digits.size() > 8)
        return 0;
    bool ok = false;
    const uint value = digits.toUInt(&ok, hex ? 16 : 10);
    // Zero is also the sign for malformed, so a reference to character 0 is refused along with the
    // surrogates, which are not characters of their own.
    if (!ok || value == 0 || value > maxCodePoint || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return char32_t(value);
}

} // namespace

XmlScanner::Token XmlScanner::fail()
{
    failed_ = true;
    return Token::Error;
}

void XmlScanner::skipSpace()
{
    while (pos_ < xml_.size() && isSpace(xml_[pos_]))
        ++pos_;
}

// "w:p" gives "w" and "p"; without a colon the prefix is empty, which for an element means the
// default namespace.
void XmlScanner::splitName(QByteArrayView name, QByteArrayView *prefix, QByteArrayView *local) const
{
    const qsizetype colon = name.indexOf(':');
    *prefix = colon < 0 ? QByteArrayView() : name.first(colon);
    *local = colon < 0 ? name : name.sliced(colon + 1);
}

// Searches from the newest binding back, so an inner declaration hides an outer one for the same
// prefix. An undeclared prefix gives an empty view, not an error.
QByteArrayView XmlScanner::resolve(QByteArrayView prefix) const
{
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        if (it->prefix == prefix)
            return it->uri;
    }
    return {};
}

XmlScanner::Token XmlScanner::next()
{
    if (failed_)
        return Token::Error;
    // An element closed with "/>" was reported as a start; its end follows here without reading
    // on, with the name and namespace still set by startTag().
    if (pendingEnd_) {
        pendingEnd_ = false;
        open_.pop_back();
        // A binding carries the depth of the element that declared it. When an element at depth 2
        // closes, open_ holds 1 name, so bindings of depth 2 go and those of the root stay.
        while (!bindings_.empty() && bindings_.back().depth > open_.size())
            bindings_.pop_back();
        return Token::EndElement;
    }
    for (;;) {
        if (pos_ >= xml_.size())
            return open_.empty() && sawRoot_ ? Token::End : fail();
        if (xml_[pos_] != '<') {
            qsizetype end = xml_.indexOf('<', pos_);
            if (end < 0)
                end = xml_.size();
            // The text is kept raw; appendText() decodes its references. White space around the
            // root comes out as Text too.
            text_ = xml_.sliced(pos_, end - pos_);
            textIsCData_ = false;
            pos_ = end;
            return Token::Text;
        }
        const QByteArrayView rest = xml_.sliced(pos_);
        if (rest.startsWith("<!--")) {
            const qsizetype end = xml_.indexOf("-->", pos_ + 4);
            if (end < 0)
                return fail();
            pos_ = end + 3;
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            const qsizetype start = pos_ + 9;
            const qsizetype end = xml_.indexOf("]]>", start);
            if (end < 0 || open_.empty())
                return fail();
            text_ = xml_.sliced(start, end - start);
            textIsCData_ = true;
            pos_ = end + 3;
            return Token::Text;
        }
        // Comments and CDATA also begin with "<!", so this test has to come after theirs. Without
        // a DTD no entities can be declared, so the five names in reference() are enough.
        if (rest.startsWith("<!")) // a document type declaration: refused
            return fail();
        if (rest.startsWith("<?")) {
            const qsizetype end = xml_.indexOf("?>", pos_ + 2);
            if (end < 0)
                return fail();
            pos_ = end + 2;
            continue;
        }
        if (rest.startsWith("</"))
            return endTag();
        return startTag();
    }
}

XmlScanner::Token XmlScanner::startTag()
{
    if (open_.empty() && sawRoot_)
        return fail(); // a second root
    ++pos_;
    const qsizetype nameStart = pos_;
    while (pos_ < xml_.size() && !endsName(xml_[pos_]))
        ++pos_;
    const QByteArrayView name = xml_.sliced(nameStart, pos_ - nameStart);
    if (name.isEmpty() || open_.size() >= size_t(maxDepth))
        return fail();
    attributes_.clear();
    const size_t depth = open_.size() + 1;
    bool empty = false;
    for (;;) {
        skipSpace();
        if (pos_ >= xml_.size())
            return fail();
        const char c = xml_[pos_];
        if (c == '>') {
            ++pos_;
            break;
        }
        if (c == '/') {
            if (pos_ + 1 >= xml_.size() || xml_[pos_ + 1] != '>')
                return fail();
            pos_ += 2;
            empty = true;
            break;
        }
        const qsizetype attrStart = pos_;
        while (pos_ < xml_.size() && !endsName(xml_[pos_]))
            ++pos_;
        const QByteArrayView attrName = xml_.sliced(attrStart, pos_ - attrStart);
        skipSpace();
        if (attrName.isEmpty() || pos_ >= xml_.size() || xml_[pos_] != '=')
            return fail();
        ++pos_;
        skipSpace();
        if (pos_ >= xml_.size() || (xml_[pos_] != '"' && xml_[pos_] != '\''))
            return fail();
        const char quote = xml_[pos_++];
        const qsizetype valueEnd = xml_.indexOf(quote, pos_);
        if (valueEnd < 0)
            return fail();
        const QByteArrayView value = xml_.sliced(pos_, valueEnd - pos_);
        pos_ = valueEnd + 1;
        const bool binds = attrName == "xmlns" || attrName.startsWith("xmlns:");
        if (binds && bindings_.size() >= maxBindings)
            return fail();
        // "xmlns:w" loses its first six characters and binds "w"; a plain "xmlns" binds the empty
        // prefix.
        if (binds)
            bindings_.push_back(
                {attrName.size() > 5 ? attrName.sliced(6) : QByteArrayView(), value, depth});
        Attribute attribute;
        splitName(attrName, &attribute.prefix, &attribute.localName);
        attribute.value = value;
        attributes_.push_back(attribute);
    }
    // Resolved after the whole tag is read, because the declaration of the element's own prefix
    // may be one of its attributes.
    QByteArrayView prefix;
    splitName(name, &prefix, &localName_);
    namespaceUri_ = resolve(prefix);
    open_.push_back(name);
    sawRoot_ = true;
    pendingEnd_ = empty;
    return Token::StartElement;
}

XmlScanner::Token XmlScanner::endTag()
{
    pos_ += 2;
    const qsizetype nameStart = pos_;
    while (pos_ < xml_.size() && !endsName(xml_[pos_]))
        ++pos_;
    const QByteArrayView name = xml_.sliced(nameStart, pos_ - nameStart);
    skipSpace();
    if (pos_ >= xml_.size() || xml_[pos_] != '>' || open_.empty() || open_.back() != name)
        return fail();
    ++pos_;
    QByteArrayView prefix;
    splitName(name, &prefix, &localName_);
    // The namespace has to be looked up before the bindings of this element are popped below.
    namespaceUri_ = resolve(prefix);
    attributes_.clear();
    open_.pop_back();
    while (!bindings_.empty() && bindings_.back().depth > open_.size())
        bindings_.pop_back();
    return Token::EndElement;
}

// Matches by namespace, whatever prefix the document uses, while the tag's bindings are in place.
// An empty view can mean a missing attribute or an empty value.
QByteArrayView XmlScanner::attribute(QByteArrayView namespaceUri, QByteArrayView localName) const
{
    for (const Attribute &a : attributes_) {
        // Unprefixed attributes are in no namespace.
        if (a.localName == localName && !a.prefix.isEmpty() && resolve(a.prefix) == namespaceUri)
            return a.value;
    }
    return {};
}

// On false `out` is unchanged, since the decoded bytes are added at the very end. CDATA is taken
// literally, so an ampersand in it starts no reference.
bool XmlScanner::appendText(QString &out) const
{
    if (textIsCData_ || !text_.contains('&')) {
        out.append(QString::fromUtf8(text_));
        return true;
    }
    QByteArray decoded;
    decoded.reserve(text_.size());
    qsizetype pos = 0;
    while (pos < text_.size()) {
        const qsizetype amp = text_.indexOf('&', pos);
        if (amp < 0) {
            decoded.append(text_.sliced(pos));
            break;
        }
        decoded.append(text_.sliced(pos, amp - pos));
        const qsizetype semicolon = text_.indexOf(';', amp);
        if (semicolon < 0)
            return false;
        // For "&#233;" amp is 0 and semicolon 5, so the name is the 4 bytes "#233". The result is
        // not scanned again: "&amp;lt;" gives "&lt;".
        const char32_t c = reference(text_.sliced(amp + 1, semicolon - amp - 1));
        if (c == 0)
            return false;
        appendUtf8(decoded, c);
        pos = semicolon + 1;
    }
    out.append(QString::fromUtf8(decoded));
    return true;
}
