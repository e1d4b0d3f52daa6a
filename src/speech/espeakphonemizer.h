#pragma once

#include <QString>

// Pronunciations for words the shipped dictionary lacks (names, archaic forms,
// numbers written as digits), and how British speakers say any word, from
// espeak-ng's English rules, mapped onto the acoustic model's phone set. espeak-ng keeps global
// state, so every instance shares one engine behind one lock; it is started on first use (~40 ms).
class EspeakPhonemizer {
public:
    enum class Accent { american, british };

    // The phones of `text` ("AY AH N" ...), spoken as espeak-ng would say it
    // ("120" as "one hundred twenty", or in British English "one hundred and
    // twenty"); empty when the engine is missing.
    [[nodiscard]] QString phones(const QString &text, Accent accent = Accent::american) const;

    // Maps espeak-ng's IPA output onto the model's phones; public for tests.
    [[nodiscard]] static QString ipaToPhones(const QString &ipa);
};
