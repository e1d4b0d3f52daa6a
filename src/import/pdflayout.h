#pragma once

#include <QString>

#include <vector>

// Puts the text of a printed document back together from the words on its
// pages: words into printed lines, lines into paragraphs, one paragraph a line.
// Running headers and footers (lines that come back at the same place on most
// pages) and page numbers are left out; a paragraph ends at a larger vertical
// gap, a change of type size, an indent, a bullet, or a line that ends where
// the next line's first word would still have fitted.
namespace PdfLayout {

// Page coordinates in points, y growing down the page.
struct Word {
    QString text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool spaceAfter = false;
};

struct Page {
    double width = 0;
    double height = 0;
    std::vector<Word> words; // in reading order
};

[[nodiscard]] QString assemble(const std::vector<Page> &pages);

} // namespace PdfLayout
