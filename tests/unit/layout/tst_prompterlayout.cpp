#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "core/appmodel.h"
#include "core/prefs.h"
#include "core/qsettingsstore.h"
#include "core/script.h"
#include "core/wordmatching.h"
#include "layout/prompterlayout.h"
#include "layout/promptlayout.h"
#include "modelrig.h"

namespace {

using Style = PrompterLayout::Style;

const QString speech = QStringLiteral(
    "Good evening, and thank you all for coming. Tonight I want to talk about the river — "
    "the bridge we almost lost in 2019 — and what it will take to keep it standing.\n"
    "Jolly gypsies quietly pack boxes; ÉTUDE, Ångström, façade, naïve.\n\n"
    "The last paragraph: fifty years, give or take.");

// Word pieces that stress line breaking: glue that forbids a break after a word,
// dashes that allow one only on one side, hanging spaces, forced breaks, long words,
// right-to-left runs, combining marks, emoji sequences and an unpaired surrogate.
const QStringList pieces = {
    QStringLiteral("the"),
    QStringLiteral("quick"),
    QStringLiteral("brown"),
    QStringLiteral("extraordinarily"),
    QStringLiteral("fox,"),
    QStringLiteral("jumps."),
    QStringLiteral("over"),
    QStringLiteral("lazy"),
    QStringLiteral("dog's"),
    QStringLiteral("e-mail"),
    QStringLiteral("10\u00A0km"),
    QStringLiteral("a\u202Fb"),
    QStringLiteral("word\u2014next"),
    QStringLiteral("one\u2013two"),
    QStringLiteral("—"),
    QStringLiteral("\u2026"),
    QStringLiteral("(quoted)"),
    QStringLiteral("\u05E9\u05DC\u05D5\u05DD"),
    QStringLiteral("\u0645\u0631\u062D\u0628\u0627"),
    QStringLiteral("cafe\u0301"),
    QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467"),
    QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y"),
    QStringLiteral("Supercalifragilisticexpialidocious-and-then-some-more-words"),
    QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
    QStringLiteral("2024."),
};
const QStringList gaps = {
    QStringLiteral(" "),      QStringLiteral(" "),        QStringLiteral(" "),
    QStringLiteral(" "),      QStringLiteral("  "),       QStringLiteral("\t"),
    QStringLiteral("\n"),     QStringLiteral("\r\n"),     QStringLiteral("\n\n"),
    QStringLiteral(" \n"),    QStringLiteral("\u00A0"),   QStringLiteral("\u3000"),
    QStringLiteral("\u2014"), QStringLiteral(" \u2013 "), QStringLiteral("\u2028"),
};

QString randomText(QRandomGenerator &rng, int words)
{
    QString text;
    if (rng.bounded(4) == 0)
        text += gaps[rng.bounded(gaps.size())];
    for (int i = 0; i < words; ++i) {
        text += pieces[rng.bounded(pieces.size())];
        text += gaps[rng.bounded(gaps.size())];
    }
    if (rng.bounded(2) == 0)
        text.chop(1); // sometimes end on a word, sometimes on a gap
    return text;
}

// Counts pixels of `image` within `rect` that are close to `colour`.
int countNear(const QImage &image, const QRect &rect, const QColor &colour)
{
    int count = 0;
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 &&
                std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

// The lowest row holding anything but the background, or -1.
int lowestInk(const QImage &image)
{
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::black)
                return y;
    return -1;
}

// Two layouts of one text agree in every line, every measure and every pixel.
void compareLayouts(const PrompterLayout &edited, const PrompterLayout &fresh)
{
    QCOMPARE(edited.text(), fresh.text());
    QCOMPARE(edited.lineCount(), fresh.lineCount());
    QCOMPARE(edited.lineStarts(), fresh.lineStarts());
    for (int i = 0; i < fresh.lineCount(); ++i)
        QCOMPARE(edited.lineRect(i), fresh.lineRect(i));
    for (qsizetype end = 0; end <= fresh.text().size(); ++end)
        QCOMPARE(edited.linesUpTo(end), fresh.linesUpTo(end));
    QImage a(220, int(fresh.height()) + 10, QImage::Format_ARGB32);
    QImage b = a;
    for (auto [image, layout] : {std::pair{&a, &edited}, std::pair{&b, &fresh}}) {
        image->fill(Qt::black);
        QPainter painter(image);
        layout->draw(&painter, {0, 0}, Qt::white, Qt::yellow, Cuts{5, 9});
    }
    QCOMPARE(a, b);
}

} // namespace

class TestPrompterLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesFitTheirHeight_data();
    void linesFitTheirHeight();
    void prefixMatchesCachedAnswer_data();
    void prefixMatchesCachedAnswer();
    void paragraphs_data();
    void paragraphs();
    void badInput();
    void laysOutOnlyOnChange();
    void editMatchesAFreshLayout_data();
    void editMatchesAFreshLayout();
    void slicedLayoutMatchesTheWhole_data();
    void slicedLayoutMatchesTheWhole();
    void freshCharacters_data();
    void freshCharacters();
    void sharedLayoutFollowsChanges();
    void drawsThreeRuns_data();
    void drawsThreeRuns();
    void drawsOnlyTheClip();
    void typefaceKeepsLinesInTheBox_data();
    void typefaceKeepsLinesInTheBox();
    void cueNotesDimAndItalic();
    void cueNotesThroughEdits_data();
    void cueNotesThroughEdits();
};

void TestPrompterLayout::linesFitTheirHeight_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("spacing");
    for (int size = 12; size <= 40; ++size)
        for (double spacing : {1.0, 1.5, 2.0})
            QTest::addRow("%d/%g", size, spacing) << double(size) << spacing;
}

// N × lineHeight holds N lines: by the glyph boxes of the layout, and by the ink drawn.
void TestPrompterLayout::linesFitTheirHeight()
{
    QFETCH(double, size);
    QFETCH(double, spacing);
    PrompterLayout layout;
    layout.setContent(speech, {size, spacing, false, 300});
    const double lineHeight = Prefs::lineHeightFor(size, spacing);
    QCOMPARE(layout.lineHeight(), lineHeight);
    QVERIFY(layout.lineCount() >= 6);
    QCOMPARE(layout.height(), layout.lineCount() * lineHeight);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QRectF box = layout.lineRect(i);
        QVERIFY2(box.top() >= i * lineHeight - 1e-6, qPrintable(QString::number(i)));
        QVERIFY2(box.bottom() <= (i + 1) * lineHeight + 1e-6, qPrintable(QString::number(i)));
    }

    // Drawn into a box of N lines and one more spare line, nothing reaches the spare
    // line, and the last line leaves ink in its own slot.
    const int n = layout.lineCount();
    QImage image(300, int(std::ceil((n + 1) * lineHeight)), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    layout.draw(&painter, {0, 0}, Qt::white, Qt::white);
    painter.end();
    const int lowest = lowestInk(image);
    QVERIFY(lowest < n * lineHeight);
    QVERIFY(lowest >= (n - 1) * lineHeight);
}

void TestPrompterLayout::prefixMatchesCachedAnswer_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<bool>("alignLeft");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("20 centred") << 20.0 << 1.0 << false << 1u;
    QTest::newRow("20 left") << 20.0 << 1.5 << true << 2u;
    QTest::newRow("13.5 centred") << 13.5 << 2.0 << false << 3u;
    QTest::newRow("37 left") << 37.0 << 1.0 << true << 4u;
}

// The cached answer equals laying the prefix out on its own, at every word end (where
// the follow target asks) and at every other position as well.
void TestPrompterLayout::prefixMatchesCachedAnswer()
{
    QFETCH(double, size);
    QFETCH(double, spacing);
    QFETCH(bool, alignLeft);
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    PrompterLayout whole;
    PrompterLayout prefix;
    int compared = 0;
    for (int t = 0; t < 12; ++t) {
        const QString text = randomText(rng, 10 + rng.bounded(40));
        const double width = 40 + rng.bounded(560);
        const Style style{size, spacing, alignLeft, width};
        whole.setContent(text, style);
        QList<qsizetype> ends;
        for (const TextRange &r : WordMatching::split(text).ranges)
            ends << r.upper;
        if (t % 3 == 0) // every position for some texts
            for (qsizetype e = 0; e <= text.size(); ++e)
                ends << e;
        ends << 0 << text.size();
        for (qsizetype end : ends) {
            prefix.setContent(text.left(end), style);
            if (whole.linesUpTo(end) != prefix.lineCount())
                QFAIL(qPrintable(QStringLiteral("width %1, end %2: %3 lines, alone %4, text ")
                                     .arg(width)
                                     .arg(end)
                                     .arg(whole.linesUpTo(end))
                                     .arg(prefix.lineCount()) +
                                 QString::fromLatin1(text.toUtf8().toPercentEncoding(" "))));
            QCOMPARE(whole.heightUpTo(end), std::ceil(prefix.height() - 1e-6));
            ++compared;
        }
    }
    QVERIFY(compared > 500);
}

