#pragma once

#include <QByteArray>
#include <QStringList>

// A PDF of plain pages of text in a standard font, written directly, so that
// benchmarks can make large documents without a word processor.
namespace TextPdf {
// One page per entry; each page's lines are set top to bottom. ASCII only.
[[nodiscard]] QByteArray write(const QList<QStringList> &pages);
} // namespace TextPdf
