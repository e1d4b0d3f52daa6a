#pragma once

#include <QHash>
#include <QString>

#include <vector>

// A character CTC model's tokens, read from its vocabulary file (a JSON object
// of token → id, as such models ship it), and the script's words spelt in them.
class CtcVocabulary {
public:
    // Empty (not valid()) when the text is not such a vocabulary, or lacks a
    // blank or the letters a–z.
    static CtcVocabulary fromJson(const QByteArray &json);

    [[nodiscard]] bool valid() const { return count_ > 0; }
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] int blank() const { return blank_; }
    [[nodiscard]] int separator() const { return separator_; } // -1 without one
    // A word in the tracker's plain form ("don't", "aiyana") as the model spells
    // it; characters the model has no token for are left out.
    [[nodiscard]] std::vector<int> spell(const QString &plainWord) const;

private:
    QHash<QChar, int> letters_; // lower-case character → token
    int count_ = 0;
    int blank_ = -1;
    int separator_ = -1;
};