void TestPrompterLayout::paragraphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("one word") << QStringLiteral("word") << 1;
    QTest::newRow("trailing break") << QStringLiteral("word\n") << 1;
    QTest::newRow("only a break") << QStringLiteral("\n") << 1;
    QTest::newRow("blank line") << QStringLiteral("a\n\nb") << 3;
    QTest::newRow("crlf is one break") << QStringLiteral("a\r\nb\r\n") << 2;
    QTest::newRow("lone cr") << QStringLiteral("a\rb") << 2;
    QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c") << 3;
    QTest::newRow("spaces only") << QStringLiteral("    ") << 1;
}

void TestPrompterLayout::paragraphs()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    PrompterLayout layout;
    layout.setContent(text, {20, 1, false, 400});
    QCOMPARE(layout.lineCount(), lines);
    QCOMPARE(layout.linesUpTo(text.size()), lines);
    QCOMPARE(layout.heightUpTo(0), 0.0);
}

void TestPrompterLayout::badInput()
{
    const QString longWord(10000, QChar(u'w'));
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const QList<Style> styles = {{nan, 1, false, 300}, {inf, 1, false, 300}, {0, 1, false, 300},
                                 {-4, 1, false, 300},  {1e9, 1, false, 300}, {20, nan, false, 300},
                                 {20, 1, false, 0},    {20, 1, false, nan},  {20, 1, false, -5},
                                 {20, 1, false, inf}};
    QImage image(200, 200, QImage::Format_RGB32);
    for (const Style &style : styles) {
        PrompterLayout layout;
        layout.setContent(longWord.left(500) + QStringLiteral(" x") + QChar(0xDC00) + QChar(0xD800),
                          style);
        QVERIFY(layout.fontSize() >= PrompterLayout::minFontSize);
        QVERIFY(layout.fontSize() <= PrompterLayout::maxFontSize);
        QVERIFY(std::isfinite(layout.height()));
        QVERIFY(layout.lineCount() >= 1);
        QPainter painter(&image);
        layout.draw(&painter, {0, 0}, Qt::white, Qt::red, Cuts{3, 2});
    }
    QCOMPARE(PrompterLayout::usableFontSize(nan), PrompterLayout::minFontSize);
    QCOMPARE(PrompterLayout::usableFontSize(-1), PrompterLayout::minFontSize);
    QCOMPARE(PrompterLayout::usableFontSize(inf), PrompterLayout::minFontSize);
    QCOMPARE(PrompterLayout::usableFontSize(1e9), PrompterLayout::maxFontSize);
    QCOMPARE(PrompterLayout::prompterFont(nan).pointSizeF(), PrompterLayout::minFontSize);

    // A single word of 10,000 characters wraps anywhere, and positions outside the
    // text are taken as its ends.
    PrompterLayout layout;
    layout.setContent(longWord, {20, 1, true, 300});
    QVERIFY(layout.lineCount() > 100);
    QCOMPARE(layout.linesUpTo(longWord.size() + 50), layout.lineCount());
    QCOMPARE(layout.linesUpTo(-3), 0);
    PrompterLayout prefix;
    prefix.setContent(longWord.left(4321), layout.style());
    QCOMPARE(layout.linesUpTo(4321), prefix.lineCount());
}

void TestPrompterLayout::laysOutOnlyOnChange()
{
    PrompterLayout layout;
    const Style style{20, 1, false, 300};
    QVERIFY(layout.setContent(QString(), style)); // the first call always lays out
    QVERIFY(!layout.setContent(QString(), style));
    QVERIFY(layout.setContent(speech, style));
    QVERIFY(!layout.setContent(speech, style));
    QVERIFY(!layout.setContent(QString(speech.data(), speech.size()), style)); // equal copy
    QVERIFY(layout.setContent(speech, {21, 1, false, 300}));
    QVERIFY(layout.setContent(speech, {21, 1.5, false, 300}));
    QVERIFY(layout.setContent(speech, {21, 1.5, true, 300}));
    QVERIFY(layout.setContent(speech, {21, 1.5, true, 301}));
    QVERIFY(layout.setContent(speech + u'!', {21, 1.5, true, 301}));
}

