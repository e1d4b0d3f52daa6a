#include <QTest>

#include "speech/readingend.h"

namespace {
constexpr double chunk = 0.064;
constexpr float floorLevel = 0.001f;
constexpr float voiceLevel = 0.05f;
using Runs = QList<std::pair<double, float>>;

// Sound described as runs of (seconds, level); a level counts as voiced above
// twice the floor. Returns the time the reading ended, or -1.
double play(ReadingEnd &end, double from, const Runs &runs)
{
    double t = from;
    for (const auto &[seconds, level] : runs) {
        for (double stop = t + seconds; t < stop - 1e-9; t += chunk)
            if (end.hear(t, t + chunk, level, level > 2 * floorLevel))
                return t + chunk;
    }
    return -1;
}

// A hall's tail: the level falls by a fifth each piece until it reaches `to`.
Runs tail(float from, float to)
{
    Runs out;
    for (float level = from; level > to; level *= 0.8f)
        out.append({chunk, level});
    return out;
}
} // namespace

class TestReadingEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ends_data()
    {
        QTest::addColumn<int>("wordsLeft");
        QTest::addColumn<Runs>("after");
        QTest::addColumn<bool>("ends");
        QTest::newRow("the last word, then silence")
            << 1 << Runs{{0.3, floorLevel}, {0.4, voiceLevel}, {1.0, floorLevel}} << true;
        QTest::newRow("the last word, then exact digital silence")
            << 1 << Runs{{0.3, floorLevel}, {0.4, voiceLevel}, {1.0, 0.0f}} << true;
        QTest::newRow("a pause with nothing said") << 1 << Runs{{3.0, floorLevel}} << false;
        QTest::newRow("a pause of digital silence") << 2 << Runs{{3.0, 0.0f}} << false;
        QTest::newRow("silence too short: the reader goes on")
            << 1 << Runs{{0.3, floorLevel}, {0.4, voiceLevel}, {0.5, floorLevel}} << false;
        QTest::newRow("a sound too short for a word")
            << 1 << Runs{{0.3, floorLevel}, {0.07, voiceLevel}, {1.0, floorLevel}} << false;
        QTest::newRow("far longer than the words left")
            << 1 << Runs{{0.3, floorLevel}, {3.0, voiceLevel}, {1.0, floorLevel}} << false;
        QTest::newRow("still three words to go")
            << 3 << Runs{{0.3, floorLevel}, {0.4, voiceLevel}, {1.0, floorLevel}} << false;
        // A reverberant room: the last recognised word's tail fades, nothing rises.
        QTest::newRow("only the tail of the word before")
            << 1 << tail(0.04f, floorLevel) + Runs{{2.0, floorLevel}} << false;
        // A weak last word in a hall does not rise above the tail; it holds it up.
        QTest::newRow("a weak last word buried in the tail")
            << 1
            << tail(0.04f, 0.02f) + Runs{{0.3, 0.02f}} + tail(0.02f, floorLevel) +
                   Runs{{1.0, floorLevel}}
            << true;
    }
    void ends()
    {
        QFETCH(int, wordsLeft);
        QFETCH(Runs, after);
        QFETCH(bool, ends);
        ReadingEnd end;
        end.expect(wordsLeft, 3 * wordsLeft);
        end.wordHeard(1.0);
        QCOMPARE(play(end, 1.0, after) >= 0, ends);
    }

    // It ends once; another recognised word starts the watch again.
    void endsOnceAfterEachWord()
    {
        ReadingEnd end;
        end.expect(1, 3);
        end.wordHeard(1.0);
        const Runs word{{0.3, floorLevel}, {0.4, voiceLevel}, {1.0, floorLevel}};
        const double at = play(end, 1.0, word);
        QVERIFY(at > 0);
        QCOMPARE(play(end, at, {{2.0, floorLevel}}), -1.0);
        end.wordHeard(at + 2.0);
        QVERIFY(play(end, at + 2.0, word) > 0);
    }

    // On a busy machine the news that the next-to-last word was recognised, and
    // that one word is left, can come after the last word's sound: the verdict
    // is the same as when it came at once.
    void newsArrivingLate_data()
    {
        QTest::addColumn<bool>("lateWord");
        QTest::addColumn<bool>("lateWordsLeft");
        QTest::newRow("words left come late") << false << true;
        QTest::newRow("the recognised word comes late") << true << false;
        QTest::newRow("both come late") << true << true;
    }
    void newsArrivingLate()
    {
        QFETCH(bool, lateWord);
        QFETCH(bool, lateWordsLeft);
        ReadingEnd end;
        end.expect(lateWordsLeft ? 2 : 1, lateWordsLeft ? 6 : 3);
        // The line up to the next-to-last word ends at 3.0 s, the last word is
        // said from 3.3 to 3.7 s.
        if (!lateWord)
            end.wordHeard(3.0);
        QCOMPARE(play(end, 0.0,
                      {{3.0, voiceLevel}, {0.3, floorLevel}, {0.4, voiceLevel}, {0.3, floorLevel}}),
                 -1.0);
        if (lateWord)
            end.wordHeard(3.0);
        if (lateWordsLeft)
            end.expect(1, 3);
        QVERIFY(play(end, 4.0, {{1.0, floorLevel}}) > 0);

        // A pause before the last word stays a pause, however late the news.
        ReadingEnd pause;
        pause.expect(2, 6);
        QCOMPARE(play(pause, 0.0, {{3.0, voiceLevel}, {1.5, floorLevel}}), -1.0);
        pause.wordHeard(3.0);
        pause.expect(1, 3);
        QCOMPARE(play(pause, 4.5, {{2.0, floorLevel}}), -1.0);
    }
};

QTEST_GUILESS_MAIN(TestReadingEnd)
#include "tst_readingend.moc"
