/*
 * Builds models from short scripts with the installed dictionary and checks each part: the
 * sentence cuts, the pronunciations, the off-script words and the language model text. The lexicon
 * is loaded once in initTestCase() and shared by the builders that the tests create. The IPA
 * mapping and the trigram arithmetic are tested directly through static functions, without the
 * lexicon, yet they too are skipped when the speech model is not installed.
 */
#include <QTest>

#include <memory>

#include "core/wordtracker.h"
#include "speech/espeakphonemizer.h"
#include "speech/lexicon.h"
#include "speech/pocketsphinxservice.h"
#include "speech/scriptmodel.h"
#include "speech/trigrammodel.h"

namespace {
// The acoustic model's phones.
const QStringList modelPhones = QStringLiteral("AA AE AH AO AW AY B CH D DH EH ER EY F G HH IH IY "
                                               "JH K L M N NG OW OY P R S SH T TH UH UW V "
                                               "W Y Z ZH")
                                    .split(QLatin1Char(' '));

// Shorthand for expected values: a bar separates sentences and a space separates words, so "a b
// c|a b d" gives two lists of three words. Empty words are dropped but empty sentences are not, so
// an empty text gives one sentence without words.
QList<QStringList> sentences(const QString &text)
{
    QList<QStringList> out;
    for (const QString &s : text.split(QLatin1Char('|')))
        out.append(s.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return out;
}
} // namespace

class TestScriptModel : public QObject {
    Q_OBJECT

    std::shared_ptr<const Lexicon> lexicon_;

private Q_SLOTS:
    // A skip or a failure here keeps every other test from running, so they can use lexicon_
    // without a null check. The size check stops the run early if the dictionary file is there but
    // few of its words were read.
    void initTestCase()
    {
        const SpeechModelFiles files = SpeechModelFiles::installed();
        if (!files.present())
            QSKIP("the pocketsphinx-en-us model is not installed");
        lexicon_ = std::make_shared<const Lexicon>(files.dictionary);
        QVERIFY(lexicon_->size() > 100000);
    }

    void lexiconLookUp()
    {
        QCOMPARE(lexicon_->pronunciations(QStringLiteral("dashwood")),
                 QStringList{QStringLiteral("D AE SH W UH D")});
        // alternatives in the dictionary's order
        QCOMPARE(lexicon_->pronunciations(QStringLiteral("read")),
                 (QStringList{QStringLiteral("R EH D"), QStringLiteral("R IY D")}));
        // An unknown word and a null string both give an empty list, which is how a caller learns
        // that the lexicon has no entry.
        QVERIFY(lexicon_->pronunciations(QStringLiteral("aiyana")).isEmpty());
        QVERIFY(lexicon_->pronunciations(QString()).isEmpty());
    }

    // Sentences are cut at full stops (not an abbreviation's) and line breaks,
    // and every token is the tracker's plain form of the script's word.
    void tokensAndSentences()
    {
        // The text packs in the awkward cases: the dot of "Mr." ends no sentence, the hyphen in
        // "ill-disposed" vanishes so that it stays one token, and the quotes, the dash and the
        // lone ellipsis leave no token behind.
        ScriptModelBuilder builder(lexicon_);
        const ScriptModel m = builder.build(QStringLiteral(
            "And Mr. John Dashwood had then leisure. He was ill-disposed, 120 years old!\n"
            "Aiyana said: \"Hast thou—\" … "));
        QCOMPARE(m.sentences, sentences(QStringLiteral("and mr john dashwood had then leisure|"
                                                       "he was illdisposed 120 years old|"
                                                       "aiyana said hast thou")));
        QVERIFY(m.unpronounceable.isEmpty());
        for (const QStringList &s : m.sentences)
            for (const QString &token : s)
                QVERIFY2(m.pronunciations.contains(token), qPrintable(token));
        // 17 words, <s>, </s> and the everyday words an ad-lib may come out as:
        // none of them passes for a script word, and each can be said.
        QVERIFY(m.arpa.contains("ngram 1=" + QByteArray::number(19 + m.offScript.size()) + '\n'));
        // Makes sure that the loop below has something to check, as it would pass on an empty
        // list.
        QVERIFY(m.offScript.size() > 100);
        for (const QString &w : m.offScript) {
            QVERIFY2(m.pronunciations.contains(w), qPrintable(w));
            for (const QStringList &sentence : m.sentences)
                for (const QString &token : sentence)
                    QVERIFY2(!WordMatching::same(w, token), qPrintable(w + " " + token));
        }
        // "he" is a word of this script, so it has to be missing from the off-script words, or
        // saying it could be taken for an ad-lib.
        QVERIFY(!m.offScript.contains(QStringLiteral("he")));
        QVERIFY(m.arpa.contains("\\3-grams:\n"));
        // The leading space follows the probability, and the line ends right after the words
        // because trigrams, the highest order, carry no back-off weight.
        QVERIFY(m.arpa.contains(" mr john dashwood\n"));
    }

