/*
 * Builds a flat OpenDocument file as one string of random words, in a layout the caller picks from
 * a fixed list. The body is drawn from a single generator seeded by the caller, then joined to the
 * styles, the master page and the closing tags. The parts are tied together by style names alone,
 * such as Body, Item, Bullets and pm1, so a name changed in one place must change in the others.
 * The layout affects only styles, header and footer: the same seed and page count give the same
 * body under every layout.
 */
#include "layoutdocuments.h"

#include <QStringList>

#include <random>

using namespace Qt::StringLiterals;

namespace {

// About this many words fill an A4 page at 11 points, on one column or two.
constexpr int wordsPerPage = 480;
// Both bounds are inclusive. The mean of 67.5 words makes about seven body paragraphs to a page
// before list items are counted.
constexpr int minWords = 25;
constexpr int maxWords = 110;
// Paragraphs count from 0, so lists come before paragraphs 4, 9 and 14, and headings before 0, 7
// and 14. At 14 both are due, and the heading goes first.
constexpr int listEvery = 5;
constexpr int headingEvery = 7;

// Entries are picked by index, so adding, removing or reordering words changes the documents that
// a given seed produces.
const QStringList vocabulary = {
    u"audience"_s, u"evening"_s,  u"thank"_s,      u"moment"_s,  u"future"_s, u"river"_s,
    u"city"_s,     u"plan"_s,     u"together"_s,   u"we"_s,      u"will"_s,   u"build"_s,
    u"the"_s,      u"a"_s,        u"of"_s,         u"and"_s,     u"to"_s,     u"in"_s,
    u"Zürich"_s,   u"café"_s,     u"naïve"_s,      u"résumé"_s,  u"budget"_s, u"question"_s,
    u"answer"_s,   u"school"_s,   u"library"_s,    u"bridge"_s,  u"north"_s,  u"winter"_s,
    u"children"_s, u"promise"_s,  u"history"_s,    u"station"_s, u"market"_s, u"neighbour"_s,
    u"—"_s,        u"“quoted”"_s, u"well-known"_s, u"2027"_s,    u"forty"_s,  u"first"_s};

// Takes the generator by reference: each call moves the shared sequence on, so the order of calls
// decides what a seed produces. At least one word is required, because the first character is
// replaced without a check.
QString sentenceOf(std::mt19937 &random, int words)
{
    // The distribution includes its upper bound, hence the size less one.
    std::uniform_int_distribution<qsizetype> pick(0, vocabulary.size() - 1);
    QStringList out;
    for (int i = 0; i < words; ++i)
        out << vocabulary[pick(random)];
    QString text = out.join(u' ');
    // A sentence that happens to start with a dash, a quotation mark or a digit stays as it is.
    text[0] = text[0].toUpper();
    return text + u'.';
}

// Fills four places in the template: the column element, then the body's spacing, alignment and
// type size. The size is used twice, so list items follow the body while headings stay at 15
// points.
QString styles(const LayoutDocuments::Layout &layout)
{
    const QString columns =
        layout.columns > 1
            ? u"<style:columns fo:column-count=\"%1\" fo:column-gap=\"0.8cm\"/>"_s.arg(
                  layout.columns)
            : QString();
    // A paragraph's start is marked either by the first-line indent or by the gap below the one
    // before, not by both.
    const QString body = layout.indented ? u"fo:margin-top=\"0cm\" fo:margin-bottom=\"0cm\" "
                                           "fo:text-indent=\"0.8cm\""_s
                                         : u"fo:margin-top=\"0cm\" fo:margin-bottom=\"0.25cm\""_s;
    const QString align = layout.justified ? u"justify"_s : u"start"_s;
    // The larger type does not lower the word target in flatOpenDocument, so a justified document
    // needs more room for the same words.
    const QString points = layout.justified ? u"13pt"_s : u"11pt"_s;
    return uR"(<office:automatic-styles>
  <style:page-layout style:name="pm1">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
     fo:margin-top="1.5cm" fo:margin-bottom="1.5cm" fo:margin-left="2cm" fo:margin-right="2cm">%1
   </style:page-layout-properties>
   <style:header-style><style:header-footer-properties fo:min-height="0cm" fo:margin-bottom="0.5cm"/></style:header-style>
   <style:footer-style><style:header-footer-properties fo:min-height="0cm" fo:margin-top="0.5cm"/></style:footer-style>
  </style:page-layout>
  <style:style style:name="Body" style:family="paragraph">
   <style:paragraph-properties %2 fo:text-align="%3"/>
   <style:text-properties fo:font-size="%4"/>
  </style:style>
  <style:style style:name="Item" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.1cm"/>
   <style:text-properties fo:font-size="%4"/>
  </style:style>
  <style:style style:name="Heading" style:family="paragraph">
   <style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="0.2cm"/>
   <style:text-properties fo:font-size="15pt" fo:font-weight="bold"/>
  </style:style>
  <text:list-style style:name="Bullets">
   <text:list-level-style-bullet text:level="1" text:bullet-char="•">
    <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
     <style:list-level-label-alignment text:label-followed-by="listtab"
       text:list-tab-stop-position="1cm" fo:text-indent="-0.5cm" fo:margin-left="1cm"/>
    </style:list-level-properties>
   </text:list-level-style-bullet>
  </text:list-style>
 </office:automatic-styles>
)"_s.arg(columns, body, align, points);
}

