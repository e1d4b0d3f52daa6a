/*
 * Checks how notes in square brackets are found in a script's text and kept out of its spoken
 * words. A table of rows feeds one test, which takes the ranges from CueNotes::find and then
 * splits the blanked text into words. An outermost closed pair within one paragraph makes a note,
 * and a bracket without a partner stays ordinary text.
 */
#include <QTest>

#include "core/cuenotes.h"
#include "core/wordmatching.h"

using Notes = QList<TextRange>;

class TestCueNotes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notesAndWordsLeft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Notes>("notes");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("none") << "Good evening" << Notes{} << QStringList{"good", "evening"};
        // The range ends one past the closing bracket: it opens at 5 and closes at 11, giving {5,
        // 12}.
        QTest::newRow("one") << "Good [smile] evening" << Notes{{5, 12}}
                             << QStringList{"good", "evening"};
        // Blanking must leave a gap here, or the split would give the one word goodevening.
        QTest::newRow("inside a word")
            << "Good[smile]evening" << Notes{{4, 11}} << QStringList{"good", "evening"};
        QTest::newRow("nested") << "[look up [slowly] now] Hello" << Notes{{0, 22}}
                                << QStringList{"hello"};
        QTest::newRow("two nested in one") << "[[a] [b]] c" << Notes{{0, 9}} << QStringList{"c"};
        QTest::newRow("unclosed") << "Hello [pause there" << Notes{}
                                  << QStringList{"hello", "pause", "there"};
        // The first bracket has no partner, so pause is still spoken; only the pair from 13 to 19
        // is a note.
        QTest::newRow("unclosed around a closed one")
            << "Hello [pause [beat] there" << Notes{{13, 19}}
            << QStringList{"hello", "pause", "there"};
        QTest::newRow("across a paragraph break") << "Hello [pause\nthere] now" << Notes{}
                                                  << QStringList{"hello", "pause", "there", "now"};
        QTest::newRow("across CR LF")
            << "a [b\r\nc] d" << Notes{} << QStringList{"a", "b", "c", "d"};
        QTest::newRow("across a paragraph separator")
            << QStringLiteral("a [b\u2029c] d") << Notes{} << QStringList{"a", "b", "c", "d"};
        // Offsets count from the start of the whole text, so the second note starts at 4.
        QTest::newRow("one per paragraph")
            << "[a]\n[b] c" << Notes{{0, 3}, {4, 7}} << QStringList{"c"};
        QTest::newRow("stray close") << "a] b [c] d" << Notes{{5, 8}} << QStringList{"a", "b", "d"};
        QTest::newRow("brackets only") << "[one] [two]" << Notes{{0, 5}, {6, 11}} << QStringList{};
        QTest::newRow("empty note") << "[]" << Notes{{0, 2}} << QStringList{};
        QTest::newRow("nothing") << "" << Notes{} << QStringList{};
    }
    void notesAndWordsLeft()
    {
        QFETCH(QString, text);
        QFETCH(Notes, notes);
        QFETCH(QStringList, words);
        QCOMPARE(CueNotes::find(text), notes);
        const QString blanked = CueNotes::blanked(text);
        // Every position stays where it was, so ranges found in one hold in the other.
        QCOMPARE(blanked.size(), text.size());
        QCOMPARE(WordMatching::split(blanked).words, words);
        QCOMPARE(CueNotes::spoken(text, false), text);
    }
};

QTEST_GUILESS_MAIN(TestCueNotes)
#include "tst_cuenotes.moc"
