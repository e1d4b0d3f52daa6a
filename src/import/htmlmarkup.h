#pragma once

#include <QByteArray>

// Rewrites a web page's markup before it is parsed, so that the parser's time
// and memory stay in proportion to the text the page holds:
// - Attributes go. The reader needs none of them, and the parser keeps each one
//   (about 200 bytes) and compares it with every earlier one of its element, so
//   100,000 attributes on one element took 17 seconds.
// - Formatting elements (b, i, a, font, …) become spans. Left open, the parser
//   clones them into every following paragraph, so a few hundred of them before
//   many paragraphs made the tree the product of the two: 85 KB took 3.8 GB.
//   Like spans they are inline and hold no text of their own.
// - Start tags past a depth of `depthLimit` open elements go (their text stays):
//   the parser spends time in proportion to the depth for every tag it reads, so
//   a page nested thousands deep took minutes. Browsers cap the depth too.
// - Comments go: each would be a node of its own (24 MB of them took 1.2 GB).
// - A tag left unfinished at the end of the page goes, as the parser would drop it.
// The start tags that are left are counted, so that the reader can refuse a page
// with more elements than its memory should hold.
namespace HtmlMarkup {
inline constexpr int maxDepth = 512;

struct ForParser {
    QByteArray html;
    qsizetype nodes = 0; // the start tags left, </p> and </br>, and CDATA sections
};

// Elements without an end tag (void elements and those whose end tag may be left
// out) do not count towards the depth.
[[nodiscard]] ForParser forParser(const QByteArray &html, int depthLimit = maxDepth);
} // namespace HtmlMarkup
