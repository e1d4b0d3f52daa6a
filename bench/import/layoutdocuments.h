#pragma once

#include <QString>

#include <vector>

// Flat OpenDocument texts of a few pages that a PDF's text must be put back
// together from: a running header and a page-number footer, headings, bulleted
// lists, paragraphs told apart by a gap or by a first-line indent, on one or two
// columns. The same seed gives the same documents.
namespace LayoutDocuments {
struct Layout {
    const char *name;
    int columns;
    bool indented; // paragraphs start with an indent, no gap between them
    bool furniture; // a header and a footer on every page
    bool justified = false; // also: 13-point type, "N of M" in the header, a bare number below
};
[[nodiscard]] const std::vector<Layout> &layouts();
[[nodiscard]] QString flatOpenDocument(const Layout &layout, int pages, unsigned seed = 1);
} // namespace LayoutDocuments
