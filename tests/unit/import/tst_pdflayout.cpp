/*
 * Places words on imaginary pages by their coordinates and checks how PdfLayout::assemble joins
 * them into paragraphs, without any PDF. line() stretches a text between two edges, shortLine()
 * stops well before the right margin, and page() gathers the words of such lines. Each row states
 * a layout through gaps, indents, type sizes or page positions, and the exact text it must give,
 * final line end included. Tops grow down the page.
 */
#include "import/pdflayout.h"

#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;
using PdfLayout::Page;
using PdfLayout::Word;

// Lets QTest carry the pages as a data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<PdfLayout::Page>)

namespace {

constexpr double pageWidth = 600;
constexpr double pageHeight = 800;
constexpr double left = 50;
// Full lines reach this edge. A line that stops well short of it is the sign of a paragraph's end.
constexpr double right = 550;
constexpr double size = 10;
// From the top of one line to the next, leaving a gap of 2 under type of 10.
constexpr double pitch = 12;

// One printed line: its words spread from `from` to `to`, justified, in type of `points`.
std::vector<Word> line(double top, const QString &text, double from = left, double to = right,
                       double points = size)
{
    // The text needs at least one letter, as the letter count is a divisor below.
    const QStringList words = text.split(u' ');
    const double space = points * 0.3;
    double letters = 0;
    for (const QString &w : words)
        letters += double(w.size());
    // Words share what the spaces leave. "one a" from 50 to 550 has one space of 3 and four
    // letters, so a letter is 497 / 4 = 124.25 wide. Gaps thus stay at 0.3 of the type size
    // however far a line is stretched, and none looks like a tab.
    const double letter = (to - from - space * double(words.size() - 1)) / letters;
    std::vector<Word> out;
    double x = from;
    for (const QString &w : words) {
        const double width = letter * double(w.size());
        out.push_back({w, x, top, x + width, top + points, true});
        x += width + space;
    }
    out.back().spaceAfter = false;
    return out;
}

// A short line, ending well before the margin.
std::vector<Word> shortLine(double top, const QString &text, double from = left)
{
    // Six units a character: "delta." ends at 50 + 36 = 86, far from the margin at 550.
    return line(top, text, from, from + 6.0 * double(text.size()));
}

// Words keep the order of the arguments. Two lines given the same top make one printed line, which
// is how the rows set labels and tabs.
Page page(std::initializer_list<std::vector<Word>> lines)
{
    Page p{pageWidth, pageHeight, {}};
    for (const auto &l : lines)
        p.words.insert(p.words.end(), l.begin(), l.end());
    return p;
}

} // namespace

class TestPdfLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void assemble_data()
    {
        QTest::addColumn<std::vector<Page>>("pages");
        QTest::addColumn<QString>("expected");
        // Body text starts well below the 40 used for headers and above the 760 used for footers.
        const double y = 200;
        QTest::newRow("wrapped lines join, a short line ends the paragraph")
            << std::vector{page({line(y, u"alpha beta gamma"_s), shortLine(y + pitch, u"delta."_s),
                                 line(y + 2 * pitch, u"epsilon zeta eta"_s),
                                 shortLine(y + 3 * pitch, u"theta"_s)})}
            << u"alpha beta gamma delta.\nepsilon zeta eta theta\n"_s;
        // Tops 12 apart join, 24 apart start a new paragraph, and 48 apart leave an empty line as
        // well.
        QTest::newRow("a larger gap ends it, a much larger one leaves an empty line")
            << std::vector{page({line(y, u"one a"_s), line(y + pitch, u"two b"_s),
                                 line(y + 2 * pitch, u"three c"_s),
                                 line(y + 4 * pitch, u"four d"_s), line(y + 5 * pitch, u"five e"_s),
                                 line(y + 9 * pitch, u"six f"_s)})}
            << u"one a two b three c\nfour d five e\n\nsix f\n"_s;
        // The line before each indent is full, so only the shift from 50 to 70 can start the new
        // paragraph.
        QTest::newRow("a first-line indent starts one")
            << std::vector{page({line(y, u"one a"_s, left + 20), line(y + pitch, u"two b"_s),
                                 line(y + 2 * pitch, u"three c"_s, left + 20),
                                 line(y + 3 * pitch, u"four d"_s)})}
            << u"one a two b\nthree c four d\n"_s;
        // Labels stand at 60 and item text at 80, so a line at 80 belongs to the item and one at
        // 50 ends it. The gap after a label becomes a space, not a tab.
        QTest::newRow("bullets: wrapped item text lines up, a line to the left ends the item")
            << std::vector{page(
                   {shortLine(y, u"•"_s, left + 10), line(y, u"first item runs"_s, left + 30),
                    line(y + pitch, u"on here"_s, left + 30),
                    shortLine(y + 2 * pitch, u"•"_s, left + 10),
                    line(y + 2 * pitch, u"second item"_s, left + 30),
                    line(y + 3 * pitch, u"body again"_s), shortLine(y + 4 * pitch, u"1."_s),
                    shortLine(y + 4 * pitch, u"numbered"_s, left + 30)})}
            << u"• first item runs on here\n• second item\nbody again\n1. numbered\n"_s;
        // Four short words spread over the whole line; poppler reports no space
        // after the widest gaps.
        std::vector<Word> justified;
        // The words start at 50, 210, 370 and 530, each 20 wide, so the last ends on the margin
        // with gaps of 140 between them.
        for (int i = 0; i < 4; ++i) {
            const double x = left + i * (right - left - 20) / 3;
            justified.push_back({QStringList{u"words"_s, u"set"_s, u"wide"_s, u"apart"_s}[i], x, y,
                                 x + 20, y + size, false});
        }
        // Gaps of 140 become spaces because that line fills the width. "Name" ends at 74 and
        // "Role" starts at 300 in a line that stays short, so that gap becomes a tab.
        QTest::newRow("wide gaps: a tab in a short line, spaces in a justified one")
            << std::vector{page({justified, shortLine(y + pitch, u"Name"_s),
                                 shortLine(y + pitch, u"Role"_s, 300)})}
            << u"words set wide apart Name\tRole\n"_s;
        // The full line could run on over the page break; the step from 13 to 15 in type size has
        // to stop it.
        QTest::newRow("a heading a little larger than the text, over a page break")
            << std::vector{page({line(y, u"full line of text"_s, left, right, 13)}),
                           page({line(y, u"Heading"_s, left, left + 80, 15),
                                 line(y + 20, u"body"_s, left, right, 13)})}
            << u"full line of text\nHeading\nbody\n"_s;
        // The first dash is followed by a normal space of 3, the second by a gap of 44, from 66 to
        // 110.
        QTest::newRow("a dash set apart is a bullet, one in the text is not")
            << std::vector{page({line(y, u"text goes on"_s), shortLine(y + pitch, u"– and on"_s),
                                 shortLine(y + 2 * pitch, u"–"_s, left + 10),
                                 shortLine(y + 2 * pitch, u"item"_s, left + 60)})}
            << u"text goes on – and on\n– item\n"_s;
        // The body follows 16 below the heading, closer than the heading's own lines at 19, so
        // type size must decide and not distance.
        QTest::newRow("a heading in larger type stands alone, its own lines joined")
            << std::vector{page({line(y, u"A long heading"_s, left, right, 16),
                                 line(y + 19, u"goes on"_s, left, left + 100, 16),
                                 line(y + 19 + 16, u"body text"_s),
                                 line(y + 19 + 16 + pitch, u"more body"_s)})}
            << u"A long heading goes on\nbody text more body\n"_s;
        QTest::newRow("hyphen at a line's end, tab-wide gap inside one")
            << std::vector{page({line(y, u"we are well-"_s), shortLine(y + pitch, u"known here"_s),
                                 shortLine(y + 2 * pitch, u"Name"_s),
                                 shortLine(y + 2 * pitch, u"Role"_s, 300)})}
            << u"we are well-known here\nName\tRole\n"_s;

        // The first line stops 40 short of the margin, yet the dash keeps the paragraph open. "a."
        // begins a line both times and must not be taken for a list label.
        QTest::newRow("a dash keeps its word; a last word like a label is none")
            << std::vector{page({line(y, u"room left of —"_s, left, right - 40),
                                 shortLine(y + pitch, u"a."_s),
                                 line(y + 2 * pitch, u"full line ends with"_s),
                                 shortLine(y + 3 * pitch, u"a."_s)})}
            << u"room left of — a.\nfull line ends with a.\n"_s;

        // Three pages with a header, numbered footers and a line that comes back in
        // the body: the furniture goes, the body line stays, the paragraph
        // broken over the pages is one again.
        std::vector<Page> furnished;
        for (int n = 1; n <= 3; ++n) {
            // "Chorus" repeats at the same place on each page too, but mid-page, so it stays. Page
            // 2 has a footer of another form, which must go as well.
            furnished.push_back(page(
                {shortLine(40, u"Draft — CONFIDENTIAL"_s), line(y, u"words of page %1"_s.arg(n)),
                 line(y + pitch, u"run on"_s), shortLine(400, u"Chorus"_s, 250),
                 n == 2 ? shortLine(760, u"- 2 -"_s, 290)
                        : shortLine(760, u"Page %1 of 3"_s.arg(n), 270)}));
        }
        QTest::newRow("headers, footers and page numbers left out")
            << furnished
            << u"words of page 1 run on\nChorus\nwords of page 2 run on\nChorus\nwords of page 3 "
               "run on\nChorus\n"_s;
        std::vector<Page> numbered;
        // The header differs between pages only in its number, which grows from one digit to two.
        // The body lines differ in the same way and must stay.
        for (int n = 9; n <= 11; ++n)
            numbered.push_back(page(
                {shortLine(40, u"Notes — %1 of 11"_s.arg(n)), shortLine(y, u"text %1"_s.arg(n))}));
        QTest::newRow("a header with the page number, past nine")
            << numbered << u"text 9\ntext 10\ntext 11\n"_s;
        QTest::newRow("a line at the top of one page in four is no header")
            << std::vector{page({shortLine(40, u"Title"_s), line(y, u"a b"_s)}),
                           page({line(y, u"c d"_s)}), page({line(y, u"e f"_s)}),
                           page({shortLine(y, u"g"_s)})}
            << u"Title\na b c d e f g\n"_s;
        // The columns span 50 to 290 and 310 to 550, and lines in both share a top, so reading
        // straight across would mix them. "left two" is full for its column and runs on into the
        // next one.
        QTest::newRow("two columns: a paragraph runs on into the next column and page")
            << std::vector{page({line(y, u"left one"_s, left, 290),
                                 line(y + pitch, u"left two"_s, left, 290),
                                 line(y, u"right one"_s, 310, right),
                                 shortLine(y + pitch, u"end."_s, 310),
                                 line(y + 2 * pitch, u"next starts"_s, 310, right)}),
                           page({shortLine(y, u"and ends."_s, left)})}
            << u"left one left two right one end.\nnext starts and ends.\n"_s;
        // Pages without words give an empty string, without even a line end.
        QTest::newRow("no words") << std::vector<Page>{page({}), page({})} << QString();
    }

    void assemble()
    {
        QFETCH(std::vector<Page>, pages);
        QFETCH(QString, expected);
        QCOMPARE(PdfLayout::assemble(pages), expected);
    }
};

QTEST_GUILESS_MAIN(TestPdfLayout)
#include "tst_pdflayout.moc"
