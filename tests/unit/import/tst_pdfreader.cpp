/*
 * Reads PDF fixtures with PdfReader::read, cleans the text and compares it with a stored or
 * literal expectation. Files that are empty, cut short, misnamed or locked must yield no text.
 */
#include "importtestutil.h"
#include "pdfreader.h"
#include "scriptimport.h"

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

    // Page texts are joined by one empty line; the empty middle page adds none.
    void pagesJoined()
    {
        const auto text = PdfReader::read(importFixture(u"produced/three-pages.pdf"_s));
        QVERIFY(text);
        QCOMPARE(ScriptImport::clean(*text), u"Page one.\n\nPage three."_s);
        // This looks at the text before cleaning, so the reader itself must have replaced the form
        // feeds between pages.
        QVERIFY(!text->contains(u'\f'));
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
