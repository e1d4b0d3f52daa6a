/*
 * Extracts the plain text of an OpenDocument text, either zipped or as a single XML file. read()
 * fetches the parts from the archive, and readXml() runs one DocumentReader over the styles and a
 * second over the content, both sharing one table of list styles so that lists in the content find
 * their labels. Within a DocumentReader, scanner tokens drive start() and end(), whose depth
 * counters and stack of open lists decide what characters() and put() pass on to the sink. Text is
 * handed out only after the whole content was scanned without error.
 */
#include "import/odtreader.h"

#include "import/importlog.h"
#include "import/textsink.h"
#include "import/xmlscanner.h"
#include "import/zippart.h"

#include <QHash>

#include <array>
#include <vector>

namespace {

constexpr QByteArrayView officeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr QByteArrayView textNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr QByteArrayView styleNs = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr QByteArrayView tableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr QByteArrayView svgNs = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0";

constexpr const char *contentPart = "content.xml";
constexpr const char *stylesPart = "styles.xml";
constexpr const char *manifestPart = "META-INF/manifest.xml";
constexpr qint64 maxManifestBytes = 1024 * 1024;

constexpr QChar defaultBullet = QChar(0x2022);
constexpr int listLevels = 10; // ODF defines list styles for levels 1 to 10

// How the items of one list level are marked: a bullet, a number in some
// format between a prefix and a suffix, or nothing (an empty number format).
struct ListLevel {
    QString bullet; // set for a bulleted level
    QByteArray numberFormat;
    QString prefix;
    QString suffix;
};
using ListStyle = std::array<ListLevel, listLevels>;

// Takes the largest value that still fits, again and again; the subtractive pairs stand in the
// table, so 14 becomes "x" then "iv". Zero and negative numbers give an empty string.
QString roman(int n, bool upper)
{
    static constexpr std::pair<int, const char *> numerals[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString out;
    for (const auto &[value, digits] : numerals) {
        for (; n >= value; n -= value)
            out += QString::fromLatin1(digits);
    }
    return upper ? out.toUpper() : out;
}

// Counts a to z, then aa, ab and so on. There is no digit for zero, hence the n - 1: for 28, 27 %
// 26 = 1 gives "b", n becomes 27 / 26 = 1, and "a" is put in front, making "ab". Zero and negative
// numbers give an empty string.
QString letters(int n, bool upper)
{
    QString out;
    for (; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'a' + (n - 1) % 26));
    return upper ? out.toUpper() : out;
}

// The label an item shows, followed by a space; empty for an unnumbered level.
QString itemLabel(const ListLevel &level, int number)
{
    // A bullet wins over any number format set on the same level.
    if (!level.bullet.isEmpty())
        return level.bullet + QChar(u' ');
    QString digits;
    const QByteArrayView format = level.numberFormat;
    if (format == "1")
        digits = QString::number(number);
    else if (format == "a" || format == "A")
        digits = letters(number, format == "A");
    else if (format == "i" || format == "I")
        digits = roman(number, format == "I");
    else
        return {};
    return level.prefix + digits + level.suffix + QChar(u' ');
}

// Bullets drawn from a symbol font are private-use characters, which show as
// empty boxes on the panel; those and a missing bullet read as "•".
QString bulletText(QByteArrayView raw)
{
    const QString bullet = QString::fromUtf8(raw);
    if (bullet.isEmpty())
        return QString(defaultBullet);
    // Only the first UTF-16 unit is kept, so a character that needs two of them would be cut in
    // half; it becomes the default bullet as well.
    const char16_t u = bullet.front().unicode();
    if ((u >= 0xE000 && u <= 0xF8FF) || bullet.front().isSurrogate())
        return QString(defaultBullet);
    return bullet.left(1);
}

// Reads one XML part in one pass. Depths, open lists and gathered text stay in the object, so each
// part gets a reader of its own. The table of list styles is not owned and must outlive the
// reader.
class DocumentReader {
public:
    explicit DocumentReader(QHash<QByteArray, ListStyle> *listStyles)
        : listStyles_(listStyles)
    {}

