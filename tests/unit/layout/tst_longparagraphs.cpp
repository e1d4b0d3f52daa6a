// Paragraphs far longer than a line: one word with nowhere to break, prose without a
// line break, both at once. They are laid out a piece at a time and must still give
// the lines of the whole paragraph.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <chrono>
#include <cmath>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "layout/prompterlayout.h"
#include "layout/promptlayout.h"
#include "modelrig.h"

namespace {

using Style = PrompterLayout::Style;

// Letters and digits with nowhere a line may break between them.
QString oneWord(qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[i % 36]);
    return text;
}

// Ordinary words, sentence after sentence, without a line break.
QString prose(qsizetype length)
{
    static const char *const words[] = {
        "the",   "reader", "looks",  "at",   "camera", "while",    "slowly",  "and",
        "every", "story",  "begins", "with", "a",      "question", "morning", "kitchen"};
    QString text;
    for (int i = 0; text.size() < length; ++i) {
        text += QLatin1String(words[(i * 7 + i / 16) % 16]);
        text += i % 11 == 10 ? QStringLiteral(". ") : QStringLiteral(" ");
    }
    text.truncate(length);
    return text;
}

// Where each line starts when the text engine lays the paragraph out in one go,
// with the options the prompter uses.
std::vector<qsizetype> wholeParagraphStarts(const PrompterLayout &layout)
{
    QTextLayout whole(layout.text(), layout.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setUseDesignMetrics(true);
    whole.setTextOption(option);
    std::vector<qsizetype> starts;
    whole.beginLayout();
    for (QTextLine line = whole.createLine(); line.isValid(); line = whole.createLine()) {
        line.setLineWidth(layout.width());
        starts.push_back(line.textStart());
    }
    whole.endLayout();
    return starts;
}

// Lines tile the text in order, none is wider than the box (unless it holds a
// single character, or only white space, which draws nothing and which Qt 6.8 lets
// run past the edge where 6.4 breaks it), and positions and heights agree with the
// lines.
void checkLines(const PrompterLayout &layout)
{
    const QString &text = layout.text();
    const std::vector<qsizetype> &starts = layout.lineStarts();
    QCOMPARE(qsizetype(starts.size()), qsizetype(layout.lineCount()));
    QVERIFY(!starts.empty());
    QCOMPARE(starts.front(), qsizetype(0));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const qsizetype end = i + 1 < layout.lineCount() ? starts[size_t(i) + 1] : text.size();
        if (end <= starts[size_t(i)])
            QFAIL(qPrintable(QStringLiteral("line %1 is empty or out of order").arg(i)));
        const QRectF box = layout.lineRect(i);
        const bool oneCharacter = end - starts[size_t(i)] <= 2; // a surrogate pair at most
        const bool blank = QStringView(text)
                               .sliced(starts[size_t(i)], end - starts[size_t(i)])
                               .trimmed()
                               .isEmpty();
        if (!oneCharacter && !blank && (box.left() < -0.05 || box.right() > layout.width() + 0.05))
            QFAIL(qPrintable(QStringLiteral("line %1 spans %2..%3 in a box %4 wide")
                                 .arg(i)
                                 .arg(box.left())
                                 .arg(box.right())
                                 .arg(layout.width())));
        if (layout.lineOf(starts[size_t(i)]) != i || layout.lineOf(end - 1) != i)
            QFAIL(qPrintable(QStringLiteral("line %1 does not hold its own text").arg(i)));
    }
    QCOMPARE(layout.lineOf(text.size()), layout.lineCount() - 1);
    QCOMPARE(layout.linesUpTo(text.size()), layout.lineCount());
    // A prefix that ends where a line starts takes the lines before it; sampled, as
    // each answer inside a word lays a part of the paragraph out again.
    for (int i = 1; i < layout.lineCount(); i += 1 + layout.lineCount() / 40) {
        QCOMPARE(layout.linesUpTo(starts[size_t(i)]), i);
        QCOMPARE(layout.heightUpTo(starts[size_t(i)]), std::ceil(i * layout.lineHeight() - 1e-6));
    }
}

} // namespace