void TestPrompterLayout::editMatchesAFreshLayout_data()
{
    // Each edit replaces `length` characters at `at` of the text with `with`.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("with");
    const QString paragraphs = speech + QStringLiteral("\n\nOne more.\nAnd the end.");
    const int second = int(paragraphs.indexOf(u'\n'));
    QTest::newRow("typing in the first paragraph")
        << paragraphs << 10 << 0 << QStringLiteral("xx ");
    QTest::newRow("a paragraph grows a line")
        << paragraphs << second - 3 << 0 << QStringLiteral(" and a few more words to wrap");
    QTest::newRow("a break joins two paragraphs") << paragraphs << second << 1 << QString();
    QTest::newRow("a new break splits one") << paragraphs << 20 << 0 << QStringLiteral("\n");
    QTest::newRow("typing at the very end")
        << paragraphs << int(paragraphs.size()) << 0 << QStringLiteral(" More");
    QTest::newRow("the last break removed")
        << paragraphs + u'\n' << int(paragraphs.size()) << 1 << QString();
    QTest::newRow("typing at the start") << paragraphs << 0 << 0 << QStringLiteral("So. ");
    QTest::newRow("an empty paragraph filled")
        << paragraphs << second + 1 << 0 << QStringLiteral("Filled.");
    const QString crlf = QStringLiteral("First line.\r\nSecond line.\r\n\r\nThird.");
    QTest::newRow("CR of a CRLF removed") << crlf << 11 << 1 << QString();
    QTest::newRow("LF after a CR added")
        << QStringLiteral("One.\rTwo.\rThree.") << 5 << 0 << QStringLiteral("\n");
    QTest::newRow("everything replaced")
        << paragraphs << 0 << int(paragraphs.size()) << QStringLiteral("New.\n\nText.");
    QTest::newRow("the same paragraph twice, one dropped")
        << QStringLiteral("Same.\nSame.\nSame.") << 0 << 6 << QString();
}

// An edit lays out again only the paragraphs it touched; what it gives must be
// exactly what laying the edited text out afresh gives.
void TestPrompterLayout::editMatchesAFreshLayout()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(int, length);
    QFETCH(QString, with);
    const Style style{20, 1, false, 200};
    PrompterLayout edited;
    edited.setContent(text, style);
    const QString after = QString(text).replace(at, length, with);
    QVERIFY(edited.setContent(after, style));
    PrompterLayout fresh;
    fresh.setContent(after, style);

    compareLayouts(edited, fresh);
}

void TestPrompterLayout::slicedLayoutMatchesTheWhole_data()
{
    QTest::addColumn<QString>("text");
    const QString paragraphs = speech + QStringLiteral("\n\nOne more.\nAnd the end.");
    QTest::newRow("paragraphs and an empty line") << paragraphs;
    QTest::newRow("a break at the very end") << paragraphs + u'\n';
    QTest::newRow("CRLF breaks") << QStringLiteral("First line.\r\nSecond line.\r\n\r\nThird.");
    QTest::newRow("one paragraph") << speech;
    QTest::newRow("only breaks") << QStringLiteral("\n\n\n");
    QTest::newRow("empty") << QString();
}