    // Collects list styles everywhere and body text inside office:text; false
    // when the XML is not well-formed.
    bool read(QByteArrayView xml)
    {
        XmlScanner scanner(xml);
        // Points to a local scanner, so the helpers that use xml_ may run only while read() does.
        xml_ = &scanner;
        for (;;) {
            switch (scanner.next()) {
            case XmlScanner::Token::StartElement:
                start();
                break;
            case XmlScanner::Token::EndElement:
                end();
                break;
            case XmlScanner::Token::Text:
                // Text between paragraphs, such as the indentation of the XML, is dropped here.
                if (skipDepth_ == 0 && paragraphDepth_ > 0) {
                    QString text;
                    if (!scanner.appendText(text))
                        return false;
                    characters(text);
                }
                break;
            case XmlScanner::Token::End:
                return true;
            case XmlScanner::Token::Error:
                qCDebug(lcImport) << "OpenDocument part is not well-formed";
                return false;
            }
        }
    }

    [[nodiscard]] bool sawBodyText() const { return sawBodyText_; }
    [[nodiscard]] QString take() { return sink_.take(); }

private:
    // Elements whose whole content is left out: notes, comments, indexes, declarations and the
    // like. A text:number element holds a label already written out, while list labels here are
    // built by itemLabel().
    static bool skippedInBody(QByteArrayView ns, QByteArrayView name)
    {
        if (ns == textNs)
            return name == "note" || name == "tracked-changes" || name == "table-of-content" ||
                   name == "alphabetical-index" || name == "illustration-index" ||
                   name == "table-index" || name == "object-index" || name == "user-index" ||
                   name == "bibliography" || name == "sequence-decls" || name == "variable-decls" ||
                   name == "user-field-decls" || name == "dde-connection-decls" || name == "number";
        if (ns == officeNs)
            return name == "annotation" || name == "forms";
        return ns == svgNs && (name == "desc" || name == "title");
    }

    void start()
    {
        // Inside a skipped element only the depth counts: a note holding a paragraph goes 1, 2,
        // and end() counts back 1, 0. Neither side looks at names meanwhile, so nothing in there
        // can disturb the lists or paragraphs.
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return;
        }
        const QByteArrayView ns = xml_->namespaceUri();
        const QByteArrayView name = xml_->localName();
        // Handled before the inBody_ test, because list styles are defined outside the body. A
        // style read later replaces an earlier one of the same name entirely, so the content's
        // definitions win over those in the styles part.
        if (ns == textNs && name == "list-style") {
            listStyle_ = xml_->attribute(styleNs, "name").toByteArray();
            (*listStyles_)[listStyle_] = ListStyle{};
            return;
        }
        if (!listStyle_.isNull() && ns == textNs &&
            (name == "list-level-style-bullet" || name == "list-level-style-number")) {
            defineLevel(name == "list-level-style-bullet");
            return;
        }
        if (ns == officeNs && name == "text") {
            inBody_ = true;
            sawBodyText_ = true;
            return;
        }
        if (!inBody_)
            return;
        if (skippedInBody(ns, name)) {
            skipDepth_ = 1;
            return;
        }
        // Tables, rows and columns need no action; their cells are counted only so that
        // endParagraph() can choose how to end a line.
        if (ns == tableNs) {
            if (name == "table-cell" || name == "covered-table-cell")
                ++cellDepth_;
            return;
        }
        if (ns != textNs)
            return;
        if (name == "p" || name == "h") {
            startParagraph();
        } else if (name == "list") {
            startList();
        } else if (name == "list-item" && !lists_.empty()) {
            // The counter holds the number of the current item. A new list starts at 0, so its
            // first item becomes 1, unless the item states a start value. The label is only noted
            // as pending: startParagraph() writes it once, and further paragraphs of the same item
            // get none.
            bool ok = false;
            const int startValue = xml_->attribute(textNs, "start-value").toInt(&ok);
            lists_.back().counter = ok ? startValue : lists_.back().counter + 1;
            labelPending_ = true;
        } else if (name == "list-header") {
            // A list header is neither counted nor labelled.
            labelPending_ = false;
        } else if (paragraphDepth_ > 0) {
            // Elements unknown to inlineElement(), such as spans, are simply passed through; their
            // text still arrives as Text tokens.
            inlineElement(name);
        }
    }

    void inlineElement(QByteArrayView name)
    {
        if (name == "s") {
            bool ok = false;
            const int count = xml_->attribute(textNs, "c").toInt(&ok);
            // A missing, unreadable or non-positive count means one space, and 1000 is cut to 256.
            put(QString(ok && count > 0 ? std::min(count, maxSpaces) : 1, QChar(u' ')));
        } else if (name == "tab") {
            put(QString(QChar(u'\t')));
        } else if (name == "line-break") {
            put(QString(QChar(u'\n')));
            // Must follow put(), which clears the flag. Set again, it makes characters() drop
            // white space at the start of the new line.
            paragraphStart_ = true;
        }
    }

