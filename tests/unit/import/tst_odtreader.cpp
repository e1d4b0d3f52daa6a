/*
 * Feeds small hand-written OpenDocument fragments to OdtReader::readXml and whole fixture files to
 * ScriptImport::read, then compares the text that comes out. The helpers at the top build the XML:
 * listStyle() wraps the levels made by numbered(), items() makes a list that names such a style,
 * and content() puts styles and body into one document. The readXml rows expect raw text with its
 * final line ends, while the file rows check a problem code as well as the text.
 */
#include "import/odtreader.h"
#include "import/scriptimport.h"
#include "importtestutil.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every root element built here must carry these declarations, as a prefix without one makes the
// XML malformed for a namespace-aware parser. Each piece but the last ends in a space to keep the
// attributes apart.
const QByteArray namespaces = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                              "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                              "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                              "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"";

// Both arguments go in unescaped, so they must be well-formed XML. The styles land in
// automatic-styles, ahead of the body that refers to them.
QByteArray content(const QByteArray &text, const QByteArray &styles = {})
{
    return "<office:document-content " + namespaces + "><office:automatic-styles>" + styles +
           "</office:automatic-styles><office:body><office:text>" + text +
           "</office:text></office:body></office:document-content>";
}

// The name has to match the style name given to items(), or the list finds no style.
QByteArray listStyle(const QByteArray &name, const QByteArray &levels)
{
    return "<text:list-style style:name=\"" + name + "\">" + levels + "</text:list-style>";
}

// Format "1" at level 1 labels the first item "(1)". An empty format gives no label at all,
// brackets included, as the "none" list below expects. Levels count from 1.
QByteArray numbered(const QByteArray &format, int level = 1)
{
    return "<text:list-level-style-number text:level=\"" + QByteArray::number(level) +
           "\" style:num-format=\"" + format + "\" style:num-prefix=\"(\" style:num-suffix=\")\"/>";
}

// Each paragraph spells its own position, so a wrong label shows beside it: item 27 of a lettered
// list must read "(aa) i27".
QByteArray items(const QByteArray &style, int count)
{
    QByteArray out = "<text:list text:style-name=\"" + style + "\">";
    for (int i = 1; i <= count; ++i)
        out += "<text:list-item><text:p>i" + QByteArray::number(i) + "</text:p></text:list-item>";
    return out + "</text:list>";
}

} // namespace

class TestOdtReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("styles");
        QTest::addColumn<QString>("expected"); // raw, before cleaning
        // The empty paragraph leaves an empty line. The space before the span and the one inside
        // it collapse into one across the tag, giving "d e", while text:c="3" keeps its three
        // spaces.
        QTest::newRow("white space collapses, kept spaces and breaks stay")
            << QByteArray("<text:p>\n  Two   words\n</text:p><text:p/>"
                          "<text:h>a<text:s text:c=\"3\"/>b<text:tab/>c<text:line-break/>"
                          "d <text:span> e </text:span></text:h>")
            << QByteArray() << u"Two words\n\na   b\tc\nd e\n"_s;
        // The full stop after the comment must still join "Said", so the reader has to return to
        // the same paragraph once it has skipped the note and the annotation.
        QTest::newRow("notes, comments, index and deletions left out")
            << QByteArray("<text:tracked-changes><text:changed-region><text:deletion>"
                          "<text:p>gone</text:p></text:deletion></text:changed-region>"
                          "</text:tracked-changes><text:table-of-content><text:index-body>"
                          "<text:p>Contents 1</text:p></text:index-body></text:table-of-content>"
                          "<text:p>Said<text:note><text:note-citation>1</text:note-citation>"
                          "<text:note-body><text:p>note</text:p></text:note-body></text:note>"
                          "<office:annotation><text:p>comment</text:p></office:annotation>."
                          "</text:p>")
            << QByteArray() << u"Said.\n"_s;
        // An empty paragraph in a cell adds no line, unlike one in the body. A cell with two
        // paragraphs gives two lines, here B and C.
        QTest::newRow("table cells one a line, empty cells none")
            << QByteArray("<table:table><table:table-row><table:table-cell><text:p>A</text:p>"
                          "</table:table-cell><table:table-cell><text:p/></table:table-cell>"
                          "<table:covered-table-cell/><table:table-cell><text:p>B</text:p>"
                          "<text:p>C</text:p></table:table-cell></table:table-row></table:table>"
                          "<text:p>After</text:p>")
            << QByteArray() << u"A\nB\nC\nAfter\n"_s;
        QTest::newRow("list without a style: bullets, label on the first paragraph only")
            << QByteArray("<text:list><text:list-item><text:p>one</text:p><text:p>more</text:p>"
                          "</text:list-item><text:list-header><text:p>head</text:p>"
                          "</text:list-header></text:list>")
            << QByteArray() << u"• one\nmore\nhead\n"_s;
        // 28 lettered items carry the count past z to aa and ab, and four Roman ones reach the
        // subtractive IV. Each list has its own style and starts at one.
        QTest::newRow("numbers in each format, with prefix and suffix")
            << QByteArray(items("D", 2) + items("a", 28) + items("I", 4) + items("none", 1))
            << QByteArray(listStyle("D", numbered("1")) + listStyle("a", numbered("a")) +
                          listStyle("I", numbered("I")) + listStyle("none", numbered("")))
            << u"(1) i1\n(2) i2\n(a) i1\n(b) i2\n(c) i3\n(d) i4\n(e) i5\n(f) i6\n(g) i7\n(h) i8\n"
               "(i) i9\n(j) i10\n(k) i11\n(l) i12\n(m) i13\n(n) i14\n(o) i15\n(p) i16\n(q) i17\n"
               "(r) i18\n(s) i19\n(t) i20\n(u) i21\n(v) i22\n(w) i23\n(x) i24\n(y) i25\n(z) i26\n"
               "(aa) i27\n(ab) i28\n(I) i1\n(II) i2\n(III) i3\n(IV) i4\ni1\n"_s;
        // The second list goes on at 3 because it asks for continued numbering. The third names
        // the same style D without asking, so it starts again at 1.
        QTest::newRow("a list interrupted by a paragraph goes on counting")
            << QByteArray(items("D", 2) + "<text:p>between</text:p>" +
                          "<text:list text:style-name=\"D\" text:continue-numbering=\"true\">"
                          "<text:list-item><text:p>on</text:p></text:list-item></text:list>" +
                          items("D", 1))
            << listStyle("D", numbered("1")) << u"(1) i1\n(2) i2\nbetween\n(3) on\n(1) i1\n"_s;
        // The inner list names no style and takes level 2 of L from the list around it. Its bullet
        // is a private-use character, which must come out as a plain "•". The outer count survives
        // the nesting: 7, then 8.
        QTest::newRow("nested levels, start value, symbol-font bullet")
            << QByteArray("<text:list text:style-name=\"L\"><text:list-item text:start-value=\"7\">"
                          "<text:p>seven</text:p><text:list><text:list-item><text:p>sub</text:p>"
                          "</text:list-item></text:list></text:list-item><text:list-item>"
                          "<text:p>eight</text:p></text:list-item></text:list>")
            << listStyle("L", numbered("1") + "<text:list-level-style-bullet text:level=\"2\" "
                                              "text:bullet-char=\"\xee\x80\x8c\"/>")
            << u"(7) seven\n• sub\n(8) eight\n"_s;
    }

    void read()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, styles);
        QFETCH(QString, expected);
        const std::optional<QString> out = OdtReader::readXml(content(text, styles));
        // Checked first, since the next line dereferences the optional.
        QVERIFY(out);
        QCOMPARE(*out, expected);
    }

    // LibreOffice keeps the list styles of a document in styles.xml.
    void listStylesFromTheStylesPart()
    {
        // The body names style S but defines no styles itself, so the label "(1)" can come only
        // from this second argument.
        const QByteArray styles = "<office:document-styles " + namespaces + "><office:styles>" +
                                  listStyle("S", numbered("1")) +
                                  "</office:styles></office:document-styles>";
        QCOMPARE(OdtReader::readXml(content(items("S", 1)), styles).value_or(QString()),
                 u"(1) i1\n"_s);
    }

    void notADocumentBody()
    {
        // Well-formed XML whose body holds a spreadsheet gives no value at all, which differs from
        // an empty text.
        QVERIFY(!OdtReader::readXml("<office:document-content " + namespaces +
                                    "><office:body><office:spreadsheet/></office:body>"
                                    "</office:document-content>"));
        QVERIFY(!OdtReader::readXml(""));
    }

    void fromFile_data()
    {
        QTest::addColumn<QString>("file");
        // A ScriptImport::Problem held as int; fromFile() casts the outcome the same way before
        // comparing.
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("expected"); // with no problem
        using P = ScriptImport::Problem;
        const QString fromDocx = expectedText(u"expected-odt.txt"_s);
        const QString structure = expectedText(u"expected-structure.txt"_s);
        QTest::newRow("odt from the Word file")
            << u"produced/sample-docx.odt"_s << int(P::None) << fromDocx;
        QTest::newRow("flat odt from the Word file")
            << u"produced/sample-docx.fodt"_s << int(P::None) << fromDocx;
        QTest::newRow("odt with notes, contents, header, lists")
            << u"produced/structure.odt"_s << int(P::None) << structure;
        QTest::newRow("its flat source")
            << u"produced/structure.fodt"_s << int(P::None) << structure;
        QTest::newRow("zip bomb") << u"bad/bomb.odt"_s << int(P::ZipBomb) << QString();
        // A bomb in the styles part alone must fail the whole file.
        QTest::newRow("styles part a zip bomb")
            << u"bad/styles-bomb.odt"_s << int(P::ZipBomb) << QString();
        QTest::newRow("password") << u"bad/password.odt"_s << int(P::Protected) << QString();
        // From here on the rows expect NoText and no partial text, even where a file was merely
        // cut short.
        QTest::newRow("nested too deep") << u"bad/deep.odt"_s << int(P::NoText) << QString();
        QTest::newRow("entity expansion") << u"bad/entities.odt"_s << int(P::NoText) << QString();
        QTest::newRow("malformed") << u"bad/malformed-xml.odt"_s << int(P::NoText) << QString();
        QTest::newRow("truncated") << u"bad/truncated.odt"_s << int(P::NoText) << QString();
        // The part after the colon is no file name: fromFile() splits it off and passes it as the
        // format, so the Word bytes are read as odt.
        QTest::newRow("a Word file renamed")
            << u"produced/sample.docx:odt"_s << int(P::NoText) << QString();
    }

    void fromFile()
    {
        QFETCH(QString, file);
        QFETCH(int, problem);
        QFETCH(QString, expected);
        // Without a colon indexOf() gives -1 and the file is read by its path. With one, the bytes
        // of "produced/sample.docx" go in together with "odt".
        const qsizetype colon = file.indexOf(u':');
        const ScriptImport::Outcome outcome =
            colon < 0 ? ScriptImport::read(fixturePath(u"import/"_s + file))
                      : ScriptImport::read(importFixture(file.left(colon)), file.mid(colon + 1));
        QCOMPARE(int(outcome.problem), problem);
        // value_or() makes a missing text equal to an empty one, which is what the failing rows
        // expect.
        QCOMPARE(outcome.text.value_or(QString()), expected);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestOdtReader)
#include "tst_odtreader.moc"
