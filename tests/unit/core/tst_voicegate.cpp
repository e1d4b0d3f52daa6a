#include <QSignalSpy>
#include <QTest>

#include "fakes.h"
#include "voicegate.h"

struct GateRig {
    std::shared_ptr<FakeAudioState> audio = std::make_shared<FakeAudioState>();
    double now = 50;
    VoiceGate gate{fakeAudioFactory(audio), [this] { return now; }};
};

class TestVoiceGate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void measure_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("channels");
        QTest::addColumn<float>("level");
        QTest::newRow("constant 0.5") << 0.5f << 1024 << 1 << 0.5f;
        QTest::newRow("zero frames") << 0.5f << 0 << 1 << 0.0f;
        QTest::newRow("silence") << 0.0f << 1024 << 2 << 0.0f;
    }
    void measure()
    {
        QFETCH(float, value);
        QFETCH(int, frames);
        QFETCH(int, channels);
        QFETCH(float, level);
        std::vector<float> data(size_t(qMax(frames, 1)), value);
        std::vector<const float *> ptrs(size_t(channels), data.data());
        QCOMPARE(VoiceGate::measure({ptrs.data(), channels, frames, 16000}), level);
    }

    void onlyTheFirstChannelCounts()
    {
        std::vector<float> loud(1024, 0.3f), quiet(1024, 0.0f);
        const float *ptrs[] = {quiet.data(), loud.data()};
        QCOMPARE(VoiceGate::measure({ptrs, 2, 1024, 48000}), 0.0f);
    }

    void thresholdAndHold()
    {
        GateRig r;
        r.now = 0;
        QSignalSpy changes(&r.gate, &VoiceGate::speakingChanged);
        r.gate.update(0.015f); // exactly the threshold is not loud
        QVERIFY(!r.gate.speaking());
        r.gate.update(0.02f);
        QVERIFY(r.gate.speaking());
        for (double t : {0.25, 0.5, 0.75}) {
            r.now = t;
            r.gate.update(0.0f);
            QVERIFY(r.gate.speaking());
        }
        r.now = 0.5;
        r.gate.update(0.5f); // loud again within the hold: no new notification
        r.now = 1.25;
        r.gate.update(0.0f);
        QVERIFY(r.gate.speaking());
        r.now = 1.5; // 0.8 s or more after the last loud buffer
        r.gate.update(0.0f);
        QVERIFY(!r.gate.speaking());
        QCOMPARE(changes.size(), 2);
        GateRig exact;
        exact.now = 0;
        exact.gate.update(1.0f);
        exact.now = 0.8; // exactly the hold: no longer speaking
        exact.gate.update(0.0f);
        QVERIFY(!exact.gate.speaking());
    }

    void startStopAndDenied()
    {
        GateRig r;
        r.audio->grant = false;
        r.gate.start();
        QTRY_VERIFY(r.gate.denied());
        QVERIFY(!r.gate.running());
        QCOMPARE(r.audio->taps, 0);

        r.audio->grant = true;
        r.gate.start();
        QTRY_VERIFY(r.gate.running());
        QVERIFY(!r.gate.denied());
        r.gate.start(); // while measuring: nothing
        QCOMPARE(r.audio->accessRequests, 2);
        QCOMPARE(r.audio->taps, 1);

        // Levels come through the tap and reach the main thread.
        r.audio->feed(0.2f);
        QTRY_VERIFY(r.gate.speaking());
        r.gate.stop();
        QVERIFY(!r.gate.speaking() && !r.gate.running());
        QCOMPARE(r.gate.level(), 0.0f);
        QCOMPARE(r.audio->taps, 0);
        r.gate.stop(); // while stopped: nothing

        // lastLoud survives stop: a restart within the hold speaks at once.
        r.now += 0.5;
        r.gate.start();
        QTRY_VERIFY(r.gate.running());
        r.audio->feed(0.0f);
        QTRY_VERIFY(r.gate.speaking());
    }

    void stopWhileAskingStillStarts()
    {
        GateRig r;
        r.gate.start();
        r.gate.stop(); // not running yet: nothing to stop
        QTRY_VERIFY(r.gate.running());
    }

    void unusableDevice_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("starts");
        QTest::newRow("no sample rate") << 0.0 << 1 << true;
        QTest::newRow("no channels") << 16000.0 << 0 << true;
        QTest::newRow("fails to start") << 16000.0 << 1 << false;
    }
    void unusableDevice()
    {
        QFETCH(double, rate);
        QFETCH(int, channels);
        QFETCH(bool, starts);
        GateRig r;
        r.audio->format = {rate, channels};
        r.audio->startSucceeds = starts;
        r.gate.start();
        QTRY_VERIFY(r.gate.denied());
        QVERIFY(!r.gate.running());
        QCOMPARE(r.audio->taps, 0);
    }
};

QTEST_GUILESS_MAIN(TestVoiceGate)
#include "tst_voicegate.moc"
