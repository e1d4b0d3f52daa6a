#pragma once

#include <QByteArray>

// The HTML parser spends time in proportion to the depth of the open elements for
// every tag it reads, so a page nested thousands deep takes minutes. Browsers cap
// the depth of the tree; this does the same before parsing: start tags past the
// cap are dropped from the markup (their text stays).
namespace HtmlNesting {
inline constexpr int maxDepth = 512;

// The markup with start tags beyond `limit` open elements removed; unchanged
// when it never gets that deep. Elements without an end tag (void elements and
// those whose end tag may be left out) do not count.
[[nodiscard]] QByteArray limited(const QByteArray &html, int limit = maxDepth);
} // namespace HtmlNesting