    void end()
    {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return;
        }
        const QByteArrayView ns = xml_->namespaceUri();
        const QByteArrayView name = xml_->localName();
        if (ns == textNs && name == "list-style") {
            listStyle_ = QByteArray();
        } else if (ns == officeNs && name == "text") {
            inBody_ = false;
        } else if (!inBody_) {
            return;
        } else if (ns == tableNs && (name == "table-cell" || name == "covered-table-cell")) {
            cellDepth_ = std::max(0, cellDepth_ - 1);
        } else if (ns == textNs && (name == "p" || name == "h")) {
            endParagraph();
        } else if (ns == textNs && name == "list" && !lists_.empty()) {
            // Only an outermost list is remembered, since only an outermost list can continue
            // another's numbers. If it ended at 3, the continuing list starts its counter at 3 and
            // its first item shows 4.
            if (lists_.size() == 1)
                lastCounter_[lists_.back().style] = lists_.back().counter;
            lists_.pop_back();
        }
    }

    // A list interrupted by other paragraphs is saved as two lists, the second
    // one continuing the first one's numbers.
    void startList()
    {
        // A nested list without a style name takes that of the list around it; its depth then
        // selects another level of the same style.
        QByteArray style = xml_->attribute(textNs, "style-name").toByteArray();
        if (style.isEmpty() && !lists_.empty())
            style = lists_.back().style;
        int counter = 0;
        // Both attributes lead to the last outermost list of the same style; with none before it,
        // value() gives 0 and numbering starts afresh.
        if (lists_.empty() && (xml_->attribute(textNs, "continue-numbering") == "true" ||
                               !xml_->attribute(textNs, "continue-list").isEmpty()))
            counter = lastCounter_.value(style);
        lists_.push_back({std::move(style), counter});
    }

    void defineLevel(bool bulleted)
    {
        bool ok = false;
        const int level = xml_->attribute(textNs, "level").toInt(&ok);
        // Levels count from 1 and the array from 0, so anything outside 1 to 10 has to be turned
        // away before it is used as an index.
        if (!ok || level < 1 || level > listLevels)
            return;
        ListLevel &out = (*listStyles_)[listStyle_][size_t(level - 1)];
        if (bulleted) {
            out.bullet = bulletText(xml_->attribute(textNs, "bullet-char"));
        } else {
            out.numberFormat = xml_->attribute(styleNs, "num-format").toByteArray();
            out.prefix = QString::fromUtf8(xml_->attribute(styleNs, "num-prefix"));
            out.suffix = QString::fromUtf8(xml_->attribute(styleNs, "num-suffix"));
        }
    }

    void startParagraph()
    {
        // A count and not a flag, as a paragraph can hold a text box with paragraphs of its own;
        // when an inner one ends, the text of the outer one is still taken.
        ++paragraphDepth_;
        paragraphStart_ = true;
        pendingSpace_ = false;
        if (!labelPending_ || lists_.empty())
            return;
        labelPending_ = false;
        // The number of open lists is the level: three open lists use index 2, and lists nested
        // deeper than ten share the last level.
        const size_t level = std::min(lists_.size(), size_t(listLevels)) - 1;
        const auto style = listStyles_->constFind(lists_.back().style);
        // A list without a style of its own shows the default bullets.
        const ListLevel bullet{QString(defaultBullet), {}, {}, {}};
        // An unknown style gives a bullet, whereas a known style with this level undefined gives
        // no label. The label goes straight to the sink, leaving paragraphStart_ set, so white
        // space at the start of the item's text is still dropped after it.
        sink_.append(itemLabel(style == listStyles_->cend() ? bullet : (*style)[level],
                               lists_.back().counter));
    }

    void endParagraph()
    {
        paragraphDepth_ = std::max(0, paragraphDepth_ - 1);
        // Forgetting the pending space is what drops white space at the paragraph's end.
        pendingSpace_ = false;
        // An empty paragraph is an empty line, except in a table cell, where every
        // cell stands on a line of its own.
        if (cellDepth_ > 0)
            sink_.endLine();
        else
            sink_.lineBreak();
    }

    // White space in a paragraph's text collapses to one space and is dropped at
    // the paragraph's start and end; spaces meant to stay are elements.
    void characters(const QString &text)
    {
        for (const QChar c : text) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                // A run is only noted here and written once a visible character follows, so "a",
                // newline, two spaces, "b" comes out as "a b". The flags live in the object, so a
                // run split over several Text tokens still collapses to one space.
                pendingSpace_ = !paragraphStart_;
                continue;
            }
            if (pendingSpace_)
                sink_.append(QChar(u' '));
            sink_.append(c);
            pendingSpace_ = false;
            paragraphStart_ = false;
        }
    }

    // Adds text that stands for an element and so must not collapse. A pending space is written
    // first: "a " followed by an element for one space gives two spaces. White space after it
    // counts as inside the line.
    void put(const QString &text)
    {
        if (pendingSpace_)
            sink_.append(QChar(u' '));
        sink_.append(text);
        pendingSpace_ = false;
        paragraphStart_ = false;
    }

    struct OpenList {
        QByteArray style;
        int counter;
    };

    // A run of spaces longer than a line is noise, not layout.
    static constexpr int maxSpaces = 256;

    QHash<QByteArray, ListStyle> *listStyles_;
    XmlScanner *xml_ = nullptr;
    TextSink sink_;
    QByteArray listStyle_; // the list style being defined; null outside one
    std::vector<OpenList> lists_;
    QHash<QByteArray, int> lastCounter_; // per list style, where its last list ended
    int skipDepth_ = 0;
    int cellDepth_ = 0;
    int paragraphDepth_ = 0;
    bool inBody_ = false;
    bool sawBodyText_ = false;
    bool labelPending_ = false;
    bool paragraphStart_ = false;
    bool pendingSpace_ = false;
};

} // namespace

