#include "import/pdflayout.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Shares of a page's height that hold its header and its footer.
constexpr double marginBand = 0.15;
// Places (tops of lines) this close, in points, count as the same place.
constexpr double samePlace = 3.0;
// Distances in units of the line's height (its type size, near enough).
constexpr double sameLine = 0.5;
constexpr double wordGap = 0.15;
constexpr double dashBulletGap = 0.6;
// Wider than a space, even in justified text: a tab or the next table cell.
constexpr double tabGap = 2.0;
constexpr double indent = 0.5;
constexpr double itemAlign = 0.25;
constexpr double fitSlack = 1.0;
constexpr double sizeChange = 0.1;
// Distances in units of the usual distance from one line to the next.
constexpr double paragraphGap = 1.3;
constexpr double emptyLineGap = 2.5;

struct Line {
    QString text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double textLeft = 0;       // after a list's bullet or number
    double firstWordWidth = 0; // of the first word after the label
    bool listItem = false;
    int words = 0;
    int page = 0;
    double columnLeft = 0;
    double columnRight = 0;

    [[nodiscard]] double height() const { return bottom - top; }
    [[nodiscard]] bool overlapsHorizontally(const Line &other) const
    {
        return left < other.right && other.left < right;
    }
};

bool isDash(QChar c)
{
    return c == u'-' || c == u'\u2013' || c == u'\u2014';
}

bool isBullet(const QString &word)
{
    static const QString bullets = u"•◦▪▫■□●○‣⁃–-*·➢➤►✓✔"_s;
    return word.size() == 1 && bullets.contains(word.front());
}

bool isNumberLabel(const QString &word)
{
    static const QRegularExpression label(u"^(\\d{1,3}|[a-zA-Z]|[ivxlcIVXLC]{1,6})[.)]$"_s);
    return label.match(word).hasMatch();
}

bool isPageNumber(const QString &text)
{
    static const QRegularExpression number(
        u"^[\\s\\-–—]*(page\\s+|p\\.\\s*)?\\d{1,4}(\\s*(/|of)\\s*\\d{1,4})?[\\s\\-–—]*$"_s,
        QRegularExpression::CaseInsensitiveOption);
    return number.match(text).hasMatch();
}

// Words into printed lines: a word that starts left of where the last one ended,
// or away from the line's middle, starts a new one.
std::vector<Line> linesOf(const PdfLayout::Page &page, int pageIndex)
{
    std::vector<Line> lines;
    const PdfLayout::Word *previous = nullptr;
    for (const PdfLayout::Word &word : page.words) {
        if (word.text.isEmpty())
            continue;
        const double height = std::max(word.bottom - word.top, 1.0);
        bool newLine = lines.empty();
        if (!newLine) {
            const Line &line = lines.back();
            const double middle = (word.top + word.bottom) / 2;
            const double lineMiddle = (line.top + line.bottom) / 2;
            newLine = word.left < previous->right - sameLine * height ||
                      std::abs(middle - lineMiddle) > sameLine * std::min(height, line.height());
        }
        if (newLine) {
            Line line;
            line.left = line.textLeft = word.left;
            line.top = word.top;
            line.right = word.right;
            line.bottom = word.bottom;
            line.page = pageIndex;
            line.text = word.text;
            line.firstWordWidth = word.right - word.left;
            line.listItem = isBullet(word.text) || isNumberLabel(word.text);
            line.words = 1;
            lines.push_back(line);
        } else {
            Line &line = lines.back();
            const double gap = word.left - previous->right;
            // A dash at a line's start is a bullet only when set apart like one.
            if (++line.words == 2 && line.listItem && isDash(line.text.front()) &&
                gap < dashBulletGap * height)
                line.listItem = false;
            if (line.words == 2 && line.listItem) {
                line.textLeft = word.left;
                line.firstWordWidth = word.right - word.left;
                line.text += u' '; // however far the label's tab reaches
            } else if (gap > tabGap * height && !previous->spaceAfter) {
                line.text += u'\t';
            } else if (previous->spaceAfter || gap > wordGap * height) {
                line.text += u' ';
            }
            line.text += word.text;
            line.right = std::max(line.right, word.right);
            line.top = std::min(line.top, word.top);
            line.bottom = std::max(line.bottom, word.bottom);
        }
        previous = &word;
    }
    // A label alone on its line ("a." ending a sentence) is no list item.
    for (Line &line : lines)
        line.listItem = line.listItem && line.words > 1;
    return lines;
}

