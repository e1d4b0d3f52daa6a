#include "import/pdfreader.h"
#include "import/scriptimport.h"
#include "importtestutil.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPdfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void producedDocument()
    {
        const auto text = PdfReader::read(importFixture(u"produced/sample.pdf"_s));
        QVERIFY(text);
        QCOMPARE(ScriptImport::clean(*text), expectedText(u"expected-pdf.txt"_s));
    }

    // Each page's last paragraph ends there (its line is short); the empty middle
    // page adds nothing.
    void pagesJoined()
    {
        const auto text = PdfReader::read(importFixture(u"produced/three-pages.pdf"_s));
        QVERIFY(text);
        QCOMPARE(ScriptImport::clean(*text), u"Page one.\nPage three."_s);
        QVERIFY(!text->contains(u'\f'));
    }

    // Six pages printed by LibreOffice with a running header and "Page N"
    // footers, headings, bulleted lists, paragraphs that run on over pages and
    // columns: the text is the document's, one paragraph a line, as the Word
    // file of the same document gives it (with the bullets).
    void readsLikeTheDocument_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("one column, first-line indents") << u"produced/furniture.pdf"_s;
        QTest::newRow("two columns, gaps between paragraphs")
            << u"produced/furniture-columns.pdf"_s;
    }

    void readsLikeTheDocument()
    {
        QFETCH(QString, file);
        const auto text = PdfReader::read(importFixture(file));
        QVERIFY(text);
        const QString cleaned = ScriptImport::clean(*text);
        QVERIFY(!cleaned.contains(u"CONFIDENTIAL"_s));
        QVERIFY(!cleaned.contains(
            QRegularExpression(u"^Page \\d+$"_s, QRegularExpression::MultilineOption)));
        QCOMPARE(cleaned, expectedText(u"expected-furniture.txt"_s));
    }

    // Symbol-font bullets arrive as private-use characters, which show as boxes.
    void symbolFontBullets()
    {
        const auto text = PdfReader::read(importFixture(u"edge/symbol-bullets.pdf"_s));
        QVERIFY(text);
        QCOMPARE(ScriptImport::clean(*text),
                 u"• Symbol bullet\n• Wingdings square\n• Wingdings diamond\n"
                 u"• Wingdings arrowhead\n• Wingdings tick\n• Office bullet\nLogo left out"_s);
    }

    void noText_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name : {"empty.pdf", "truncated.pdf", "docx-renamed.pdf", "password.pdf"})
            QTest::newRow(name) << u"bad/"_s + QString::fromLatin1(name);
    }

    void noText()
    {
        QFETCH(QString, file);
        // A missing value and an empty string both pass: here it only matters that no characters
        // come out. The reason for the failure is tested through ScriptImport::read instead.
        QVERIFY(!PdfReader::read(importFixture(file)).value_or(QString()).size());
    }
};

QTEST_GUILESS_MAIN(TestPdfReader)
#include "tst_pdfreader.moc"