    // Words the shipped dictionary lacks still get pronunciations, all in the
    // model's phones: names, archaic forms, digits and symbols said as words.
    void pronunciations_data()
    {
        // The words are given as a script writes them, with capitals, punctuation, a curly
        // apostrophe or accents, so pronounce() has to do its own tidying.
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>(
            "first"); // the first pronunciation, or empty to only check the phones
        QTest::newRow("shipped") << "Dashwood,"
                                 << "D AE SH W UH D";
        QTest::newRow("abbreviation") << "Mr."
                                      << "M IH S T ER";
        QTest::newRow("apostrophe") << "don’t"
                                    << "D OW N T";
        QTest::newRow("hyphenated parts") << "ill-disposed"
                                          << "IH L D IH S P OW Z D";
        QTest::newRow("digits") << "120"
                                << "W AH N HH AH N D R IH D T W EH N T IY";
        QTest::newRow("name") << "Aiyana"
                              << "";
        QTest::newRow("archaic") << "hast"
                                 << "";
        QTest::newRow("ordinal") << "3rd"
                                 << "TH ER D";
        QTest::newRow("percent") << "5%"
                                 << "F AY V P ER S EH N T";
        QTest::newRow("rare name") << "Cholmondeley"
                                   << "";
        QTest::newRow("accented") << "naïveté"
                                  << "";
        QTest::newRow("currency") << "$5"
                                  << "";
    }
    void pronunciations()
    {
        QFETCH(QString, written);
        QFETCH(QString, first);
        ScriptModelBuilder builder(lexicon_);
        const QStringList p = builder.pronounce(written);
        QVERIFY2(!p.isEmpty(), qPrintable(written));
        if (!first.isEmpty())
            QCOMPARE(p.first(), first);
        // Every alternative is checked, not just the first. The split keeps empty parts, so a
        // doubled or trailing space also fails, as an empty phone.
        for (const QString &pron : p)
            for (const QString &phone : pron.split(QLatin1Char(' ')))
                QVERIFY2(modelPhones.contains(phone),
                         qPrintable(written + QStringLiteral(": ") + pron));
    }

    // A British reader says "two hundred and twelve" and drops the R of "harbour":
    // both must be in the dictionary beside the American forms.
    void britishReadings_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("british");
        // The AH N between HH AH N D R IH D and T W EH L V is the "and"; the row for "120" above
        // expects the American form without it.
        QTest::newRow("number") << "212"
                                << "T UW HH AH N D R IH D AH N T W EH L V";
        QTest::newRow("no R") << "harbour"
                              << "HH AA B AH";
        QTest::newRow("name") << "Siobhan"
                              << "SH IH V AO N";
    }
    void britishReadings()
    {
        QFETCH(QString, written);
        QFETCH(QString, british);
        const QStringList p = ScriptModelBuilder(lexicon_).pronounce(written);
        QVERIFY2(p.contains(british), qPrintable(p.join(QStringLiteral(" | "))));
        // At least two pronunciations show that the British form was added and did not replace the
        // other.
        QVERIFY(p.size() >= 2);
    }

