/*
 * Splits received bytes into a request line and headers, strictly, and answers questions about the
 * result. parse() keeps no state between calls: on Incomplete the caller collects more bytes and
 * passes the whole lot again from the start. The lookups compare names byte for byte, which works
 * because parse() stores them in lower case.
 */
#include "webremote/httprequesthead.h"

namespace {
bool isTokenChar(char c)
{
    if (c >= 'a' && c <= 'z')
        return true;
    if (c >= 'A' && c <= 'Z')
        return true;
    if (c >= '0' && c <= '9')
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView s)
{
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (!isTokenChar(c))
            return false;
    return true;
}

bool hasControlChars(QByteArrayView s)
{
    // The cast matters where char is signed: a byte such as 0xE9 would be negative and so count as
    // below 0x20.
    for (char c : s)
        if ((uchar(c) < 0x20 && c != '\t') || c == 0x7f)
            return true;
    return false;
}
} // namespace

QByteArray HttpRequestHead::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers)
        if (key == name)
            return value;
    return {};
}

// Tells a header sent with an empty value from an absent one, which header() cannot.
bool HttpRequestHead::hasHeader(QByteArrayView name) const
{
    for (const auto &entry : headers)
        if (entry.first == name)
            return true;
    return false;
}

bool HttpRequestHead::headerHasToken(QByteArrayView name, QByteArrayView token) const
{
    // Goes on past the first header of that name, as a list may be spread over repeated lines.
    for (const auto &[key, value] : headers) {
        if (key != name)
            continue;
        for (const QByteArray &part : value.split(','))
            if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

bool HttpRequestHead::announcesBody() const
{
    for (const auto &[key, value] : headers) {
        if (key == "transfer-encoding")
            return true;
        // Only the exact text "0" means no body; "00" or an empty value counts as one.
        if (key == "content-length" && value != "0")
            return true;
    }
    return false;
}

HttpRequestHead::Status HttpRequestHead::parse(QByteArrayView received, HttpRequestHead &head)
{
    const QByteArrayView window = received.first(std::min(received.size(), maxBytes));
    const qsizetype end = window.indexOf("\r\n\r\n");
    // The end mark must lie wholly within the first 8192 bytes. Once that many have come without
    // it, more bytes cannot help.
    if (end < 0)
        return received.size() >= maxBytes ? Status::TooLarge : Status::Incomplete;

    // Until here the caller's head is untouched. After Malformed it may be partly filled, so only
    // Complete makes it usable.
    head = {};
    // For "GET / HTTP/1.1" and a blank line the mark is at 14, so the length is 18.
    head.length = end + 4;
    const QList<QByteArray> lines = window.first(end).toByteArray().split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArrayView line = lines[i];
        // Every line but the last still carries its '\r'; a bare '\n' is not HTTP.
        if (i + 1 < lines.size()) {
            if (!line.endsWith('\r'))
                return Status::Malformed;
            line.chop(1);
        }
        // Also catches a '\r' inside a line, since only the one at its end was cut off.
        if (hasControlChars(line))
            return Status::Malformed;
        if (i == 0) {
            const QList<QByteArray> parts = line.toByteArray().split(' ');
            // Two spaces in a row give an empty extra part and fail the count. A full URL or "*"
            // as the target fails the '/' test.
            if (parts.size() != 3 || !isToken(parts[0]) || !parts[1].startsWith('/') ||
                !parts[2].startsWith("HTTP/1."))
                return Status::Malformed;
            head.method = parts[0];
            head.target = parts[1];
            head.version = parts[2];
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // No folded lines and no space before the colon: both hide headers from one reader.
        if (colon <= 0 || !isToken(line.first(colon)))
            return Status::Malformed;
        head.headers.append({line.first(colon).toByteArray().toLower(),
                             line.sliced(colon + 1).toByteArray().trimmed()});
    }
    return head.method.isEmpty() ? Status::Malformed : Status::Complete;
}
