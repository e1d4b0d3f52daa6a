#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// A back-off trigram language model of a short text, written as ARPA text.
// Seen trigrams and bigrams keep most of their history's mass (absolute
// discounting); the rest backs off to a unigram that is half the text's word
// frequencies and half uniform, so skipped or re-read passages stay reachable.
class TrigramModel {
public:
    static constexpr double discount = 0.5;
    static constexpr double unigramShare = 0.5; // weight of the frequencies against uniform

    // Each sentence is a list of words; sentence starts and ends are added.
    // `otherWords` (not in the sentences) share `otherMass` of the unigram, so
    // speech that is not in the text can come out as words that are not either.
    [[nodiscard]] static QByteArray arpa(const QList<QStringList> &sentences,
                                         const QStringList &otherWords = {}, double otherMass = 0);
};