namespace OdtReader {

std::optional<QString> read(QByteArrayView bytes, qint64 inflateLimit, ImportRefusal *why)
{
    // Zip archives begin with "PK"; anything else is tried as a document held in a single XML
    // file, with no separate styles.
    if (!bytes.startsWith("PK"))
        return readXml(bytes);
    const ZipContainer zip(bytes);
    if (!zip.isOpen()) {
        qCDebug(lcImport) << "odt is not a zip archive";
        return std::nullopt;
    }
    // A document saved with a password keeps its parts encrypted; the manifest says so.
    if (const auto manifest = zip.part(manifestPart, maxManifestBytes);
        manifest && manifest->contains("encryption-data")) {
        qCDebug(lcImport) << "odt is encrypted";
        if (why)
            *why = ImportRefusal::Protected;
        return std::nullopt;
    }
    ImportRefusal refusal = ImportRefusal::None;
    // Both parts report into the same refusal, so one that is refused in either part fails the
    // whole document, while a styles part that is merely damaged does not.
    const std::optional<QByteArray> content = zip.part(contentPart, inflateLimit, &refusal);
    std::optional<QByteArray> styles;
    if (content && zip.contains(stylesPart)) {
        styles = zip.part(stylesPart, inflateLimit, &refusal);
        if (!styles && refusal == ImportRefusal::None)
            styles = QByteArray(); // damaged styles only cost the list labels
    }
    if (refusal != ImportRefusal::None) {
        qCDebug(lcImport) << "odt part inflates past the limit";
        if (why)
            *why = refusal;
        return std::nullopt;
    }
    // Content that is missing or damaged gives no text and leaves `why` untouched.
    if (!content)
        return std::nullopt;
    return readXml(*content, styles.value_or(QByteArray()));
}

std::optional<QString> readXml(QByteArrayView content, QByteArrayView styles)
{
    QHash<QByteArray, ListStyle> listStyles;
    if (!styles.isEmpty()) {
        DocumentReader stylesReader(&listStyles);
        // Styles from a part that broke off midway are all dropped, not used half complete; lists
        // naming them then show default bullets unless the content defines the style.
        if (!stylesReader.read(styles))
            listStyles.clear();
    }
    DocumentReader reader(&listStyles);
    // Well-formed XML without an office:text element is not a text document and gives nothing,
    // while one whose body is empty still yields a string.
    if (!reader.read(content) || !reader.sawBodyText())
        return std::nullopt;
    return reader.take();
}

} // namespace OdtReader
