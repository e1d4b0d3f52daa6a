#include "speech/espeakphonemizer.h"

#include <QHash>
#include <QStringList>

#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <optional>

#include "speech/speechlog.h"

namespace {

std::mutex engineMutex;

// Starts the engine once; stays true or false for the process's life.
bool engineReady()
{
    static const bool ready = [] {
        if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <
            0) {
            qCWarning(lcSpeech) << "espeak-ng could not be started";
            return false;
        }
        return true;
    }();
    return ready;
}

// Switches the engine's rules to an accent; the engine keeps the last one.
bool useAccent(EspeakPhonemizer::Accent accent)
{
    static std::optional<EspeakPhonemizer::Accent> current;
    if (current == accent)
        return true;
    // By language, not by name: voice names differ between espeak-ng versions.
    const char *voice = accent == EspeakPhonemizer::Accent::british ? "en-gb" : "en-us";
    espeak_VOICE wanted{};
    wanted.languages = voice;
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK) {
        qCWarning(lcSpeech) << "espeak-ng has no voice" << voice;
        current.reset();
        return false;
    }
    current = accent;
    return true;
}

// Two-letter IPA sequences that are one phone of the model.
const QHash<QString, QString> &pairs()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("eɪ"), QStringLiteral("EY")},
        {QStringLiteral("aɪ"), QStringLiteral("AY")},
        {QStringLiteral("ɔɪ"), QStringLiteral("OY")},
        {QStringLiteral("aʊ"), QStringLiteral("AW")},
        {QStringLiteral("oʊ"), QStringLiteral("OW")},
        {QStringLiteral("əʊ"), QStringLiteral("OW")},
        {QStringLiteral("tʃ"), QStringLiteral("CH")},
        {QStringLiteral("dʒ"), QStringLiteral("JH")},
        {QStringLiteral("eə"), QStringLiteral("EH R")},
        {QStringLiteral("ʊə"), QStringLiteral("UH R")},
        {QStringLiteral("ɪə"), QStringLiteral("IH R")},
        {QStringLiteral("iə"), QStringLiteral("IY AH")},
        // the long o only comes before r ("four"), where the model has AO
        {QStringLiteral("oː"), QStringLiteral("AO")},
    };
    return table;
}

const QHash<char32_t, QString> &singles()
{
    static const QHash<char32_t, QString> table{
        // vowels
        {U'ɑ', QStringLiteral("AA")},
        {U'ɒ', QStringLiteral("AA")},
        {U'a', QStringLiteral("AA")},
        {U'æ', QStringLiteral("AE")},
        {U'ʌ', QStringLiteral("AH")},
        {U'ə', QStringLiteral("AH")},
        {U'ɐ', QStringLiteral("AH")},
        {U'ɔ', QStringLiteral("AO")},
        {U'ɛ', QStringLiteral("EH")},
        {U'e', QStringLiteral("EH")},
        {U'ɜ', QStringLiteral("ER")},
        {U'ɚ', QStringLiteral("ER")},
        {U'ɝ', QStringLiteral("ER")},
        {U'ɪ', QStringLiteral("IH")},
        {U'ᵻ', QStringLiteral("IH")},
        {U'i', QStringLiteral("IY")},
        {U'ʊ', QStringLiteral("UH")},
        {U'u', QStringLiteral("UW")},
        {U'o', QStringLiteral("OW")},
        // consonants
        {U'b', QStringLiteral("B")},
        {U'd', QStringLiteral("D")},
        {U'ð', QStringLiteral("DH")},
        {U'f', QStringLiteral("F")},
        {U'ɡ', QStringLiteral("G")},
        {U'g', QStringLiteral("G")},
        {U'h', QStringLiteral("HH")},
        {U'j', QStringLiteral("Y")},
        {U'k', QStringLiteral("K")},
        {U'l', QStringLiteral("L")},
        {U'ɫ', QStringLiteral("L")},
        {U'm', QStringLiteral("M")},
        {U'n', QStringLiteral("N")},
        {U'ŋ', QStringLiteral("NG")},
        {U'p', QStringLiteral("P")},
        {U'ɹ', QStringLiteral("R")},
        {U'r', QStringLiteral("R")},
        {U's', QStringLiteral("S")},
        {U'ʃ', QStringLiteral("SH")},
        {U't', QStringLiteral("T")},
        {U'θ', QStringLiteral("TH")},
        {U'v', QStringLiteral("V")},
        {U'w', QStringLiteral("W")},
        {U'z', QStringLiteral("Z")},
        {U'ʒ', QStringLiteral("ZH")},
        {U'x', QStringLiteral("K")},
        {U'ç', QStringLiteral("HH")},
        // the American flap sounds like a light D; the glottal stop stands for a T
        {U'ɾ', QStringLiteral("D")},
        {U'ʔ', QStringLiteral("T")},
    };
    return table;
}

constexpr char32_t syllabicMark = 0x0329; // "n̩": a consonant that is a syllable of its own

} // namespace

QString EspeakPhonemizer::ipaToPhones(const QString &ipa)
{
    QStringList out;
    const QList<uint> cps = ipa.toUcs4();
    const QHash<QString, QString> &two = pairs();
    const QHash<char32_t, QString> &one = singles();
    for (qsizetype i = 0; i < cps.size(); ++i) {
        const auto c = char32_t(cps[i]);
        if (c == syllabicMark && !out.isEmpty()) {
            out.insert(out.size() - 1, QStringLiteral("AH"));
            continue;
        }
        if (i + 1 < cps.size()) {
            const QString pair = QString::fromUcs4(reinterpret_cast<const char32_t *>(&cps[i]), 2);
            if (auto it = two.find(pair); it != two.end()) {
                out.append(it->split(QLatin1Char(' ')));
                ++i;
                continue;
            }
        }
        if (auto it = one.find(c); it != one.end())
            out.append(*it);
        // stress, length, spaces and anything unknown are dropped
    }
    // An r-coloured vowel already holds its R.
    for (qsizetype i = 1; i < out.size(); ++i) {
        if (out[i] == QLatin1String("R") && out[i - 1] == QLatin1String("ER"))
            out.removeAt(i--);
    }
    return out.join(QLatin1Char(' '));
}

QString EspeakPhonemizer::phones(const QString &text, Accent accent) const
{
    const std::lock_guard<std::mutex> lock(engineMutex);
    if (!engineReady() || !useAccent(accent))
        return {};
    const QByteArray utf8 = text.toUtf8();
    const void *cursor = utf8.constData();
    QString ipa;
    // One clause per call; the cursor becomes null at the end of the text.
    while (cursor) {
        const char *clause = espeak_TextToPhonemes(&cursor, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (!clause)
            break;
        ipa += QString::fromUtf8(clause) + QLatin1Char(' ');
    }
    return ipaToPhones(ipa);
}
