/*
 * Runs short RTF snippets through RtfReader::read and compares the raw text, covering line breaks,
 * code pages, Unicode escapes, skipped groups and binary data. Other slots check that input which
 * is not RTF, or is nested too deep, gives no value, and that a full sample matches its expected
 * text after ScriptImport::clean.
 */
#include "import/rtfreader.h"
#include "import/scriptimport.h"
#include "importtestutil.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRtfReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        QTest::newRow("paragraphs and lines")
            << QByteArray("{\\rtf1 One\\par Two\\line Three\\par\\par Four}")
            << u"One\nTwo\nThree\n\nFour"_s;
        QTest::newRow("raw line ends are not text")
            << QByteArray("{\\rtf1 Glued\r\ntogether? No:\ncontinued}")
            << u"Gluedtogether? No:continued"_s;
        // One space after a control word only ends that word. Of the two after \b, the second is
        // text.
        QTest::newRow("delimiting space is eaten, the next one kept")
            << QByteArray("{\\rtf1\\b  bold\\b0 plain}") << u" boldplain"_s;
        QTest::newRow("default code page is 1252")
            << QByteArray("{\\rtf1 Caf\\'e9 \\'93q\\'94}") << u"Café “q”"_s;
        QTest::newRow("declared code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
            << u"Привет"_s;
        // Two escapes make one character, so they can't be decoded byte by byte.
        QTest::newRow("double-byte code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}") << u"あ"_s;
        QTest::newRow("unicode with one fallback")
            << QByteArray("{\\rtf1 J\\u246\\'f6rg}") << u"Jörg"_s;
        // The count of 2 holds within the inner group: both \'96 are dropped as fallback and y
        // stays. With a count of 0, x is text.
        QTest::newRow("unicode, uc0 and uc2")
            << QByteArray("{\\rtf1\\uc0 \\u8212 x{\\uc2 \\u8211\\'96\\'96y}}") << u"—x–y"_s;
        // Values are signed 16-bit: -4064 + 65536 is F020. The other two become D83D and DE00,
        // which must be joined into one character.
        QTest::newRow("negative unicode and surrogate pairs")
            << QByteArray("{\\rtf1 \\u-4064?\\u-10179?\\u-8704?}") << u"\uF020\U0001F600"_s;
        // Three fallback characters are announced, but the group closes first, so the rest of the
        // count must not eat "kept".
        QTest::newRow("fallback stops at group end")
            << QByteArray("{\\rtf1\\uc3 {\\u8364 }kept}") << u"€kept"_s;
        QTest::newRow("special characters")
            << QByteArray("{\\rtf1 a\\emdash b\\endash c\\lquote d\\rquote "
                          "\\ldblquote e\\rdblquote \\bullet\\tab f}")
            << u"a—b–c‘d’“e”•\tf"_s;
        QTest::newRow("control symbols") << QByteArray("{\\rtf1 \\{x\\}\\\\ a\\~b c\\-d e\\_f}")
                                         << u"{x}\\ a\u00A0b cd e\u2011f"_s;
        // The row end adds no line of its own; the last cell has already ended it.
        QTest::newRow("tables: one cell a line")
            << QByteArray("{\\rtf1 \\trowd\\cellx1\\cellx2 A\\cell B\\cell\\row "
                          "\\trowd\\cellx1\\cellx2 C\\cell D\\cell\\row After\\par}")
            << u"A\nB\nC\nD\nAfter\n"_s;
        // A page break right after \par adds no second line end.
        QTest::newRow("tables and pages")
            << QByteArray("{\\rtf1 One\\page Two\\par\\page Three\\sect Four}")
            << u"One\nTwo\nThree\nFour"_s;
        // A group opened with \* and an unknown word is dropped whole, as is the ready-made bullet
        // text in \listtext.
        QTest::newRow("destinations without body text")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red0;}"
                          "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}"
                          "{\\header H}{\\footerl F}{\\pict 0102ff}{\\*\\unknown U}"
                          "{\\listtext\\u8226?\\tab}{\\footnote N}Body}")
            << u"Body"_s;
        QTest::newRow("field result kept, instruction dropped")
            << QByteArray(
                   "{\\rtf1 See {\\field{\\*\\fldinst HYPERLINK \"x\"}"
                   "{\\fldrslt {our site}}} on page {\\field{\\fldinst PAGE}{\\fldrslt 2}}.}")
            << u"See our site on page 2."_s;
        // The four bytes after the space are "}}{x". Reading them as braces would close groups
        // early; the next brace ends the group and b is body text.
        QTest::newRow("binary data skipped")
            << QByteArray("{\\rtf1 a{\\*\\blob\\bin4 }}{x}b}") << u"ab"_s;
        QTest::newRow("binary outside a skipped group")
            << QByteArray("{\\rtf1 a\\bin3 {\\}b}") << u"ab"_s;
        // Groups left open at the end are no failure.
        QTest::newRow("truncated keeps what it had")
            << QByteArray("{\\rtf1 Partial text\\par and") << u"Partial text\nand"_s;
        QTest::newRow("text after the document's end")
            << importFixture(u"bad/unbalanced.rtf"_s) << u"bold"_s;
        // The huge count must not swallow the text: only "?" goes as fallback. A negative binary
        // length skips nothing, so y stays.
        QTest::newRow("huge parameters")
            << QByteArray("{\\rtf1\\uc99999999999999999 \\u99999999999999999999?x\\bin-5 y}")
            << u"\uE3FFxy"_s;
    }

    void read()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        const std::optional<QString> text = RtfReader::read(rtf);
        // A row whose text is missing fails here, before the optional is dereferenced.
        QVERIFY(text);
        QCOMPARE(*text, expected);
    }

    void notRtf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << QByteArray("Just text");
        QTest::newRow("a PDF") << importFixture(u"produced/sample.pdf"_s);
    }

    void notRtf()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!RtfReader::read(bytes));
    }

    void deepNestingGivesNoText()
    {
        // A million open groups must be refused.
        const QByteArray deep =
            "{\\rtf1 " + QByteArray(1'000'000, '{') + "x" + QByteArray(1'000'000, '}') + "}";
        QVERIFY(!RtfReader::read(deep));
        // The outer group counts too, so maxGroupDepth - 1 inner ones reach exactly maxGroupDepth,
        // which is still accepted.
        const QByteArray fine = "{\\rtf1 " + QByteArray(RtfReader::maxGroupDepth - 1, '{') + "x" +
                                QByteArray(RtfReader::maxGroupDepth - 1, '}') + "}";
        QCOMPARE(RtfReader::read(fine).value_or(QString()), u"x"_s);
    }

    void producedDocument()
    {
        const auto text = RtfReader::read(importFixture(u"produced/sample.rtf"_s));
        QVERIFY(text);
        QCOMPARE(ScriptImport::clean(*text), expectedText(u"expected.txt"_s));
    }
};

QTEST_GUILESS_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
