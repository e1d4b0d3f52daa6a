#include "import/htmlmarkup.h"
#include "import/htmlreader.h"
#include "import/scriptimport.h"
#include "importtestutil.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestHtmlReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("expected"); // after cleaning
        QTest::newRow("paragraphs and breaks")
            << QByteArray("<p>One</p><p>Two<br>Three<br><br>Four</p>")
            << u"One\nTwo\nThree\n\nFour"_s;
        QTest::newRow("empty paragraph with a break is an empty line")
            << QByteArray("<p>a</p><p><br></p><p>b</p>") << u"a\n\nb"_s;
        QTest::newRow("white space collapses, words never glue")
            << QByteArray("<p>  Two\n  lines <b>bold</b>\tand<i> it</i>alic </p>")
            << u"Two lines bold and italic"_s;
        QTest::newRow("inline elements join, blocks break")
            << QByteArray("<div>a<span>b</span><div>c</div>d</div>") << u"ab\nc\nd"_s;
        QTest::newRow("a line feed after <pre> goes, after <pre><b> it stays")
            << QByteArray("<pre>\nx</pre><pre><b>\ny</b></pre>") << u"x\n\ny"_s;
        QTest::newRow("preformatted text kept")
            << QByteArray("<pre>\n  x  =  1\n\ty</pre>after") << u"x  =  1\n\ty\nafter"_s;
        QTest::newRow("script, style, head and comments give nothing")
            << QByteArray("<html><head><title>T</title><style>p{}</style>"
                          "<script>var a = '<p>no</p>';</script></head>"
                          "<body><!-- hidden --><p>Shown</p><script>x()</script>"
                          "<template><p>later</p></template></body></html>")
            << u"Shown"_s;
        QTest::newRow("entities")
            << QByteArray("<p>&lt;a&gt; &amp; &quot;b&quot; &eacute;&#233;&#x2014;&mdash; "
                          "x&nbsp;y &copy</p>")
            << u"<a> & \"b\" éé—— x y ©"_s;
        QTest::newRow("table cells each on a line")
            << QByteArray("<table><tr><td>A</td><td>B</td></tr><tr><th>C</th><td></td></tr>"
                          "</table>After")
            << u"A\nB\nC\nAfter"_s;
        QTest::newRow("lists") << QByteArray(
                                      "<ul><li>One<li>Two</ul><ol><li><p>Three</p></li></ol>")
                               << u"One\nTwo\nThree"_s;
        QTest::newRow("headings and links")
            << QByteArray("<h1>Title</h1>Visit <a href='https://example.org/'>our site</a>.")
            << u"Title\nVisit our site."_s;
        QTest::newRow("remote resources are not loaded")
            << QByteArray("<link rel=stylesheet href='http://127.0.0.1:9/x.css'>"
                          "<img src='http://127.0.0.1:9/i.png' alt='img'>"
                          "<iframe src='http://127.0.0.1:9/'>fallback</iframe>Text")
            << u"Text"_s;
        QTest::newRow("declared charset")
            << QByteArray("<meta charset=\"windows-1251\"><p>\xcf\xf0\xe8\xe2\xe5\xf2</p>")
            << u"Привет"_s;
        QTest::newRow("http-equiv charset")
            << QByteArray("<meta http-equiv='Content-Type' content='text/html; charset=ISO-8859-1'>"
                          "<p>caf\xe9 \x93q\x94</p>")
            << u"café “q”"_s;
        QTest::newRow("undeclared, valid UTF-8") << QByteArray("<p>caf\xc3\xa9</p>") << u"café"_s;
        QTest::newRow("undeclared, not UTF-8: 1252") << QByteArray("<p>caf\xe9</p>") << u"café"_s;
        QTest::newRow("byte-order mark wins over the declaration")
            << QByteArray("\xef\xbb\xbf<meta charset=windows-1251><p>caf\xc3\xa9</p>") << u"café"_s;
        QTest::newRow("UTF-16 with mark") << QByteArray("\xff\xfe<\0p\0>\0\xe9\0", 10) << u"é"_s;
        QTest::newRow("unknown charset falls back")
            << QByteArray("<meta charset=no-such-thing><p>caf\xc3\xa9</p>") << u"café"_s;
    }

    void read()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, expected);
        const std::optional<QString> text = HtmlReader::read(html);
        QVERIFY(text);
        QCOMPARE(ScriptImport::clean(*text), expected);
    }

    void deepNesting()
    {
        const int depth = 200'000;
        QByteArray html;
        // Nothing is closed, so 400,000 elements are open when the text comes. Code that recursed
        // once per level would run out of stack here.
        for (int i = 0; i < depth; ++i)
            html += "<div><span>";
        html += "deep";
        const std::optional<QString> text = HtmlReader::read(html);
        QVERIFY(text);
        QCOMPARE(ScriptImport::clean(*text), u"deep"_s);
    }

    // What the parser is given: the text and the structure, nothing that costs
    // it memory or time without giving text.
    void markupForTheParser_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<int>("depthLimit");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("startTags");
        QTest::newRow("an ordinary page within the depth")
            << QByteArray("<p>a<p>b<ul><li>c<li>d</ul><br><div>e</div>") << 2
            << QByteArray("<p>a<p>b<ul><li>c<li>d</ul><br><div>e</div>") << 7;
        QTest::newRow("start tags past the depth go, their text stays")
            << QByteArray("<div><span><u>x</u></span><p>y</div>") << 1
            << QByteArray("<div>x</span></span><p>y</div>") << 2;
        QTest::newRow("attributes go, a quoted '>' with them")
            << QByteArray("<p class=\"a>b\" id=x>t<br/><svg><path d='M0 >'/></svg></p >") << 512
            << QByteArray("<p>t<br/><svg><path/></svg></p>") << 5;
        QTest::newRow("formatting elements become spans")
            << QByteArray("<b>bold <a href='x'>link</a></b><FONT size=2>small</font>") << 512
            << QByteArray("<span>bold <span>link</span></span><span>small</span>") << 3;
        QTest::newRow("raw text and a lone '<' stay as written")
            << QByteArray("<script type=x>'<div a=1>'</script><title>a<b>c</title>1 < 2 <3") << 512
            << QByteArray("<script>'<div a=1>'</script><title>a<b>c</title>1 < 2 <3") << 2;
        QTest::newRow("comments go, as the parser reads them")
            << QByteArray(
                   "a<!-- <p> -->b<!-->c<!--->d<?php x ?>e<!x>f</3>g<!-- x --!>h<!DOCTYPE html>i")
            << 512 << QByteArray("abcdefgh<!DOCTYPE html>i") << 0;
        QTest::newRow("in SVG, raw text elements are markup")
            << QByteArray("<svg><title><p id=1>t</title><![CDATA[ > <i a=1>]]></svg><style><b>")
            << 512 << QByteArray("<svg><title><p>t</title><![CDATA[ > <span>]]></svg><style><span>")
            << 7;
        QTest::newRow("after plaintext all is text")
            << QByteArray("<plaintext>a<b c=d>") << 512 << QByteArray("<plaintext>a<b c=d>") << 1;
        QTest::newRow("a tag left unfinished at the end goes")
            << QByteArray("text<p class=\"open and <p>") << 512 << QByteArray("text") << 0;
    }

    void markupForTheParser()
    {
        QFETCH(QByteArray, html);
        QFETCH(int, depthLimit);
        QFETCH(QByteArray, expected);
        QFETCH(int, startTags);
        const HtmlMarkup::ForParser markup = HtmlMarkup::forParser(html, depthLimit);
        QCOMPARE(markup.html, expected);
        QCOMPARE(markup.nodes, startTags);
    }

    // Pages whose tree would take gigabytes: refused, or read in proportion to
    // their markup, within a memory limit of a few hundred megabytes.
    void pagesThatWouldExhaustMemory_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("expected"); // cleaned; empty when refused
        QTest::addColumn<int>("refusal");
        const auto paragraphs = [](qsizetype n) { return QByteArray("<p>a").repeated(n); };
        // Each paragraph reopens every formatting element left open: 85 KB took 3.8 GB.
        QByteArray formatting = "<p>";
        for (int i = 0; i < 500; ++i)
            formatting += "<b id=" + QByteArray::number(i) + ">";
        QTest::newRow("formatting left open before many paragraphs")
            << formatting + "x" + paragraphs(20'000)
            << u"x\n"_s + u"a\n"_s.repeated(19'999) + u"a"_s << int(ImportRefusal::None);
        // Each attribute costs about 200 bytes: 19 MB of them took 955 MB.
        QByteArray attributes = "<p";
        for (int i = 0; i < 60; ++i)
            attributes += " a" + QByteArray::number(i);
        attributes += ">x";
        QTest::newRow("attributes on many elements")
            << attributes.repeated(80'000) << u"x\n"_s.repeated(79'999) + u"x"_s
            << int(ImportRefusal::None);
        // Inside SVG the names of raw-text elements are markup like any other.
        QTest::newRow("attributes after SVG")
            << "<svg><textarea>" + attributes.repeated(80'000) << u"x\n"_s.repeated(79'999) + u"x"_s
            << int(ImportRefusal::None);
        // Each comment is a node of its own: 24 MB of them took 1.2 GB.
        QTest::newRow("comments") << QByteArray("a<!---->").repeated(3'000'000)
                                  << u"a"_s.repeated(3'000'000) << int(ImportRefusal::None);
        // Each of these end tags makes an element: 30 MB of them took 2.3 GB.
        QTest::newRow("end tags that make elements")
            << QByteArray("a</p>a</br>").repeated(HtmlReader::maxElements / 2 + 1) << QString()
            << int(ImportRefusal::TooManyElements);
        QTest::newRow("as many elements as a page may have")
            << paragraphs(HtmlReader::maxElements)
            << u"a\n"_s.repeated(HtmlReader::maxElements - 1) + u"a"_s << int(ImportRefusal::None);
        QTest::newRow("one element more") << paragraphs(HtmlReader::maxElements + 1) << QString()
                                          << int(ImportRefusal::TooManyElements);
        QTest::newRow("larger than a page may be") << QByteArray(HtmlReader::maxBytes + 1, 'a')
                                                   << QString() << int(ImportRefusal::TooLarge);
    }

    void pagesThatWouldExhaustMemory()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, expected);
        QFETCH(int, refusal);
        constexpr qint64 budget = 512LL * 1024 * 1024;
        QVERIFY(runsWithinMemory(budget, [&] {
            ImportRefusal why = ImportRefusal::None;
            const std::optional<QString> text = HtmlReader::read(html, &why);
            if (int(why) != refusal || text.has_value() == expected.isEmpty())
                return false;
            return !text || ScriptImport::clean(*text) == expected;
        }));
    }

    void producedDocument()
    {
        const auto text = HtmlReader::read(importFixture(u"produced/sample.html"_s));
        QVERIFY(text);
        QCOMPARE(ScriptImport::clean(*text), expectedText(u"expected-html.txt"_s));
    }
};

QTEST_GUILESS_MAIN(TestHtmlReader)
#include "tst_htmlreader.moc"