// A layout made a slice at a time answers for what it has so far, and once complete
// is exactly the layout made in one go.
void TestPrompterLayout::slicedLayoutMatchesTheWhole()
{
    QFETCH(QString, text);
    const Style style{20, 1, false, 200};
    PrompterLayout whole;
    whole.setContent(text, style);

    PrompterLayout sliced;
    sliced.setContent(QStringLiteral("Something else first."), {30, 1, true, 300});
    QVERIFY(sliced.beginContent(text, style));
    QVERIFY(!sliced.beginContent(text, style));
    int slices = 0;
    // A deadline already past still adds one paragraph per slice.
    while (!sliced.continueLayout(std::chrono::steady_clock::now())) {
        ++slices;
        QVERIFY(sliced.lineCount() > 0);
        QVERIFY(sliced.laidOutTo() < text.size());
        const std::vector<qsizetype> &starts = sliced.lineStarts();
        QVERIFY(std::equal(starts.begin(), starts.end(), whole.lineStarts().begin()));
        // Positions not laid out yet fall on the last line known.
        QCOMPARE(sliced.lineOf(text.size()), sliced.lineCount() - 1);
        QCOMPARE(sliced.linesUpTo(text.size()), sliced.lineCount());
        QCOMPARE(sliced.height(), sliced.lineCount() * whole.lineHeight());
    }
    QCOMPARE(slices > 0, text.count(u'\n') > 1);
    QVERIFY(sliced.isComplete());
    QCOMPARE(sliced.lineStarts(), whole.lineStarts());
    QCOMPARE(sliced.height(), whole.height());
    for (qsizetype end = 0; end <= text.size(); ++end)
        QCOMPARE(sliced.linesUpTo(end), whole.linesUpTo(end));
    QImage a(220, int(whole.height()) + 10, QImage::Format_ARGB32);
    QImage b = a;
    for (auto [image, layout] : {std::pair{&a, &sliced}, std::pair{&b, &whole}}) {
        image->fill(Qt::black);
        QPainter painter(image);
        layout->draw(&painter, {0, 0}, Qt::white, Qt::yellow, Cuts{5, 9});
    }
    QCOMPARE(a, b);

    // Set again while incomplete, the same text is finished at once; an edited one is
    // laid out afresh where no paragraph was laid out yet.
    sliced.beginContent(QStringLiteral("x"), style);
    sliced.beginContent(text, style);
    QCOMPARE(sliced.setContent(text, style), !text.isEmpty() || !sliced.isComplete());
    QCOMPARE(sliced.lineStarts(), whole.lineStarts());
    if (text.size() > 20) {
        const QString edited = QString(text).insert(text.size() - 5, QStringLiteral("more "));
        sliced.beginContent(text, {21, 1, false, 200});
        sliced.beginContent(text, style);
        sliced.continueLayout(std::chrono::steady_clock::now());
        QVERIFY(sliced.setContent(edited, style));
        PrompterLayout fresh;
        fresh.setContent(edited, style);
        QCOMPARE(sliced.lineStarts(), fresh.lineStarts());
    }
}

void TestPrompterLayout::freshCharacters_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<qsizetype>("fresh");
    QTest::addColumn<bool>("sliced"); // the current layout has only its first paragraph
    const QString text = QStringLiteral("First paragraph here.\nSecond one.\nThird and last.");
    QTest::newRow("nothing changed") << text << 20.0 << qsizetype(0) << false;
    QTest::newRow("another size") << text << 21.0 << text.size() << false;
    QTest::newRow("a word typed in the middle")
        << QString(text).insert(25, QStringLiteral("new ")) << 20.0 << qsizetype(4) << false;
    QTest::newRow("another text") << QStringLiteral("Nothing alike") << 20.0 << qsizetype(13)
                                  << false;
    QTest::newRow("the rest of a sliced layout")
        << text << 20.0 << text.size() - text.indexOf(u'\n') - 1 << true;
    QTest::newRow("an edit at the end of a sliced layout")
        << text + u'!' << 20.0 << text.size() + 1 - text.indexOf(u'\n') - 1 << true;
}

// What a caller weighs before laying a text out in one go.
void TestPrompterLayout::freshCharacters()
{
    QFETCH(QString, next);
    QFETCH(double, fontSize);
    QFETCH(qsizetype, fresh);
    QFETCH(bool, sliced);
    const QString text = QStringLiteral("First paragraph here.\nSecond one.\nThird and last.");
    const Style style{20, 1, false, 200};
    PrompterLayout layout;
    QCOMPARE(layout.freshCharacters(text, style), text.size());
    if (sliced) {
        layout.beginContent(text, style);
        layout.continueLayout(std::chrono::steady_clock::now());
        QVERIFY(!layout.isComplete());
    } else {
        layout.setContent(text, style);
    }
    QCOMPARE(layout.freshCharacters(next, {fontSize, 1, false, 200}), fresh);
}