// The 1 and the 6 are only the text stored inside the page fields. They are fixed and do not
// follow the number of pages asked for.
QString masterPage(const LayoutDocuments::Layout &layout)
{
    const QString number = u"<text:page-number text:select-page=\"current\">1</text:page-number>"_s;
    const QString header = layout.justified ? u"Speaker notes — "_s + number +
                                                  u" of <text:page-count>6</text:page-count>"_s
                                            : u"Speaker notes — CONFIDENTIAL"_s;
    const QString footer = layout.justified ? number : u"Page "_s + number;
    // Without furniture the master page is still written, only empty, since it is what links the
    // pages to pm1 and so to the margins and columns.
    const QString furniture = layout.furniture ? u"<style:header><text:p>"_s + header +
                                                     u"</text:p></style:header><style:footer>"
                                                     "<text:p>"_s +
                                                     footer + u"</text:p></style:footer>"_s
                                               : QString();
    return u"<office:master-styles><style:master-page style:name=\"Standard\" "
           "style:page-layout-name=\"pm1\">"_s +
           furniture + u"</style:master-page></office:master-styles>\n"_s;
}

} // namespace

namespace LayoutDocuments {

// The list is built on the first call and lives until the program ends, so callers may keep
// references to its entries.
const std::vector<Layout> &layouts()
{
    static const std::vector<Layout> list = {
        {"one column, gaps", 1, false, true},       {"one column, indents", 1, true, true},
        {"two columns, gaps", 2, false, true},      {"two columns, indents", 2, true, true},
        {"one column, no header", 1, false, false}, {"two columns, justified", 2, true, true, true},
    };
    return list;
}

// Here pages stands for a number of words: 3 pages means adding paragraphs until 1440 words are
// reached. The last round may overshoot, by at most 169 words when it holds a full list and the
// longest paragraph. Zero pages gives an empty body.
QString flatOpenDocument(const Layout &layout, int pages, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> length(minWords, maxWords);
    std::uniform_int_distribution<int> itemLength(4, 20);
    QString body;
    for (int words = 0, paragraph = 0; words < pages * wordsPerPage; ++paragraph) {
        // Heading words are not added to the count. The full stop that sentenceOf appends is cut
        // off again here.
        if (paragraph % headingEvery == 0) {
            body +=
                u"<text:h text:style-name=\"Heading\" text:outline-level=\"1\">%1</text:h>\n"_s.arg(
                    sentenceOf(random, 4).chopped(1).toHtmlEscaped());
        }
        // The list comes in addition to this round's body paragraph, not in its place.
        if (paragraph % listEvery == listEvery - 1) {
            body += u"<text:list text:style-name=\"Bullets\">"_s;
            for (int i = 0; i < 3; ++i) {
                const int n = itemLength(random);
                body += u"<text:list-item><text:p text:style-name=\"Item\">%1</text:p>"
                        "</text:list-item>"_s.arg(sentenceOf(random, n).toHtmlEscaped());
                words += n;
            }
            body += u"</text:list>\n"_s;
        }
        const int n = length(random);
        body += u"<text:p text:style-name=\"Body\">%1</text:p>\n"_s.arg(
            sentenceOf(random, n).toHtmlEscaped());
        words += n;
    }
    // The root declares the four prefixes that the helpers and the body use; an element with
    // another prefix would need its namespace added here.
    return uR"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
)"_s + styles(layout) +
           masterPage(layout) + u"<office:body><office:text>\n"_s + body +
           u"</office:text></office:body></office:document>\n"_s;
}

} // namespace LayoutDocuments