    void yearsHaveBothReadings()
    {
        ScriptModelBuilder builder(lexicon_);
        const QStringList p = builder.pronounce(QStringLiteral("1984"));
        QVERIFY(p.size() >= 2);
        QVERIFY(p.contains(QStringLiteral("N AY N T IY N EY D IY F AO R")));
        const ScriptModel m = builder.build(QStringLiteral("In 1984."));
        // In the dictionary text a second pronunciation repeats the word with "(2)" after it, the
        // Sphinx way of listing alternatives.
        QVERIFY(m.dictionary().contains("1984(2) "));
    }

    void ipaMapping_data()
    {
        QTest::addColumn<QString>("ipa");
        QTest::addColumn<QString>("phones");
        QTest::newRow("diphthongs") << "bˈɔɪ kˈaʊ bˈaɪ hˈeɪst ɡˈoʊ"
                                    << "B OY K AW B AY HH EY S T G OW";
        // Symbols of two characters have to be matched before single ones: read one by one, "tʃ"
        // would come out as T SH instead of CH.
        QTest::newRow("affricates") << "tʃˈɜːtʃ dʒˈʌdʒ"
                                    << "CH ER CH JH AH JH";
        QTest::newRow("r-coloured") << "mˈɛʒɚ kˈɑːɹ bˈɜːd fˈoːɹ"
                                    << "M EH ZH ER K AA R B ER D F AO R";
        QTest::newRow("syllabic n") << "wˈʌzn̩t"
                                    << "W AH Z AH N T";
        QTest::newRow("flap") << "bˈʌɾɚ"
                              << "B AH D ER";
        // Stress marks, length marks and spaces stand for no phone, so the result is an empty
        // string without stray separators.
        QTest::newRow("nothing") << "ˈˌː "
                                 << "";
    }
    void ipaMapping()
    {
        QFETCH(QString, ipa);
        QFETCH(QString, phones);
        QCOMPARE(EspeakPhonemizer::ipaToPhones(ipa), phones);
    }

    void emptyScripts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("punctuation only") << " — … - & \n\t";
    }
    // Without a word to say, the model is empty altogether: the off-script words alone must not
    // produce a language model or a dictionary.
    void emptyScripts()
    {
        QFETCH(QString, text);
        const ScriptModel m = ScriptModelBuilder(lexicon_).build(text);
        QVERIFY(m.isEmpty());
        QVERIFY(m.arpa.isEmpty());
        QVERIFY(m.dictionary().isEmpty());
    }

    // Seen continuations keep most of the mass; every history backs off.
    void trigramProbabilities()
    {
        const QByteArray arpa = TrigramModel::arpa(sentences(QStringLiteral("a b c|a b d")));
        // The six unigrams are a, b, c, d, <s> and </s>. The bigrams are <s> a, a b, b c, b d, c
        // </s> and d </s>; the trigrams are <s> a b, a b c, a b d, b c </s> and b d </s>.
        QVERIFY(arpa.contains("ngram 1=6\nngram 2=6\nngram 3=5\n"));
        // The file holds base 10 logarithms, and 0.5 is taken off each count. "a b" occurs twice
        // and is followed by c once, so the value is log10(0.25) = -0.602060; the next line is
        // log10(0.75) = -0.124939.
        QVERIFY(arpa.contains("-0.602060 a b c\n")); // (1 - 0.5) / 2
        QVERIFY(arpa.contains("-0.124939 <s> a "));  // (2 - 0.5) / 2
        // Words from outside the text share their mass of the unigram.
        const QByteArray other =
            TrigramModel::arpa(sentences(QStringLiteral("a b c|a b d")),
                               {QStringLiteral("x"), QStringLiteral("y")}, 0.2);
        QVERIFY(other.contains("ngram 1=8\n"));
        // Each of the two words gets 0.1, whose logarithm is -1. No bigram starts with x, so its
        // back-off weight is 0, a factor of one.
        QVERIFY(other.contains("\n-1.000000 x 0.000000\n")); // 0.2 / 2
        QVERIFY(arpa.contains("-99.000000 <s> "));
        QVERIFY(arpa.endsWith("\\end\\\n"));
    }
};

QTEST_GUILESS_MAIN(TestScriptModel)
#include "tst_scriptmodel.moc"