// The same text once its numbers (of any length: page 9 and page 10) are set aside.
QString placeKey(const QString &text)
{
    static const QRegularExpression digits(u"\\d+"_s);
    return text.simplified().toLower().replace(digits, u"#"_s);
}

bool inMarginBand(const Line &line, const PdfLayout::Page &page)
{
    return line.bottom < page.height * marginBand || line.top > page.height * (1 - marginBand);
}

// Headers, footers and page numbers: lines in the top or bottom band of a page
// that are a page number, or that come back at the same place on most pages
// (with their numbers counted as the same).
void dropFurniture(std::vector<std::vector<Line>> &pages, const std::vector<PdfLayout::Page> &in)
{
    struct Place {
        int page;
        double top;
    };
    QHash<QString, std::vector<Place>> places;
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const Line &line : pages[p]) {
            if (inMarginBand(line, in[p]))
                places[placeKey(line.text)].push_back({int(p), line.top});
        }
    }
    const auto repeated = [&](const Line &line) {
        const std::vector<Place> &same = places.value(placeKey(line.text));
        std::vector<int> onPages;
        for (const Place &place : same) {
            if (std::abs(place.top - line.top) <= samePlace)
                onPages.push_back(place.page);
        }
        std::sort(onPages.begin(), onPages.end());
        const auto count = std::unique(onPages.begin(), onPages.end()) - onPages.begin();
        return count >= 2 && 2 * count > qsizetype(pages.size());
    };
    for (size_t p = 0; p < pages.size(); ++p) {
        std::erase_if(pages[p], [&](const Line &line) {
            return inMarginBand(line, in[p]) && (isPageNumber(line.text) || repeated(line));
        });
    }
}

// The left and right edges of the column a line is set in: the extremes of the
// lines that share some of its width, on its page and then on all pages (a page
// of short lines alone does not show where its column ends). Text on one column
// has, as far as anyone can tell, the same margin on the right as on the left.
void findColumns(std::vector<std::vector<Line>> &pages, const std::vector<PdfLayout::Page> &in)
{
    std::vector<std::pair<double, double>> columns;
    for (std::vector<Line> &lines : pages) {
        for (Line &line : lines) {
            line.columnLeft = line.left;
            line.columnRight = line.right;
            for (const Line &other : lines) {
                if (!line.overlapsHorizontally(other))
                    continue;
                line.columnLeft = std::min(line.columnLeft, other.left);
                line.columnRight = std::max(line.columnRight, other.right);
            }
            columns.emplace_back(line.columnLeft, line.columnRight);
        }
    }
    // Overlapping extents are one column: a few are left, however many pages.
    std::sort(columns.begin(), columns.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto &column : columns) {
        if (!merged.empty() && column.first < merged.back().second)
            merged.back().second = std::max(merged.back().second, column.second);
        else
            merged.push_back(column);
    }
    bool oneColumn = true;
    for (size_t p = 0; p < pages.size() && oneColumn; ++p) {
        for (const Line &line : pages[p])
            oneColumn = oneColumn && line.left < in[p].width / 2;
    }
    for (size_t p = 0; p < pages.size(); ++p) {
        for (Line &line : pages[p]) {
            if (oneColumn)
                line.columnRight = std::max(line.columnRight, in[p].width - line.columnLeft);
            for (const auto &[left, right] : merged) {
                if (left < line.right && line.left < right) {
                    line.columnLeft = std::min(line.columnLeft, left);
                    line.columnRight = std::max(line.columnRight, right);
                }
            }
        }
    }
}

