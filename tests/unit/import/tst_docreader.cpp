#include "import/docreader.h"
#include "import/scriptimport.h"
#include "importtestutil.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDocReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The document holds 8-bit pieces, a table, a tab, empty paragraphs, a page
    // break and two fields (a hyperlink and a page number) whose instructions
    // must not show.
    void producedDocument()
    {
        const auto text = DocReader::read(importFixture(u"produced/sample.doc"_s));
        QVERIFY(text);
        QCOMPARE(ScriptImport::clean(*text), expectedText(u"expected.txt"_s));
        QVERIFY(!text->contains(u"HYPERLINK"_s));
        QVERIFY(!text->contains(u"PAGE"_s));
    }

    void noText_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name :
             {"empty.doc", "truncated.doc", "pdf-renamed.doc", "encrypted.doc", "word95.doc"})
            QTest::newRow(name) << u"bad/"_s + QString::fromLatin1(name);
        QTest::newRow("a docx") << u"produced/sample.docx"_s;
    }

    void noText()
    {
        QFETCH(QString, file);
        QVERIFY(!DocReader::read(importFixture(file)));
    }
};

QTEST_GUILESS_MAIN(TestDocReader)
#include "tst_docreader.moc"
