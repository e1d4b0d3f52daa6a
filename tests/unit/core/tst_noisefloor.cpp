#include <QTest>

#include "core/noisefloor.h"

// Sound as the decoder hears it, one 64 ms buffer after another: `level`
// throughout, with every fourth buffer at `gap` (between words) when `gap` is
// not negative. `speaking` is what the voice detector says of the stretch's
// buffers; its gaps count as pauses when `gapsArePauses`.
struct Sound {
    double seconds;
    float level;
    float gap;
    bool speaking;
    bool gapsArePauses;
};
Q_DECLARE_METATYPE(QList<Sound>)

class TestNoiseFloor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settledFloor_data()
    {
        QTest::addColumn<QList<Sound>>("sounds");
        QTest::addColumn<float>("floor");
        QTest::addColumn<float>("lastSecondsFloor");
        constexpr float quiet = 0.001f, tail = 0.02f, babble = 0.02f, fan = 0.03f, voice = 0.1f;
        constexpr float none = -1;
        // A hall: the tail of each word fills the short pauses between them.
        QTest::newRow("hall") << QList<Sound>{{2, quiet, none, false, false},
                                              {12, voice, tail, true, true}}
                              << quiet << tail;
        QTest::newRow("babble from the start")
            << QList<Sound>{{2, babble, none, false, false}, {12, voice, babble, true, true}}
            << babble << babble;
        // The voice detector hears the babble as speech without a break.
        QTest::newRow("babble starts and never stops")
            << QList<Sound>{{2, quiet, none, false, false}, {12, babble, none, true, false}}
            << babble << babble;
        // A fan switched on: heard once the reader has been silent a while.
        QTest::newRow("the room gets louder in a long pause")
            << QList<Sound>{{2, quiet, none, false, false},
                            {4, voice, quiet, true, true},
                            {4, fan, none, false, false}}
            << fan << fan;
        QTest::newRow("a pause too short for the tail to die away")
            << QList<Sound>{{2, quiet, none, false, false},
                            {4, voice, quiet, true, true},
                            {0.7, fan, none, false, false}}
            << quiet << quiet;
        // Speech from the first buffer: a quieter moment lowers the floor at once.
        QTest::newRow("speech from the first buffer")
            << QList<Sound>{{4, voice, tail, true, false}, {4, voice, quiet, true, false}} << quiet
            << quiet;
    }
    void settledFloor()
    {
        QFETCH(QList<Sound>, sounds);
        QFETCH(float, floor);
        QFETCH(float, lastSecondsFloor);
        constexpr double buffer = 1024 / 16000.0;
        SettledFloor settled;
        NoiseFloor recent;
        int n = 0;
        for (const Sound &s : sounds) {
            const int buffers = qMax(1, qRound(s.seconds / buffer));
            for (int i = 0; i < buffers; ++i, ++n) {
                const bool gap = s.gap >= 0 && i % 4 == 3;
                const bool speaking = s.speaking && !(gap && s.gapsArePauses);
                settled.add(gap ? s.gap : s.level, n * buffer, speaking);
                recent.add(gap ? s.gap : s.level, n * buffer, speaking);
            }
        }
        QCOMPARE(settled.level(), std::optional<float>(floor));
        QCOMPARE(recent.level(), std::optional<float>(lastSecondsFloor));
    }
};

QTEST_GUILESS_MAIN(TestNoiseFloor)
#include "tst_noisefloor.moc"
