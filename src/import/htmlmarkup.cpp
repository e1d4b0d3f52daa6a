#include "import/htmlmarkup.h"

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
// follows while they are left open, which it never does for a span.
constexpr std::array<std::string_view, 14> formatting = {
    "a",    "b", "big",   "code",   "em",     "font", "i",
    "nobr", "s", "small", "strike", "strong", "tt",   "u"};

// Elements whose content is text, not markup.
constexpr std::array<std::string_view, 7> rawText = {"script", "style",  "textarea", "title",
                                                     "xmp",    "iframe", "noembed"};
// After it, all the rest is text.
constexpr std::string_view plainText = "plaintext";

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// As the parser reads a tag name: up to white space, '/' or '>'.
bool endsName(char c)
{
    return isSpace(c) || c == '/' || c == '>';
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
// quoted attribute value does not end it, as in the parser: rewriting a tag must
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
        else if (!isSpace(c))
            afterEquals = false;
    }
    return -1;
}

// The length of the comment `rest` starts with, as the parser reads it, up to
// the end of the markup; 0 when it starts with none. Besides <!-- … -->, the
// parser makes a comment of <? … >, of <! … > (but for a document type and
// CDATA) and of </ … > when no letter follows the slash.
qsizetype commentEnd(QByteArrayView rest)
{
    const auto through = [&rest](qsizetype from, QByteArrayView end) {
        const qsizetype at = rest.indexOf(end, from);
        return at < 0 ? rest.size() : at + end.size();
    };
    if (rest.startsWith("<!--")) {
        if (rest.startsWith("<!-->"))
            return 5;
        if (rest.startsWith("<!--->"))
            return 6;
        // Whichever end comes first; "--!>" is looked for only before the first
        // "-->", so that many comments cost no more than their length.
        const qsizetype end = through(4, "-->");
        const qsizetype bang = rest.first(end).indexOf("--!>", 4);
        return bang < 0 ? end : bang + 4;
    }
    if (rest.size() < 2)
        return 0;
    const char second = rest[1];
    if (second == '?')
        return through(2, ">");
    if (second == '!') {
        const QByteArrayView declaration =
            rest.sliced(2).first(std::min<qsizetype>(7, rest.size() - 2));
        if (declaration.startsWith("[CDATA[") ||
            qstrnicmp(declaration.data(), declaration.size(), "DOCTYPE", 7) == 0)
            return 0;
        return through(2, ">");
    }
    if (second == '/' && rest.size() > 2 && !isLetter(rest[2]))
        return through(2, ">");
    return 0;
}

} // namespace

namespace HtmlMarkup {

ForParser forParser(const QByteArray &html, int depthLimit)
{
    constexpr qsizetype maxNameLength = 16; // longer than any name in the lists above
    ForParser result;
    QByteArray &out = result.html;
    out.reserve(html.size());
    const qsizetype size = html.size();
    qsizetype copied = 0; // bytes of `html` already handled
    const auto copyUpTo = [&](qsizetype end) {
        out.append(QByteArrayView(html).sliced(copied, end - copied));
        copied = end;
    };
    int depth = 0;
    bool foreignSeen = false;
    qsizetype pos = 0;
    while ((pos = html.indexOf('<', pos)) >= 0 && pos + 1 < size) {
        const qsizetype tagStart = pos;
        const QByteArrayView rest = QByteArrayView(html).sliced(pos);
        if (const qsizetype end = commentEnd(rest); end > 0) {
            copyUpTo(tagStart);
            pos = copied = std::min(size, pos + end);
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            // Text in SVG and MathML, up to "]]>"; elsewhere a comment, up to the
            // first '>'. Read as the latter, so that no markup escapes unseen.
            ++result.nodes;
            const qsizetype end = html.indexOf('>', pos);
            pos = end < 0 ? size : end + 1;
            continue;
        }
        const bool closing = html[pos + 1] == '/';
        const qsizetype nameStart = pos + (closing ? 2 : 1);
        if (nameStart >= size || !isLetter(html[nameStart])) {
            ++pos;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < size && !endsName(html[nameEnd]))
            ++nameEnd;
        const qsizetype tagEnd = tagEndOf(html, nameEnd);
        if (tagEnd < 0) { // unfinished: the parser drops it
            copyUpTo(tagStart);
            copied = size;
            break;
        }
        pos = tagEnd + 1;
        copyUpTo(tagStart);
        copied = pos;
        const QByteArrayView original = QByteArrayView(html).sliced(nameStart, nameEnd - nameStart);
        const QByteArray name =
            original.size() > maxNameLength ? QByteArray() : original.toByteArray().toLower();
        const std::string_view tag(name.constData(), size_t(name.size()));
        // A span in its place keeps what the element does to the text around it
        // (a line feed right after <pre> is dropped, one after <pre><b> is not).
        const QByteArrayView kept = contains(formatting, tag) ? QByteArrayView("span") : original;
        const bool selfClosing = !closing && html[tagEnd - 1] == '/';
        const auto keep = [&] {
            out.append(closing ? "</" : "<").append(kept).append(selfClosing ? "/>" : ">");
        };
        if (closing) {
            if (!contains(uncounted, tag))
                depth = std::max(0, depth - 1);
            // The parser makes an element of </br>, and of a </p> with no open
            // paragraph: counted each time, as the paragraph's state is its own.
            if (tag == "p" || tag == "br")
                ++result.nodes;
            keep();
            continue;
        }
        if (tag == "svg" || tag == "math")
            foreignSeen = true;
        // In SVG and MathML these are elements like any other; which of them are
        // is the parser's business, so after either has begun they are read as
        // markup: rewriting a few tags too many is harmless, missing some is not.
        if (tag == plainText && !foreignSeen) {
            ++result.nodes;
            keep();
            break;
        }
        if (contains(rawText, tag) && !foreignSeen) {
            ++result.nodes;
            keep();
            pos = rawTextEnd(html, pos, name);
            continue;
        }
        if (contains(uncounted, tag) || selfClosing) {
            ++result.nodes;
            keep();
            continue;
        }
        if (depth < depthLimit) {
            ++depth;
            ++result.nodes;
            keep();
        }
    }
    copyUpTo(size);
    return result;
}

} // namespace HtmlMarkup