// The shared layout follows the current script, its style and the box width; it
// lays the script out when asked after a change, once, and measures another text
// (one the tracker still holds) on the side in the same style.
void TestPrompterLayout::sharedLayoutFollowsChanges()
{
    ModelRig rig;
    AppModel &model = *rig.model;
    PromptLayout layout({model.store(), model.prefs(), model.display()});
    model.store().setCurrentId(model.store().add(QStringLiteral("T"), speech).id);
    QCOMPARE(layout.layoutsMade(), 0);
    // Until the panel has measured its box, the width setting stands in.
    QCOMPARE(layout.width(), 0.0);
    QCOMPARE(layout.lines().width(), model.prefs().panelWidth());
    layout.setWidth(150);
    const qsizetype end = speech.indexOf(QStringLiteral("standing")) + 8;
    PrompterLayout alone;
    alone.setContent(speech.left(end), {20, 1, false, 150});
    QCOMPARE(layout.heightUpTo(speech, end), alone.heightUpTo(end));
    QCOMPARE(layout.heightUpTo(speech, 0), 0.0);
    QCOMPARE(layout.layoutsMade(), 2);
    model.prefs().setLineSpacing(1.5);
    QCOMPARE(layout.heightUpTo(QStringLiteral("one two"), 3), 39.0);
    QCOMPARE(layout.laidOut().text(), speech);
    QCOMPARE(layout.laidOut().lineHeight(), 39.0);
    QCOMPARE(layout.layoutsMade(), 3);
    // Colours leave the lines as they are.
    model.prefs().setTextHex(QStringLiteral("#FF0000"));
    (void)layout.lines();
    QCOMPARE(layout.style().textHex, model.prefs().textHex());
    QCOMPARE(layout.layoutsMade(), 3);
    model.store().setCurrentId(model.store().add(QStringLiteral("Empty"), QString()).id);
    QCOMPARE(layout.lines().text(), Script::emptyText());
}

void TestPrompterLayout::drawsThreeRuns_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qsizetype>("said");
    QTest::addColumn<qsizetype>("nextEnd");
    // "lit lit NEXT rest rest"
    QTest::newRow("middle word") << true << qsizetype(8) << qsizetype(12);
    QTest::newRow("first word") << true << qsizetype(0) << qsizetype(3);
    QTest::newRow("all said") << true << qsizetype(22) << qsizetype(22);
    QTest::newRow("said past the end") << false << qsizetype(30) << qsizetype(31);
    QTest::newRow("next before said") << false << qsizetype(8) << qsizetype(4);
    QTest::newRow("negative") << false << qsizetype(-1) << qsizetype(3);
}