class TestLongParagraphs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesOfTheWholeParagraph_data();
    void linesOfTheWholeParagraph();
    void prefixesMatchTheirOwnLayout();
    void laidOutASliceAtATime();
    void editsMatchAFreshLayout_data();
    void editsMatchAFreshLayout();
    void sharedLayoutFinishesAnEdit();
};

void TestLongParagraphs::linesOfTheWholeParagraph_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("width");
    QTest::newRow("one long word") << oneWord(30'000) << 20.0 << 300.0;
    QTest::newRow("one long word, left") << oneWord(30'000) << 33.0 << 517.0;
    QTest::newRow("prose without a break") << prose(40'000) << 20.0 << 300.0;
    QTest::newRow("words around a long word")
        << prose(5'000) + u' ' + oneWord(12'000) + u' ' + prose(9'000) << 24.0 << 410.0;
    QTest::newRow("right-to-left words")
        << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD ").repeated(2'000)
        << 20.0 << 300.0;
    QTest::newRow("ideographs") << QStringLiteral("\u4E2D\u6587\u6587\u5B57").repeated(5'000)
                                << 20.0 << 300.0;
    QTest::newRow("only spaces") << QString(20'000, u' ') << 20.0 << 300.0;
    QTest::newRow("letters wider than the box") << oneWord(9'000) << 200.0 << 50.0;
}

// Laid out a piece at a time, a long paragraph breaks where the text engine breaks
// it laid out whole, and its lines keep to the box.
void TestLongParagraphs::linesOfTheWholeParagraph()
{
    QFETCH(QString, text);
    QFETCH(double, size);
    QFETCH(double, width);
    PrompterLayout layout;
    layout.setContent(text, {size, 1, false, width});
    QVERIFY(text.size() > 2 * PrompterLayout::pieceChars);
    checkLines(layout);
    QCOMPARE(layout.lineStarts(), wholeParagraphStarts(layout));
    // A layout that only counts lines, without the glyphs, counts the same.
    PrompterLayout counting(PrompterLayout::Glyphs::Drop);
    counting.setContent(text, layout.style());
    QCOMPARE(counting.lineStarts(), layout.lineStarts());
    QCOMPARE(counting.lineRect(1), layout.lineRect(1));
    QCOMPARE(counting.linesUpTo(text.size() / 2 + 1), layout.linesUpTo(text.size() / 2 + 1));
}

// What the follow target asks: the lines of text[0, end) alone, answered from the
// layout of the whole text, at the ends of pieces and in their middle.
void TestLongParagraphs::prefixesMatchTheirOwnLayout()
{
    const QString text = prose(6'000) + oneWord(15'000) + u' ' + prose(6'000);
    const Style style{20, 1, false, 300};
    PrompterLayout whole;
    whole.setContent(text, style);
    PrompterLayout prefix;
    const qsizetype piece = PrompterLayout::pieceChars;
    const qsizetype ends[] = {5'999,     6'000, 6'001,  piece - 1, piece,  piece + 1,
                              2 * piece, 9'999, 21'000, 21'001,    23'456, text.size() - 1};
    for (qsizetype end : ends) {
        prefix.setContent(text.left(end), style);
        QVERIFY2(whole.linesUpTo(end) == prefix.lineCount(), qPrintable(QString::number(end)));
    }
}

// Sliced between events, a single paragraph gives its first lines at once and,
// once complete, the same lines as laid out in one go.
void TestLongParagraphs::laidOutASliceAtATime()
{
    const QString text = oneWord(20'000) + u' ' + prose(20'000);
    const Style style{20, 1, false, 300};
    PrompterLayout whole;
    whole.setContent(text, style);
    PrompterLayout sliced;
    QVERIFY(sliced.beginContent(text, style));
    int slices = 0;
    while (!sliced.continueLayout(std::chrono::steady_clock::now())) {
        ++slices;
        QVERIFY(sliced.laidOutTo() < text.size());
        const std::vector<qsizetype> &starts = sliced.lineStarts();
        QVERIFY(std::equal(starts.begin(), starts.end(), whole.lineStarts().begin()));
        QCOMPARE(starts.empty() ? 0 : sliced.lineOf(text.size()), sliced.lineCount() - 1);
    }
    QVERIFY(slices >= 8);
    QCOMPARE(sliced.lineStarts(), whole.lineStarts());
    QCOMPARE(sliced.height(), whole.height());
}

void TestLongParagraphs::editsMatchAFreshLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("with");
    const QString paragraph = prose(30'000);
    QTest::newRow("a word typed mid-paragraph")
        << paragraph << 15'003 << 0 << QStringLiteral("so ");
    QTest::newRow("a letter typed near the start") << paragraph << 2 << 0 << QStringLiteral("x");
    QTest::newRow("a word deleted near the end") << paragraph << 29'000 << 6 << QString();
    QTest::newRow("a break splits the paragraph")
        << paragraph << 12'001 << 0 << QStringLiteral("\n");
    QTest::newRow("a letter typed in a long word")
        << oneWord(20'000) << 9'000 << 0 << QStringLiteral("x");
    QTest::newRow("a right-to-left word at the start")
        << paragraph << 0 << 0 << QStringLiteral("\u05E9\u05DC\u05D5\u05DD ");
    QTest::newRow("typed at the end") << paragraph << 30'000 << 0 << QStringLiteral(" more");
}

// An edit keeps the pieces it left alone, laid out in one go or a slice at a time
// (a second edit coming while the first is still being laid out); the result is
// what a fresh layout of the edited text gives.
void TestLongParagraphs::editsMatchAFreshLayout()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(int, length);
    QFETCH(QString, with);
    const Style style{20, 1, false, 300};
    const QString after = QString(text).replace(at, length, with);
    PrompterLayout fresh;
    fresh.setContent(after, style);
    for (const bool sliced : {false, true}) {
        PrompterLayout edited;
        edited.setContent(text, style);
        if (sliced) {
            const QString first = QString(text).insert(at, QStringLiteral("first "));
            QVERIFY(edited.beginContent(first, style));
            edited.continueLayout(std::chrono::steady_clock::now());
            QVERIFY(edited.beginContent(after, style));
            while (!edited.continueLayout(std::chrono::steady_clock::now())) {
            }
        } else {
            QVERIFY(edited.setContent(after, style));
        }
        QCOMPARE(edited.lineStarts(), fresh.lineStarts());
        for (int i = 0; i < fresh.lineCount(); ++i)
            QCOMPARE(edited.lineRect(i), fresh.lineRect(i));
        checkLines(edited);
    }
}

// The script's shared layout lays an edit of a long paragraph out at once as far
// as it gets, and the rest between events, until the lines are complete and the
// last linesChanged() tells so.
void TestLongParagraphs::sharedLayoutFinishesAnEdit()
{
    ModelRig rig;
    AppModel &model = *rig.model;
    PromptLayout layout({model.store(), model.prefs(), model.display()});
    layout.setWidth(300);
    // Long enough that the edit near its start takes more than one slice.
    const QString text = oneWord(400'000) + u' ' + prose(PromptLayout::wholeLayoutLimit);
    Script script = model.store().add(QStringLiteral("Long"), text);
    model.store().setCurrentId(script.id);
    (void)layout.completeLines();
    bool toldComplete = false;
    connect(&layout, &PromptLayout::linesChanged, this,
            [&] { toldComplete = layout.laidOut().isComplete(); });
    for (const QString &edited :
         {QString(text).insert(5, u'x'),
          QString(text).insert(40'000, QStringLiteral("so ")).remove(3, 1)}) {
        script.text = edited;
        model.store().update(script);
        toldComplete = false;
        (void)layout.lines();
        QTRY_VERIFY_WITH_TIMEOUT(toldComplete, 30'000);
        PrompterLayout fresh;
        fresh.setContent(edited, layout.laidOut().style());
        QCOMPARE(layout.laidOut().lineStarts(), fresh.lineStarts());
    }
}

QTEST_MAIN(TestLongParagraphs)
#include "tst_longparagraphs.moc"
