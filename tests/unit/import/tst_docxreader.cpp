#include "import/docxreader.h"
#include "import/scriptimport.h"
#include "import/xmlscanner.h"
#include "importtestutil.h"

#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray wordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

QByteArray docxWithXml(const QByteArray &xml);

// A zip archive holding word/document.xml with the given body.
QByteArray docxWithBody(const QByteArray &body, const QByteArray &ns = wordNamespace)
{
    return docxWithXml("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                       "<w:document xmlns:w=\"" +
                       ns +
                       "\" "
                       "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
                       "<w:body>" +
                       body + "</w:body></w:document>");
}

// A zip archive holding word/document.xml.
QByteArray docxWithXml(const QByteArray &xml)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(u"t.docx"_s).toLocal8Bit();
    int error = 0;
    zip_t *archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t *source = zip_source_buffer(archive, xml.constData(), zip_uint64_t(xml.size()), 0);
    zip_file_add(archive, "word/document.xml", source, ZIP_FL_ENC_UTF_8);
    zip_close(archive); // reads the buffer, which is still alive here
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("could not write a docx");
    return file.readAll();
}

QByteArray run(const QByteArray &text)
{
    return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

} // namespace

class TestDocxReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // raw, before cleaning
        QTest::newRow("paragraphs, runs, empty paragraph")
            << QByteArray("<w:p>" + run("One ") + run("run") + "</w:p><w:p/><w:p>" + run("Two") +
                          "</w:p>")
            << u"One run\n\nTwo\n"_s;
        QTest::newRow("tabs and breaks, tab stops ignored")
            << QByteArray("<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs>"
                          "</w:pPr><w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t>"
                          "<w:cr/><w:t>d</w:t></w:r></w:p>")
            << u"a\tb\nc\nd\n"_s;
        QTest::newRow("page break at a paragraph's start adds no line")
            << QByteArray("<w:p>" + run("Before") +
                          "</w:p><w:p><w:r><w:br w:type=\"page\"/>"
                          "</w:r>" +
                          run("After") + "</w:p>")
            << u"Before\nAfter\n"_s;
        QTest::newRow("table: one cell a line")
            << QByteArray("<w:tbl><w:tblPr/><w:tblGrid/><w:tr><w:tc><w:tcPr/><w:p>" + run("A") +
                          "</w:p></w:tc><w:tc><w:p/></w:tc><w:tc><w:p>" + run("B1") +
                          "</w:p><w:p>" + run("B2") + "</w:p></w:tc></w:tr></w:tbl><w:p>" +
                          run("After") + "</w:p>")
            << u"A\nB1\nB2\nAfter\n"_s;
        QTest::newRow("hyperlink text") << QByteArray("<w:p>" + run("Visit ") +
                                                      "<w:hyperlink r:id=\"rId1\" "
                                                      "xmlns:r=\"urn:r\">" +
                                                      run("our site") + "</w:hyperlink></w:p>")
                                        << u"Visit our site\n"_s;
        QTest::newRow("complex field: result kept")
            << QByteArray("<w:p>" + run("Page ") +
                          "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                          "<w:r><w:instrText> PAGE </w:instrText></w:r>"
                          "<w:r><w:t>ignored</w:t></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
                          run("2") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" + run(".") +
                          "</w:p>")
            << u"Page 2.\n"_s;
        QTest::newRow("nested fields")
            << QByteArray("<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                          "<w:r><w:instrText>IF </w:instrText></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                          "<w:r><w:instrText>PAGE</w:instrText></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
                          run("1") +
                          "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
                          run("yes") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>")
            << u"yes\n"_s;
        QTest::newRow("simple field") << QByteArray("<w:p><w:fldSimple w:instr=\" DATE \">" +
                                                    run("1 May") + "</w:fldSimple></w:p>")
                                      << u"1 May\n"_s;
        QTest::newRow("deleted text and properties")
            << QByteArray("<w:p><w:del><w:r><w:delText>gone</w:delText></w:r></w:del>"
                          "<w:r><w:rPr><w:b/></w:rPr><w:t>kept</w:t></w:r></w:p>"
                          "<w:sectPr><w:pgSz/></w:sectPr>")
            << u"kept\n"_s;
        QTest::newRow("alternate content read once")
            << QByteArray("<w:p><mc:AlternateContent><mc:Choice Requires=\"wps\">" + run("box") +
                          "</mc:Choice><mc:Fallback>" + run("box again") +
                          "</mc:Fallback></mc:AlternateContent></w:p>")
            << u"box\n"_s;
        QTest::newRow("entities and characters")
            << QByteArray("<w:p>" + run("a &amp; b &#x2014; &lt;c&gt;") +
                          "<w:r><w:noBreakHyphen/></w:r></w:p>")
            << u"a & b — <c>\u2011\n"_s;
    }

    void read()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const std::optional<QString> text = DocxReader::read(docxWithBody(body));
        QVERIFY(text);
        QCOMPARE(*text, expected);
    }

    void strictNamespace()
    {
        const auto text =
            DocxReader::read(docxWithBody("<w:p>" + run("Strict") + "</w:p>",
                                          "http://purl.oclc.org/ooxml/wordprocessingml/main"));
        QCOMPARE(text.value_or(QString()), u"Strict\n"_s);
    }

    void namespacesByUriNotPrefix_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected"); // null: no text
        const QByteArray ns = "\"" + wordNamespace + "\"";
        QTest::newRow("default namespace") << QByteArray("<document xmlns=" + ns +
                                                         "><body><p><r><t>Plain</t></r></p></body>"
                                                         "</document>")
                                           << u"Plain\n"_s;
        QTest::newRow("another prefix")
            << QByteArray("<x:document xmlns:x=" + ns +
                          "><x:body><x:p><x:r><x:t>X</x:t><x:br "
                          "x:type='page'/><x:t>Y</x:t></x:r></x:p></x:body></x:document>")
            << u"X\nY\n"_s;
        QTest::newRow("prefix rebound inside")
            << QByteArray("<w:document xmlns:w=" + ns +
                          "><w:body><w:p><w:r><w:t>in</w:t>"
                          "<w:t xmlns:w='urn:other'>out</w:t></w:r></w:p></w:body></w:document>")
            << u"in\n"_s;
        QTest::newRow("CDATA and character references")
            << QByteArray("<w:document xmlns:w=" + ns +
                          "><w:body><w:p><w:r><w:t><![CDATA[a<b]]>"
                          "&#233;&#xE9;&apos;</w:t></w:r></w:p></w:body></w:document>")
            << u"a<béé'\n"_s;
        QTest::newRow("unknown entity") << QByteArray("<w:document xmlns:w=" + ns +
                                                      "><w:body><w:p><w:r><w:t>&nbsp;</w:t>"
                                                      "</w:r></w:p></w:body></w:document>")
                                        << QString();
        QTest::newRow("mismatched end tag") << QByteArray("<w:document xmlns:w=" + ns +
                                                          "><w:body><w:p><w:r><w:t>x</w:r></w:t>"
                                                          "</w:p></w:body></w:document>")
                                            << QString();
        QTest::newRow("unclosed root")
            << QByteArray("<w:document xmlns:w=" + ns + "><w:body><w:p/>") << QString();
        // Every name is looked up among the declared namespaces: their number is bounded.
        const auto declaring = [&ns](size_t count) {
            QByteArray others;
            for (size_t i = 1; i < count; ++i)
                others += " xmlns:p" + QByteArray::number(quint64(i)) + "='urn:p'";
            return QByteArray("<w:document xmlns:w=" + ns + others +
                              "><w:body><w:p><w:r><w:t>many</w:t></w:r></w:p></w:body>"
                              "</w:document>");
        };
        QTest::newRow("as many namespaces as may be declared")
            << declaring(XmlScanner::maxBindings) << u"many\n"_s;
        QTest::newRow("one namespace more") << declaring(XmlScanner::maxBindings + 1) << QString();
    }

    void namespacesByUriNotPrefix()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, expected);
        const std::optional<QString> text = DocxReader::read(docxWithXml(xml));
        if (expected.isNull()) {
            QVERIFY(!text);
        } else {
            QVERIFY(text);
            QCOMPARE(*text, expected);
        }
    }

    void otherXmlGivesNoText()
    {
        QVERIFY(!DocxReader::read(docxWithBody("<w:p>" + run("x") + "</w:p>", "urn:other")));
    }

    void refusesDtdAndEntities()
    {
        QVERIFY(!DocxReader::read(importFixture(u"bad/entities.docx"_s)));
    }

    void boundsInflatedBytes()
    {
        // About two megabytes of XML in six kilobytes of zip.
        const QByteArray bomb = importFixture(u"bad/inflates.docx"_s);
        QVERIFY(!DocxReader::read(bomb, 1024 * 1024));
        QVERIFY(DocxReader::read(bomb, 4 * 1024 * 1024));
    }

    void damaged_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name : {"empty.docx", "truncated.docx", "pdf-renamed.docx",
                                 "malformed-xml.docx", "no-document.docx"})
            QTest::newRow(name) << u"bad/"_s + QString::fromLatin1(name);
    }

    void damaged()
    {
        QFETCH(QString, file);
        QVERIFY(!DocxReader::read(importFixture(file)));
    }

    void producedDocument()
    {
        const auto text = DocxReader::read(importFixture(u"produced/sample.docx"_s));
        QVERIFY(text);
        QCOMPARE(ScriptImport::clean(*text), expectedText(u"expected.txt"_s));
    }
};

QTEST_GUILESS_MAIN(TestDocxReader)
#include "tst_docxreader.moc"
