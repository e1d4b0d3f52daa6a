/*
 * Turns the bytes of a web page into plain text lines. read checks the size, decodes the bytes,
 * has the markup rewritten and its nodes counted, and only then parses it, so a page over either
 * limit never reaches the parser. Renderer then walks the finished tree with its own stack:
 * displayOf decides what each element does to the lines, and the text goes to a TextSink with its
 * white space collapsed, except inside preformatted elements.
 */
#include "import/htmlreader.h"

#include "import/htmlcharset.h"
#include "import/htmlmarkup.h"
#include "import/textsink.h"

#include <gumbo.h>

#include <memory>
#include <vector>

namespace {

// The parser copies its stack of open elements into every error it records,
// which costs time and memory quadratic in the nesting depth of a broken page;
// the errors are of no use here, so none are recorded.
const GumboOptions &parserOptions()
{
    // Built once and shared, because the tree must be freed with the same allocator settings it
    // was parsed with.
    static const GumboOptions options = [] {
        GumboOptions o = kGumboDefaultOptions;
        o.max_errors = 0;
        return o;
    }();
    return options;
}

struct GumboOutputDeleter {
    void operator()(GumboOutput *output) const { gumbo_destroy_output(&parserOptions(), output); }
};
using GumboOutputPtr = std::unique_ptr<GumboOutput, GumboOutputDeleter>;

// What an element does to the lines around it. Preformatted breaks lines as Block does and also
// keeps white space; Hidden drops the element with all it contains.
enum class Display { Inline, Block, Hidden, Preformatted };

// Tags not listed count as inline, so the text of unknown elements is kept. Table cells are
// blocks, which puts each on a line of its own.
Display displayOf(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_IFRAME: // its content is for browsers without frames
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
        return Display::Hidden;
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_XMP:
        return Display::Preformatted;
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_UL:
        return Display::Block;
    default:
        return Display::Inline;
    }
}

// The no-break space is not in this set, so it reaches the output as ordinary text.
bool isCollapsible(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Lays out the element tree into lines without recursion, so that deeply nested
// pages cannot exhaust the stack.
class Renderer {
public:
    QString render(const GumboNode *root)
    {
        // An element being visited and the index of its next child. An index of 0 also means that
        // the element has not been opened yet.
        struct Frame {
            const GumboNode *node;
            unsigned int next;
        };
        std::vector<Frame> stack{{root, 0}};
        while (!stack.empty()) {
            // This reference dies when push_back below reallocates the stack. The index is
            // therefore advanced before the push, and the loop starts over after it.
            Frame &frame = stack.back();
            const GumboNode *node = frame.node;
            const GumboVector *children =
                node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE
                    ? &node->v.element.children
                    : &node->v.document.children;
            // Runs once per element: with children, the index leaves 0 in this same pass; without
            // any, the frame is closed and popped in it.
            if (frame.next == 0 && node->type == GUMBO_NODE_ELEMENT)
                open(node->v.element.tag);
            if (frame.next < children->length) {
                const auto *child = static_cast<const GumboNode *>(children->data[frame.next++]);
                switch (child->type) {
                case GUMBO_NODE_ELEMENT:
                    // A hidden element is never pushed, so its subtree is skipped and it gets
                    // neither open nor close.
                    if (displayOf(child->v.element.tag) != Display::Hidden)
                        stack.push_back({child, 0});
                    break;
                case GUMBO_NODE_TEXT:
                // White space between elements matters: in "a", " ", "b" from three neighbouring
                // nodes it is what separates the words.
                case GUMBO_NODE_WHITESPACE:
                case GUMBO_NODE_CDATA:
                    text(QString::fromUtf8(child->v.text.text));
                    break;
                default: // comments, templates
                    break;
                }
                continue;
            }
            if (node->type == GUMBO_NODE_ELEMENT)
                close(node->v.element.tag);
            stack.pop_back();
        }
        return sink_.take();
    }

private:
    void open(GumboTag tag)
    {
        switch (displayOf(tag)) {
        case Display::Block:
            lineEnd();
            break;
        case Display::Preformatted:
            lineEnd();
            // A counter and not a flag, since these elements can nest: a textarea closing inside a
            // pre must not end the outer one. close has to undo each step.
            ++preformatted_;
            break;
        default:
            // A line break counts as inline in displayOf and is handled here. A space still
            // pending before it is dropped, so no line ends in one.
            if (tag == GUMBO_TAG_BR) {
                pendingSpace_ = false;
                sink_.lineBreak();
            }
            break;
        }
    }

    void close(GumboTag tag)
    {
        switch (displayOf(tag)) {
        case Display::Block:
            lineEnd();
            break;
        case Display::Preformatted:
            --preformatted_;
            lineEnd();
            break;
        default:
            break;
        }
    }

    // Forgets the pending space first, so white space at the end of a block is not carried into
    // the next line.
    void lineEnd()
    {
        pendingSpace_ = false;
        sink_.endLine();
    }

    void text(const QString &text)
    {
        // No space can be pending here: opening the element cleared it, and none is set while the
        // counter is above 0.
        if (preformatted_ > 0) {
            sink_.append(text);
            return;
        }
        for (const QChar c : text) {
            if (isCollapsible(c)) {
                // A space is only noted, and written once a visible character follows. The note
                // outlives the call, so "a " and " b" from two nodes give "a b", while white space
                // at the start of a line gives nothing.
                pendingSpace_ = !sink_.atLineStart();
                continue;
            }
            if (pendingSpace_) {
                sink_.append(QChar(u' '));
                pendingSpace_ = false;
            }
            sink_.append(c);
        }
    }

    TextSink sink_;
    bool pendingSpace_ = false;
    int preformatted_ = 0;
};

} // namespace

namespace HtmlReader {

// Gives no text when a limit is passed or the parser returns no document. Only the limits set
// `why`; in the last case it keeps the value the caller gave it.
std::optional<QString> read(QByteArrayView bytes, ImportRefusal *why)
{
    const auto refuse = [why](ImportRefusal reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (bytes.size() > maxBytes)
        return refuse(ImportRefusal::TooLarge);
    // The parser reads UTF-8, so the decoded text is encoded again. It may be longer than the
    // input that was measured: a euro sign takes one byte in Windows-1252 and three here.
    const HtmlMarkup::ForParser markup = HtmlMarkup::forParser(HtmlCharset::decode(bytes).toUtf8());
    if (markup.nodes > maxElements)
        return refuse(ImportRefusal::TooManyElements);
    // The tree keeps pointers into the markup it was parsed from, so markup is declared first and
    // destroyed after it.
    GumboOutputPtr output(gumbo_parse_with_options(&parserOptions(), markup.html.constData(),
                                                   size_t(markup.html.size())));
    if (!output || !output->document)
        return std::nullopt;
    return Renderer().render(output->document);
}

} // namespace HtmlReader
