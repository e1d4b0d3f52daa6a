/*
 * Checks how WordEvidence decides, from one sound level per frame, whether a timed word was really
 * spoken. The table and the list test share one made-up recording, loud in frames 20 to 59 and
 * quiet in the rest of its 100. The table varies a word's span, phone count and threshold; the
 * list test then runs several words through the same levels at once.
 */
#include <QTest>

#include "speech/wordevidence.h"

namespace {
constexpr float quiet = 0.001f;
constexpr float voice = 0.05f;
constexpr float threshold = 0.002f * WordEvidence::aboveFloor;

// 100 frames: a word's worth of voice from frame 20 to 59, silence around it.
std::vector<float> utterance()
{
    std::vector<float> levels(100, quiet);
    for (int f = 20; f < 60; ++f)
        levels[std::size_t(f)] = voice;
    return levels;
}
} // namespace

class TestWordEvidence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void heard_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("phones");
        QTest::addColumn<float>("threshold");
        QTest::addColumn<bool>("heard");
        QTest::newRow("on the voice") << 20 << 59 << 4 << threshold << true;
        QTest::newRow("laid over the pause after it") << 62 << 90 << 3 << threshold << false;
        // Both ends count, so 20 of the 31 frames are voice; the next row has 10 of 31 and must
        // fail.
        QTest::newRow("mostly voice, its tail in the pause") << 40 << 70 << 3 << threshold << true;
        QTest::newRow("mostly pause") << 50 << 80 << 3 << threshold << false;
        // Each level exceeds a threshold of zero, so the phone count alone decides: 100 frames are
        // too many for 2 phones, while 0 phones lifts the limit.
        QTest::newRow("stretched far past its phones") << 0 << 99 << 2 << 0.0f << false;
        QTest::newRow("length unknown: no limit") << 0 << 99 << 0 << 0.0f << true;
        // The last level has index 99, so nothing measured speaks against this word.
        QTest::newRow("frames not measured yet") << 100 << 110 << 3 << threshold << true;
        // Frames 55 to 99 are measured: 5 voiced against 40 quiet.
        QTest::newRow("half measured, mostly pause") << 55 << 104 << 3 << threshold << false;
        QTest::newRow("no frames") << 30 << 29 << 3 << threshold << false;
    }
    void heard()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, phones);
        QFETCH(float, threshold);
        QFETCH(bool, heard);
        QCOMPARE(
            WordEvidence::heard({QStringLiteral("w"), start, end}, utterance(), threshold, phones),
            heard);
    }

    // Exact digital silence is never voice, even before the room is known.
    void digitalSilenceIsNotVoice()
    {
        const std::vector<float> zeros(50, 0.0f);
        QVERIFY(!WordEvidence::heard({QStringLiteral("w"), 0, 30}, zeros, 1e-5f, 3));
    }

    void heardWordsKeepsOrder()
    {
        const QList<WordEvidence::TimedWord> words{
            {QStringLiteral("said"), 20, 40},
            {QStringLiteral("expected"), 65, 95},
            {QStringLiteral("too"), 45, 59},
        };
        QCOMPARE(WordEvidence::heardWords(words, utterance(), threshold,
                                          [](const QString &) { return 3; }),
                 QStringList({QStringLiteral("said"), QStringLiteral("too")}));
    }
};

QTEST_GUILESS_MAIN(TestWordEvidence)
#include "tst_wordevidence.moc"
