#include "htmlnesting.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Void elements and elements whose end tag is commonly left out: they rarely
// stay open, so counting them would overstate the depth of ordinary pages.
constexpr std::array<std::string_view, 38> uncounted = {
    "area",    "base",  "br",     "col",      "embed",   "hr",  "img",    "input",
    "link",    "meta",  "param",  "source",   "track",   "wbr", "keygen", "basefont",
    "bgsound", "frame", "image",  "p",        "li",      "dt",  "dd",     "tr",
    "td",      "th",    "option", "optgroup", "rb",      "rt",  "rp",     "rtc",
    "tbody",   "thead", "tfoot",  "colgroup", "caption", "html"};

// The formatting elements of HTML: the parser reopens them in every block that
// follows while they are left open.
constexpr std::array<std::string_view, 14> formatting = {
    "a",    "b", "big",   "code",   "em",     "font", "i",
    "nobr", "s", "small", "strike", "strong", "tt",   "u"};

// Elements whose content is text, not markup.
constexpr std::array<std::string_view, 7> rawText = {"script", "style",  "textarea", "title",
                                                     "xmp",    "iframe", "noembed"};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameChar(char c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == '-';
}

template <size_t N> bool contains(const std::array<std::string_view, N> &list, std::string_view s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Where the end tag of a raw-text element starts, or the end of the markup.
qsizetype rawTextEnd(const QByteArray &html, qsizetype from, const QByteArray &name)
{
    qsizetype at = from;
    while ((at = html.indexOf("</", at)) >= 0) {
        if (at + 2 + name.size() <= html.size() &&
            qstrnicmp(html.constData() + at + 2, name.constData(), size_t(name.size())) == 0)
            return at;
        at += 2;
    }
    return html.size();
}

// Where the tag whose name ends at `from` ends (its '>'), or -1. A '>' inside a
// quoted attribute value does not end it, as in the parser: dropping a tag must
// never leave the rest of its attributes behind as text.
qsizetype tagEndOf(const QByteArray &html, qsizetype from)
{
    const qsizetype size = html.size();
    bool afterEquals = false;
    for (qsizetype at = from; at < size; ++at) {
        const char c = html[at];
        if (c == '>')
            return at;
        if (afterEquals && (c == '"' || c == '\'')) {
            const qsizetype close = html.indexOf(c, at + 1);
            if (close < 0)
                return -1;
            at = close;
            afterEquals = false;
            continue;
        }
        if (c == '=')
            afterEquals = true;
        else if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            afterEquals = false;
    }
    return -1;
}

} // namespace

namespace HtmlNesting {

Limited limited(const QByteArray &html, int limit)
{
    constexpr qsizetype maxNameLength = 16;
    Limited result;
    QByteArray &out = result.html;
    bool dropping = false; // set once the first tag had to go
    qsizetype copied = 0;  // bytes of `html` already handled when dropping
    const auto drop = [&](qsizetype tagStart, qsizetype tagEnd) {
        if (!dropping) {
            out.reserve(html.size());
            dropping = true;
        }
        out.append(QByteArrayView(html).sliced(copied, tagStart - copied));
        copied = tagEnd;
    };
    int depth = 0;
    const qsizetype size = html.size();
    qsizetype pos = 0;
    while ((pos = html.indexOf('<', pos)) >= 0 && pos + 1 < size) {
        const qsizetype tagStart = pos;
        if (QByteArrayView(html).sliced(pos).startsWith("<!--")) {
            const qsizetype end = html.indexOf("-->", pos + 4);
            pos = end < 0 ? size : end + 3;
            continue;
        }
        const bool closing = html[pos + 1] == '/';
        const qsizetype nameStart = pos + (closing ? 2 : 1);
        if (nameStart >= size || !isLetter(html[nameStart])) {
            ++pos;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < size && isNameChar(html[nameEnd]))
            ++nameEnd;
        const qsizetype tagEnd = tagEndOf(html, nameEnd);
        if (tagEnd < 0)
            break;
        pos = tagEnd + 1;
        if (nameEnd - nameStart > maxNameLength) {
            result.startTags += closing ? 0 : 1;
            continue;
        }
        const QByteArray name = html.sliced(nameStart, nameEnd - nameStart).toLower();
        const std::string_view tag(name.constData(), size_t(name.size()));
        if (contains(formatting, tag)) {
            drop(tagStart, pos);
            continue;
        }
        if (closing) {
            if (!contains(uncounted, tag))
                depth = std::max(0, depth - 1);
            continue;
        }
        if (contains(rawText, tag)) {
            ++result.startTags;
            pos = rawTextEnd(html, pos, name);
            continue;
        }
        if (contains(uncounted, tag) || html[tagEnd - 1] == '/') {
            ++result.startTags;
            continue;
        }
        if (depth < limit) {
            ++depth;
            ++result.startTags;
            continue;
        }
        drop(tagStart, pos);
    }
    if (!dropping) {
        out = html;
        return result;
    }
    out.append(QByteArrayView(html).sliced(copied));
    return result;
}

} // namespace HtmlNesting
