/*
 * Loads a script into a WordTracker, hands it utterances and checks how many script words then
 * count as spoken, above all when the last words are misheard or not yet said. A second table
 * compares pairs of phrases by their sounds, against the limit ScriptEnding::closeEnough. Both
 * tests get their phones through pronounce(), which asks builder_, so initTestCase() has to fill
 * that first.
 */
#include <QTest>

#include <memory>

#include "core/scriptending.h"
#include "core/wordtracker.h"
#include "speech/lexicon.h"
#include "speech/pocketsphinxservice.h"
#include "speech/scriptmodel.h"

// Endings of a reading, fed to the tracker as the recogniser's utterances, with
// the pronunciations the recogniser itself uses.
class TestScriptEnding : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptModelBuilder> builder_;

    // The returned function holds a pointer to this object and reads builder_ at each call, so it
    // must not outlive the test object. It uses only the first pronunciation, cut into phones: "D
    // AE SH W UH D" becomes a list of six. A word without a pronunciation gives an empty list,
    // which also keeps first() from being called on nothing.
    [[nodiscard]] ScriptEnding::Pronounce pronounce() const
    {
        return [this](const QString &word) {
            const QStringList all = builder_->pronounce(word);
            return all.isEmpty() ? QStringList()
                                 : all.first().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        };
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class, so no test below meets a null builder_.
        const SpeechModelFiles files = SpeechModelFiles::installed();
        if (!files.present())
            QSKIP("the pocketsphinx-en-us model is not installed");
        builder_ =
            std::make_unique<ScriptModelBuilder>(std::make_shared<const Lexicon>(files.dictionary));
    }

    void soundDistance_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("close");
        QTest::newRow("same") << "dog"
                              << "dog" << true;
        QTest::newRow("another vowel") << "dog"
                                       << "dug" << true;
        QTest::newRow("short word, vowel") << "it"
                                           << "at" << true;
        QTest::newRow("voicing") << "bat"
                                 << "pad" << true;
        QTest::newRow("different words") << "it"
                                         << "thank" << false;
        QTest::newRow("two words against one") << "lazy dog"
                                               << "leisure dug" << true;
        // The spellings differ by a single letter, but the phones decide, and those are too far
        // apart.
        QTest::newRow("spelled alike, sounds apart") << "though"
                                                     << "tough" << false;
    }
    void soundDistance()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, close);
        const double d = ScriptEnding::soundDistance(
            ScriptEnding::sounds(a.split(QLatin1Char(' ')), pronounce()),
            ScriptEnding::sounds(b.split(QLatin1Char(' ')), pronounce()));
        // A distance equal to the limit still counts as close. Only the verdict is compared, so
        // the formula may change as long as each pair stays on its side of the limit.
        QCOMPARE(d <= ScriptEnding::closeEnough, close);
    }

    // Each utterance is one task's transcription, ended by a final result; an
    // utterance written "...words" is only a partial result of a task still open.
    void endings_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("utterances");
        QTest::addColumn<int>("spoken");
        // This script has ten words, five to a line; the other has nine, five and then four. An
        // expected 10 or 9 is therefore the whole script, while 8 of 10 means that "try it" is
        // still to come.
        const QString tryIt = QStringLiteral("We built this for you.\nNow go and try it.");
        const QString dog = QStringLiteral("The quick brown fox jumps\nover the lazy dog.");
        QTest::newRow("exact") << tryIt << QStringList{"we built this for you", "now go and try it"}
                               << 10;
        QTest::newRow("misheard short last word")
            << tryIt << QStringList{"we built this for you now go and try at"} << 10;
        QTest::newRow("last word lost in an off-script word")
            << tryIt << QStringList{"we built this for you now go and try eat"} << 10;
        QTest::newRow("misheard last two words")
            << dog << QStringList{"the quick brown fox jumps over the", "leisure dug"} << 9;
        QTest::newRow("misheard last two words in one utterance")
            << dog << QStringList{"the quick brown fox jumps over the leisure dug"} << 9;
        QTest::newRow("a pause before the last word")
            << tryIt << QStringList{"we built this for you now go and try", "it"} << 10;
        QTest::newRow("a pause before the misheard last word")
            << tryIt << QStringList{"we built this for you now go and try", "at"} << 10;
        QTest::newRow("ad-lib after the end")
            << tryIt << QStringList{"we built this for you now go and try it thank you so much"}
            << 10;
        QTest::newRow("ad-lib after the misheard end")
            << tryIt << QStringList{"we built this for you now go and try at", "thank you so much"}
            << 10;
        // The same words in a final result give 10. While the task is open the recogniser may
        // still change them, so a last word that only sounds alike is not accepted yet.
        QTest::newRow("misheard last word, heard only in a partial result")
            << tryIt << QStringList{"...we built this for you now go and try at"} << 9;
        QTest::newRow("a pause before the last word, not yet said")
            << tryIt << QStringList{"we built this for you now go and try"} << 9;
        QTest::newRow("two words left, an ad-lib that sounds like neither")
            << tryIt << QStringList{"we built this for you now go and", "um well"} << 8;
        // "at" is accepted for "it" in the rows above, but here the reader has only finished the
        // first line, so the count stays at its five words.
        QTest::newRow("still before the last line, last word's sound heard")
            << tryIt << QStringList{"we built this for you at"} << 5;
        QTest::newRow("still before the last line, last line's sounds heard")
            << tryIt << QStringList{"we built this for", "try at"} << 4;
    }
    void endings()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, utterances);
        QFETCH(int, spoken);
        WordTracker tracker;
        tracker.setPronounce(pronounce());
        tracker.load(script);
        for (QString u : utterances) {
            const bool partial = u.startsWith(QStringLiteral("..."));
            if (partial)
                u.remove(0, 3);
            // The second argument is true for a final result. After one, the heard count goes back
            // to 0 because the next list starts with its own first word; after a partial result it
            // is left alone.
            tracker.handleWords(u.split(QLatin1Char(' ')), !partial);
            if (!partial)
                tracker.setHeard(0); // the next utterance is a new task
        }
        QCOMPARE(tracker.spoken(), qsizetype(spoken));
    }
};

QTEST_GUILESS_MAIN(TestScriptEnding)
#include "tst_scriptending.moc"
