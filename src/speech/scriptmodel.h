#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

#include "speech/espeakphonemizer.h"

class Lexicon;

// What the recogniser learns from one script: a trigram language model of its
// sentences and a dictionary of exactly its words. Each dictionary word is the
// script's own token in the word tracker's plain form ("120", "aiyana",
// "illdisposed"), so the recogniser returns words the tracker can match as they stand.
struct ScriptModel {
    QString text;                              // the script it was built from
    QList<QStringList> sentences;              // tokens, sentence by sentence
    QMap<QString, QStringList> pronunciations; // token → its pronunciations (phones)
    QStringList unpronounceable;               // tokens left out: no pronunciation found
    QStringList offScript; // everyday words the recogniser may hear besides the script's
    QByteArray arpa;       // the language model, ARPA text

    [[nodiscard]] bool isEmpty() const { return pronunciations.isEmpty(); }
    // The dictionary as the decoder reads it: "word PH O NES", alternatives as "word(2)".
    [[nodiscard]] QByteArray dictionary() const;
};

class ScriptModelBuilder {
public:
    static constexpr int maxPronunciations = 4;
    // The share of the unigram left to everyday words that are not in the
    // script. The script's own word sequences keep their full weight; only after
    // an unseen turn does an everyday word compete with a script word, and then
    // it must, or an aside comes out as script words (measured: 0.05 still let a
    // British aside become "an was and", 0.5 did not, and cost no reach or lag).
    static constexpr double offScriptMass = 0.5;

    explicit ScriptModelBuilder(std::shared_ptr<const Lexicon> lexicon);

    [[nodiscard]] ScriptModel build(const QString &text) const;
    // The pronunciations of one word as written in the script ("Mr.", "ill-disposed", "120").
    [[nodiscard]] QStringList pronounce(const QString &written) const;

private:
    std::shared_ptr<const Lexicon> lexicon_;
    EspeakPhonemizer espeak_;
};
