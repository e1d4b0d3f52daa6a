#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The pronunciation dictionary shipped with the acoustic model ("word PH O NES"
// per line, alternatives as "word(2)"), held as one block of text with an index
// sorted by word, so a look-up costs a binary search and no per-word objects.
class Lexicon {
public:
    // Reads the dictionary file; empty when it cannot be read.
    explicit Lexicon(const QString &path);

    [[nodiscard]] bool isEmpty() const { return index_.empty(); }
    [[nodiscard]] qsizetype size() const { return qsizetype(index_.size()); }
    // Every pronunciation of a lower-case word, as space-separated phones; empty when unknown.
    [[nodiscard]] QStringList pronunciations(const QString &word) const;

private:
    [[nodiscard]] QByteArrayView keyAt(std::uint32_t line) const;

    QByteArray text_;
    std::vector<std::uint32_t> index_; // line starts, ordered by word
};