// The usual distance from one line's bottom to the next one's in the same
// column, in units of the line's height: headings in larger type are further apart.
double usualLineSpacing(const std::vector<std::vector<Line>> &pages)
{
    std::vector<double> distances;
    for (const std::vector<Line> &lines : pages) {
        for (size_t i = 1; i < lines.size(); ++i) {
            const double d = lines[i].bottom - lines[i - 1].bottom;
            const double height = std::min(lines[i].height(), lines[i - 1].height());
            if (d > 0 && height > 0 && lines[i].overlapsHorizontally(lines[i - 1]))
                distances.push_back(d / height);
        }
    }
    if (distances.empty())
        return 0;
    std::nth_element(distances.begin(), distances.begin() + qsizetype(distances.size() / 2),
                     distances.end());
    return distances[distances.size() / 2];
}

enum class Join { Continue, Paragraph, EmptyLine };

// A line that ends where the next one's first word would still have fitted ends
// its paragraph. Line breaking keeps a dash with the word next to it, so there
// the first word tells nothing.
Join fits(const Line &previous, const Line &line)
{
    if (isDash(previous.text.back()) || isDash(line.text.front()))
        return Join::Continue;
    const double room = previous.columnRight - previous.right;
    return room > line.firstWordWidth + fitSlack * line.height() ? Join::Paragraph : Join::Continue;
}

// `spacing`: the usual distance from one line to the next in units of line height.
Join joinOf(const Line &previous, const Line &line, const Line &paragraphStart, double spacing)
{
    const double height = line.height();
    if (line.listItem)
        return Join::Paragraph;
    const double larger = std::max(height, previous.height());
    if (std::abs(height - previous.height()) > sizeChange * larger)
        return Join::Paragraph;
    const bool sameColumn = line.page == previous.page && line.top > previous.top &&
                            line.overlapsHorizontally(previous);
    if (sameColumn && spacing > 0) {
        const double distance = spacing * std::min(height, previous.height());
        const double gap = line.bottom - previous.bottom;
        if (gap > emptyLineGap * distance)
            return Join::EmptyLine;
        if (gap > paragraphGap * distance)
            return Join::Paragraph;
    }
    // A list item's wrapped lines line up with its text, not with its bullet;
    // any other line ends the item.
    if (paragraphStart.listItem)
        return std::abs((line.left - line.columnLeft) -
                        (paragraphStart.textLeft - paragraphStart.columnLeft)) < itemAlign * height
                   ? fits(previous, line)
                   : Join::Paragraph;
    const double leftEdge = sameColumn ? previous.left : line.columnLeft;
    if (line.left > leftEdge + indent * height)
        return Join::Paragraph;
    return fits(previous, line);
}

// Justified text spreads its words over the whole line: wide gaps there are
// spaces, not tabs.
void append(QString &out, const Line &line)
{
    if (line.columnRight - line.right < line.height() && line.text.contains(u'\t'))
        out += QString(line.text).replace(u'\t', u' ');
    else
        out += line.text;
}

} // namespace

namespace PdfLayout {

QString assemble(const std::vector<Page> &pages)
{
    std::vector<std::vector<Line>> lines;
    lines.reserve(pages.size());
    for (size_t p = 0; p < pages.size(); ++p)
        lines.push_back(linesOf(pages[p], int(p)));
    dropFurniture(lines, pages);
    findColumns(lines, pages);
    const double spacing = usualLineSpacing(lines);

    QString out;
    const Line *previous = nullptr;
    const Line *paragraphStart = nullptr;
    for (const std::vector<Line> &page : lines) {
        for (const Line &line : page) {
            if (!previous) {
                paragraphStart = &line;
                append(out, line);
                previous = &line;
                continue;
            }
            switch (joinOf(*previous, line, *paragraphStart, spacing)) {
            case Join::Continue:
                // A line broken after a hyphen keeps it and takes no space.
                if (!out.endsWith(u'-') || out.size() < 2 || !out[out.size() - 2].isLetter())
                    out += u' ';
                break;
            case Join::EmptyLine:
                out += u'\n';
                [[fallthrough]];
            case Join::Paragraph:
                out += u'\n';
                paragraphStart = &line;
                break;
            }
            append(out, line);
            previous = &line;
        }
    }
    if (!out.isEmpty())
        out += u'\n';
    return out;
}

} // namespace PdfLayout
