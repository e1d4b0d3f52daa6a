#pragma once

#include <QByteArray>

// Keeps the HTML parser's work in proportion to the markup, before parsing:
// - The parser spends time in proportion to the depth of the open elements for
//   every tag it reads, so a page nested thousands deep takes minutes. Browsers
//   cap the depth of the tree; this does the same: start tags past the cap are
//   dropped from the markup (their text stays).
// - Formatting elements (b, i, a, font, …) left open are cloned again into every
//   following paragraph, so a few hundred of them before many paragraphs make
//   the tree, and its memory, the product of the two: 85 KB of markup took 3.8 GB.
//   They are inline and carry no text of their own, so their tags are dropped.
// What is left is counted, so that the reader can refuse a page with more
// elements than its memory should hold.
namespace HtmlNesting {
inline constexpr int maxDepth = 512;

struct Limited {
    QByteArray html;
    qsizetype startTags = 0; // the start tags the parser will see
};

// The markup with formatting tags and start tags beyond `limit` open elements
// removed. Elements without an end tag (void elements and those whose end tag
// may be left out) do not count towards the depth.
[[nodiscard]] Limited limited(const QByteArray &html, int limit = maxDepth);
} // namespace HtmlNesting
