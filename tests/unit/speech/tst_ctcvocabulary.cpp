/*
 * Checks a vocabulary read from JSON that maps each token to its id. One full table is read as it
 * stands, used to spell words as lists of ids and, in some of the refusal rows, damaged in one
 * place.
 */
#include <QTest>

#include "speech/ctcvocabulary.h"

namespace {
// A character model's vocabulary as such models ship it.
const QByteArray characters =
    "{\"<pad>\": 0, \"<s>\": 1, \"</s>\": 2, \"<unk>\": 3, \"|\": 4, \"E\": 5, \"T\": 6, "
    "\"A\": 7, \"O\": 8, \"N\": 9, \"I\": 10, \"H\": 11, \"S\": 12, \"R\": 13, \"D\": 14, "
    "\"L\": 15, \"U\": 16, \"M\": 17, \"W\": 18, \"C\": 19, \"F\": 20, \"G\": 21, \"Y\": 22, "
    "\"P\": 23, \"B\": 24, \"V\": 25, \"K\": 26, \"'\": 27, \"X\": 28, \"J\": 29, \"Q\": 30, "
    "\"Z\": 31}";
} // namespace

class TestCtcVocabulary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsACharacterVocabulary()
    {
        const CtcVocabulary v = CtcVocabulary::fromJson(characters);
        QVERIFY(v.valid());
        // The ids run from 0 to 31, special tokens included; the blank is "<pad>" and the
        // separator "|".
        QCOMPARE(v.count(), 32);
        QCOMPARE(v.blank(), 0);
        QCOMPARE(v.separator(), 4);
    }

    void spells_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<int>>("tokens");
        // The table has only capital letters, so "Tea" has to be matched as T, E, A: 6, 5, 7.
        QTest::newRow("any case") << QStringLiteral("Tea") << QList<int>{6, 5, 7};
        QTest::newRow("apostrophe kept") << QStringLiteral("don't") << QList<int>{14, 8, 9, 27, 6};
        // The hyphen and comma vanish without a separator in their place: the second L (15) is
        // followed directly by D (14).
        QTest::newRow("what it has no token for is left out")
            << QStringLiteral("ill-disposed,")
            << QList<int>{10, 15, 15, 14, 10, 12, 23, 8, 12, 5, 14};
        // An empty list is a valid answer, so a caller must cope with a word that has no tokens.
        QTest::newRow("digits have no letters") << QStringLiteral("120") << QList<int>{};
    }
    void spells()
    {
        QFETCH(QString, word);
        QFETCH(QList<int>, tokens);
        const std::vector<int> got = CtcVocabulary::fromJson(characters).spell(word);
        QCOMPARE(QList<int>(got.begin(), got.end()), tokens);
    }

    void refusesWhatIsNotOne_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not JSON") << QByteArray("<html>");
        QTest::newRow("no blank") << QByteArray(characters).replace("<pad>", "<xyz>");
        QTest::newRow("letters missing") << QByteArray("{\"<pad>\": 0, \"a\": 1, \"b\": 2}");
        // Only Z's entry ends in "31}", so the others stay intact; 99999 lies far beyond the 32
        // tokens.
        QTest::newRow("an id out of range") << QByteArray(characters).replace("31}", "99999}");
        QTest::newRow("a negative id") << QByteArray(characters).replace("31}", "-2}");
    }
    void refusesWhatIsNotOne()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!CtcVocabulary::fromJson(json).valid());
    }
};

QTEST_GUILESS_MAIN(TestCtcVocabulary)
#include "tst_ctcvocabulary.moc"
