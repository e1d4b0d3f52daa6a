#pragma once

#include <QString>

// Writes a flat OpenDocument text of about `characters` characters: paragraphs
// of made-up words with accents, curly quotes and dashes, now and then a tab, an
// empty paragraph or a small table. The same seed gives the same document.
namespace DocumentGenerator {
struct Document {
    QString flatOpenDocument; // for LibreOffice to convert
    QString text;             // the same words as plain text, one paragraph a line
};
[[nodiscard]] Document generate(qsizetype characters, unsigned seed = 1);
} // namespace DocumentGenerator
