/*
 * Extracts the body text of a .docx by unpacking its main XML part and walking the tokens once.
 * Start tags set state, text is kept or dropped by that state, and end tags undo it and end lines.
 * Skipped subtrees and field instructions are tracked apart, because a subtree closes with its own
 * element while a field runs between separate marker elements. Malformed XML or a missing body
 * gives no text, even if some was already collected.
 */
#include "import/docxreader.h"

#include "import/importlog.h"
#include "import/textsink.h"
#include "import/xmlscanner.h"
#include "import/zippart.h"

namespace {

constexpr const char *documentPart = "word/document.xml";

constexpr QByteArrayView markupCompatibility =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr QByteArrayView transitionalWord =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr QByteArrayView strictWord = "http://purl.oclc.org/ooxml/wordprocessingml/main";

// Walks document.xml and collects the body's text.
class BodyReader {
public:
    explicit BodyReader(QByteArrayView xml)
        : xml_(xml)
    {}

    std::optional<QString> read()
    {
        for (;;) {
            switch (xml_.next()) {
            case XmlScanner::Token::StartElement:
                start();
                break;
            case XmlScanner::Token::EndElement:
                end();
                break;
            case XmlScanner::Token::Text:
                // Only text inside a `t` element counts, so white space between other elements
                // never reaches the result.
                if (skipDepth_ == 0 && inText_ && fieldInstructions_ == 0) {
                    QString text;
                    if (!xml_.appendText(text))
                        return std::nullopt;
                    sink_.append(text);
                }
                break;
            case XmlScanner::Token::End:
                // Tells well-formed XML without a body from a document whose body is merely empty,
                // which still succeeds.
                if (!sawBody_)
                    return std::nullopt;
                return sink_.take();
            case XmlScanner::Token::Error:
                qCDebug(lcImport) << "docx document part is not well-formed";
                return std::nullopt;
            }
        }
    }

private:
    // WordprocessingML in its transitional and its strict namespace; the prefix
    // a document binds it to is its own choice.
    bool inWordNamespace()
    {
        const QByteArrayView uri = xml_.namespaceUri();
        if (uri == wordUri_)
            return true;
        if (uri == transitionalWord || uri == strictWord) {
            // Attribute lookups use `wordUri_`, so it has to follow the namespace the elements are
            // in.
            wordUri_ = uri;
            return true;
        }
        return false;
    }

    void start()
    {
        // Below a skipped element only depth is counted, whatever the names. In pPr, tabs, tab the
        // depth goes 1, 2, 3, so a tab stop setting does not put a tab in the text. This needs an
        // end token for every start, empty elements included.
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return;
        }
        // Has to come before the namespace check below, which would return and let the element's
        // children be read as text.
        if (xml_.localName() == "Fallback" && xml_.namespaceUri() == markupCompatibility) {
            skipDepth_ = 1; // the same content again for older readers
            return;
        }
        // Elements of other namespaces are passed over, but their children are still visited, so
        // Word text nested in them is kept.
        if (!inWordNamespace())
            return;
        const QByteArrayView name = xml_.localName();
        if (name == "t") {
            inText_ = true;
        } else if (name == "body") {
            sawBody_ = true;
        } else if (name == "pPr" || name == "rPr" || name == "sectPr" || name == "tblPr" ||
                   name == "trPr" || name == "tcPr" || name == "tblGrid" || name == "delText" ||
                   name == "instrText") {
            skipDepth_ = 1; // formatting, and deleted or instruction text
        } else if (name == "tab") {
            put(QChar(u'\t'));
        } else if (name == "br") {
            const QByteArrayView type = xml_.attribute(wordUri_, "type");
            if (type == "page" || type == "column") {
                if (fieldInstructions_ == 0)
                    sink_.endLine();
            } else {
                put(QChar(u'\n'));
            }
        } else if (name == "cr") {
            put(QChar(u'\n'));
        } else if (name == "noBreakHyphen") {
            put(QChar(0x2011));
        } else if (name == "tc") {
            // A count, not a flag, because tables nest: after an inner cell ends, the outer cell
            // is still open.
            ++cellDepth_;
        } else if (name == "fldChar") {
            field(xml_.attribute(wordUri_, "fldCharType"));
        }
    }

    // `fieldInstructions_` is the number of true entries in `fields_`. A nested field's separator
    // lowers it only from 2 to 1, so its result stays hidden while the outer field is in its
    // instructions. Stray "separate" and "end" markers are ignored, which keeps the count from
    // going below zero.
    void field(QByteArrayView type)
    {
        if (type == "begin") {
            fields_.push_back(true);
            ++fieldInstructions_;
        } else if (type == "separate" && !fields_.empty() && fields_.back()) {
            fields_.back() = false;
            --fieldInstructions_;
        } else if (type == "end" && !fields_.empty()) {
            if (fields_.back())
                --fieldInstructions_;
            fields_.pop_back();
        }
    }

    void end()
    {
        // The end of the skipped element itself brings the depth back to 0 and returns here, so it
        // has no other effect.
        if (skipDepth_ > 0) {
            --skipDepth_;
            return;
        }
        if (!inWordNamespace())
            return;
        const QByteArrayView name = xml_.localName();
        if (name == "t") {
            inText_ = false;
        } else if (name == "p") {
            // An empty paragraph is an empty line, except in a table cell, where
            // every cell stands on a line of its own.
            if (cellDepth_ > 0)
                sink_.endLine();
            else
                sink_.lineBreak();
        } else if (name == "tc") {
            cellDepth_ = std::max(0, cellDepth_ - 1);
        }
    }

    // For characters that are written as elements. start() has already dealt with skipped
    // subtrees, so only the field state is left to test.
    void put(QChar c)
    {
        if (fieldInstructions_ == 0)
            sink_.append(c);
    }

    XmlScanner xml_;
    QByteArrayView wordUri_ = transitionalWord;
    TextSink sink_;
    int skipDepth_ = 0;
    int cellDepth_ = 0;
    int fieldInstructions_ = 0;
    std::vector<bool> fields_; // per open field: still in its instructions
    bool inText_ = false;
    bool sawBody_ = false;
};

} // namespace

namespace DocxReader {

std::optional<QString> read(QByteArrayView bytes, qint64 inflateLimit, ImportRefusal *why)
{
    const ZipContainer zip(bytes);
    if (!zip.isOpen()) {
        qCDebug(lcImport) << "docx is not a zip archive";
        return std::nullopt;
    }
    const std::optional<QByteArray> xml = zip.part(documentPart, inflateLimit, why);
    if (!xml) {
        qCDebug(lcImport) << "docx document part missing, damaged or inflating past the limit";
        return std::nullopt;
    }
    return readDocumentXml(*xml);
}

// Takes XML that is already unpacked, so no inflate limit applies here.
std::optional<QString> readDocumentXml(QByteArrayView xml)
{
    return BodyReader(xml).read();
}

} // namespace DocxReader