// Colours come as runs at drawing time: lit before `said`, the next word underlined in
// lit, the rest in the text colour; cuts that do not fit the text draw it plainly.
void TestPrompterLayout::drawsThreeRuns()
{
    QFETCH(bool, valid);
    QFETCH(qsizetype, said);
    QFETCH(qsizetype, nextEnd);
    const QString text = QStringLiteral("lit lit NEXT rest rest");
    const QColor colour(0, 255, 0);
    const QColor lit(255, 0, 0);
    PrompterLayout layout;
    layout.setContent(text, {30, 1, true, 1000});
    QCOMPARE(layout.lineCount(), 1);
    QImage image(1000, int(layout.height()), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    layout.draw(&painter, {0, 0}, colour, lit, Cuts{said, nextEnd});
    painter.end();

    // Horizontal extent of text[from, to) on the single line, in whole pixels.
    PrompterLayout part;
    const auto span = [&](qsizetype from, qsizetype to) {
        part.setContent(text.left(from), layout.style());
        const int left = from == 0 ? 0 : int(std::ceil(part.lineRect(0).right())) + 1;
        part.setContent(text.left(to), layout.style());
        const int right = int(std::floor(part.lineRect(0).right())) - 1;
        return QRect(left, 0, right - left, image.height());
    };
    // The text has no descenders: glyphs above the baseline, the underline below it.
    const int baseline = int(layout.lineRect(0).top() + QFontMetricsF(layout.font()).ascent());
    const QRect glyphs(0, 0, image.width(), baseline);
    const QRect below(0, baseline + 2, image.width(), image.height());
    const int litPixels = countNear(image, glyphs, lit);
    if (!valid || said == 0) {
        QCOMPARE(litPixels, 0);
        QVERIFY(countNear(image, glyphs, colour) > 100);
    }
    if (!valid) {
        QCOMPARE(countNear(image, below, lit), 0);
        return;
    }
    if (said == text.size()) {
        QCOMPARE(countNear(image, image.rect(), colour), 0); // all lit, nothing underlined
        QVERIFY(litPixels > 100);
        return;
    }
    const QRect litSpan = span(0, said).intersected(glyphs);
    const QRect nextSpan = span(said, nextEnd);
    const QRect restSpan = span(nextEnd, text.size()).intersected(glyphs);
    QCOMPARE(countNear(image, litSpan, colour), 0);
    QCOMPARE(countNear(image, restSpan, lit), 0);
    QVERIFY(countNear(image, nextSpan.intersected(glyphs), colour) > 50);
    QCOMPARE(countNear(image, nextSpan.intersected(glyphs), lit), 0);
    // The underline: lit pixels under the next word and nowhere else below the glyphs.
    const int underline = countNear(image, nextSpan.intersected(below), lit);
    QVERIFY(underline >= nextSpan.width());
    QCOMPARE(countNear(image, below, lit),
             countNear(image, span(std::max(qsizetype(0), said - 1), nextEnd + 1) & below, lit));
}

void TestPrompterLayout::drawsOnlyTheClip()
{
    PrompterLayout layout;
    layout.setContent(speech, {20, 1, false, 300});
    const double lineHeight = layout.lineHeight();
    QImage image(300, int(layout.height()), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The block moved up by one line and a clip of rows [L, 3L): only the block's lines
    // 2 and 3 (counted from 0) are drawn; the rows of its line 1, [0, L), stay blank.
    const QRectF clip(0, lineHeight, 300, 2 * lineHeight);
    layout.draw(&painter, {0, -lineHeight}, Qt::white, Qt::white, std::nullopt, clip);
    painter.end();
    QCOMPARE(countNear(image, QRect(0, 0, 300, int(lineHeight) - 1), Qt::white), 0);
    QVERIFY(countNear(image, QRect(0, int(lineHeight), 300, int(lineHeight)), Qt::white) > 50);
    QCOMPARE(countNear(image, QRect(0, int(3 * lineHeight) + 1, 300, image.height()), Qt::white),
             0);
}

void TestPrompterLayout::typefaceKeepsLinesInTheBox_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<bool>("alignLeft");
    QTest::newRow("default") << QString() << QString() << 0.0 << false;
    QTest::newRow("Quicksand bold, widest spacing")
        << QStringLiteral("Quicksand") << QStringLiteral("bold") << 30.0 << false;
    QTest::newRow("DejaVu Sans bold, widest spacing, left")
        << QStringLiteral("DejaVu Sans") << QStringLiteral("bold") << 30.0 << true;
    QTest::newRow("DejaVu Sans regular, some spacing")
        << QStringLiteral("DejaVu Sans") << QStringLiteral("regular") << 12.0 << false;
    QTest::newRow("a family that is not installed")
        << QStringLiteral("No Such Family 9") << QStringLiteral("semibold") << 20.0 << false;
}

void TestPrompterLayout::typefaceKeepsLinesInTheBox()
{
    QFETCH(QString, family);
    QFETCH(QString, weight);
    QFETCH(double, spacing);
    QFETCH(bool, alignLeft);
    constexpr double width = 300;
    constexpr int margin = 100; // room to see ink that spills over either side
    const QString text = speech + QStringLiteral(" WWWWWWWW MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM.");
    PrompterLayout plain;
    plain.setContent(text, {20, 1, alignLeft, width});
    PrompterLayout layout;
    layout.setContent(text, {20, 1, alignLeft, width, {family, weight, spacing}});
    if (QFontDatabase::families().contains(family))
        QCOMPARE(layout.font().family(), family);
    if (!weight.isEmpty())
        QCOMPARE(layout.font().weight() >= QFont::Bold, weight == QLatin1String("bold"));
    // Wider letters take more lines: the spacing is measured, not only drawn.
    if (spacing >= 20)
        QVERIFY(layout.lineCount() > plain.lineCount());
    // Every line's ink stays inside the box, however wide the letters are.
    QImage image(int(width) + 2 * margin, int(layout.height() + layout.lineHeight()),
                 QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    layout.draw(&painter, {double(margin), 0}, Qt::white, Qt::white);
    painter.end();
    constexpr int antialiasing = 1;
    QCOMPARE(countNear(image, QRect(0, 0, margin - antialiasing, image.height()), Qt::white), 0);
    QCOMPARE(countNear(image,
                       QRect(margin + int(width) + antialiasing, 0, margin - antialiasing,
                             image.height()),
                       Qt::white),
             0);
    QVERIFY(countNear(image, QRect(margin, 0, int(width), image.height()), Qt::white) > 100);
    for (int line = 0; line < layout.lineCount(); ++line)
        QVERIFY2(layout.lineRect(line).right() <= width + 1e-6, qPrintable(QString::number(line)));
    // The typeface belongs to the style: changing it lays the text out again.
    QVERIFY(layout.setContent(text, {20, 1, alignLeft, width, {family, weight, spacing + 1}}));
}

// Cue notes are drawn dimmed, never lit, wherever the cuts fall;
// without the style's cue notes brackets are text like any other.
void TestPrompterLayout::cueNotesDimAndItalic()
{
    const QString text = QStringLiteral("Say [look up] this");
    const TextRange note{4, 13};
    const QColor colour(0, 255, 0);
    const QColor lit(255, 0, 0);
    for (const bool cueNotes : {true, false}) {
        PrompterLayout layout;
        layout.setContent(text, {30, 1, true, 1000, {}, cueNotes});
        QCOMPARE(layout.cueNotes(), cueNotes ? QList<TextRange>{note} : QList<TextRange>{});
        QImage image(1000, int(layout.height()), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        // All of it said: the note still shows in the dimmed text colour.
        layout.draw(&painter, {0, 0}, colour, lit, Cuts{text.size(), text.size()});
        painter.end();
        PrompterLayout part;
        const auto span = [&](qsizetype from, qsizetype to) {
            part.setContent(text.left(from), layout.style());
            const int left = int(std::ceil(part.lineRect(0).right())) + 1;
            part.setContent(text.left(to), layout.style());
            const int right = int(std::floor(part.lineRect(0).right())) - 1;
            return QRect(left, 0, right - left, image.height());
        };
        const QRect inNote = span(note.lower + 1, note.upper - 1);
        const QColor dim(0, 128, 0);
        if (cueNotes) {
            QCOMPARE(countNear(image, inNote, lit), 0);
            QCOMPARE(countNear(image, inNote, colour), 0);
            QVERIFY(countNear(image, inNote, dim) > 50);
        } else {
            QVERIFY(countNear(image, inNote, lit) > 50);
        }
    }
}

void TestPrompterLayout::cueNotesThroughEdits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("with");
    const QString open =
        QStringLiteral("Say [pause and then go on with a sentence long enough to wrap over lines, "
                       "and more of it still.\nAnother paragraph [with a note] here.");
    const int close = int(open.indexOf(QLatin1String("pause"))) + 5;
    QTest::newRow("a bracket closes a note") << open << close << 0 << QStringLiteral("]");
    const QString closed = QString(open).insert(close, u']');
    QTest::newRow("a note's bracket removed") << closed << close << 1 << QString();
    QTest::newRow("typing inside a note") << closed << close - 2 << 0 << QStringLiteral("xx");
    QTest::newRow("an outer bracket wraps a note") << closed << 0 << 0 << QStringLiteral("[");
    QTest::newRow("a break cuts a note") << closed << close - 3 << 0 << QStringLiteral("\n");
    // A paragraph this long is laid out in pieces, and the piece with the opening
    // bracket lies before the edit, untouched.
    const QString longNote =
        QStringLiteral("[Say ") +
        QStringLiteral("words on and on ").repeated(int(PrompterLayout::pieceChars / 8)) +
        QStringLiteral("] the end.");
    const int last = int(longNote.lastIndexOf(u']'));
    QTest::newRow("a long note's bracket removed") << longNote << last << 1 << QString();
    QTest::newRow("a long note closed")
        << QString(longNote).remove(last, 1) << last << 0 << QStringLiteral("]");
}

// A bracket typed in one place turns text elsewhere in its paragraph into a note or
// back: an edit must lay out exactly what laying the text out afresh does.
void TestPrompterLayout::cueNotesThroughEdits()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(int, length);
    QFETCH(QString, with);
    const Style style{20, 1, false, 200, {}, true};
    PrompterLayout edited;
    edited.setContent(text, style);
    const QString after = QString(text).replace(at, length, with);
    QVERIFY(edited.setContent(after, style));
    PrompterLayout fresh;
    fresh.setContent(after, style);
    QCOMPARE(edited.cueNotes(), fresh.cueNotes());
    compareLayouts(edited, fresh);
}

QTEST_MAIN(TestPrompterLayout)
#include "tst_prompterlayout.moc"
