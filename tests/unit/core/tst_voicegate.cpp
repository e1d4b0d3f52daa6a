#include <QSignalSpy>
#include <QTest>

#include "core/voicegate.h"
#include "fakes.h"

// A stretch of sound as the microphone delivers it, one 1024-frame buffer every
// 64 ms: `level` throughout, or with every fourth buffer at `gap` (the short
// silences between words) when that is not negative.
struct Stretch {
    double seconds;
    float level;
    float gap;
    // speaksThroughout: from its second buffer on; fromFirstGap: from the first
    // buffer after its first gap; neverSpeaks: not at any buffer.
    enum Expect { endsSilent, endsSpeaking, speaksThroughout, fromFirstGap, neverSpeaks } expect;
};
Q_DECLARE_METATYPE(QList<Stretch>)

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

    // The fixed threshold and the hold (the room's floor is measured below).
    void thresholdAndHold()
    {
        GateRig r;
        r.gate.setMeasuresNoiseFloor(false);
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
        exact.gate.setMeasuresNoiseFloor(false);
        exact.now = 0;
        exact.gate.update(1.0f);
        exact.now = 0.8; // exactly the hold: no longer speaking
        exact.gate.update(0.0f);
        QVERIFY(!exact.gate.speaking());
    }

    // With the measured floor, noise above the fixed threshold stops moving the
    // text once heard for a while, and speech above it still moves it.
    void noiseFloor_data()
    {
        QTest::addColumn<bool>("measured");
        QTest::addColumn<QList<Stretch>>("stretches");
        constexpr float fan = 0.03f, quiet = 0.003f, voice = 0.15f, none = -1;
        QTest::newRow("fan, then speech, then the fan alone")
            << true
            << QList<Stretch>{{6, fan, none, Stretch::endsSilent},
                              {4, voice, fan, Stretch::speaksThroughout},
                              {5, fan, none, Stretch::endsSilent}};
        QTest::newRow("fixed threshold in a fan")
            << false << QList<Stretch>{{6, fan, none, Stretch::endsSpeaking}};
        // In noise one loud buffer alone is not speech; two in a row are.
        QTest::newRow("a lone peak in a fan")
            << true
            << QList<Stretch>{{6, fan, none, Stretch::endsSilent},
                              {0.064, voice, none, Stretch::endsSilent},
                              {0.064, fan, none, Stretch::endsSilent},
                              {0.128, voice, none, Stretch::endsSpeaking}};
        // A starting stream's exact silence says nothing about the room.
        QTest::newRow("digital silence, then a fan")
            << true
            << QList<Stretch>{{0.5, 0.0f, none, Stretch::endsSilent},
                              {6, fan, none, Stretch::endsSilent}};
        // A quiet reader just above the fixed threshold moves the text as before.
        QTest::newRow("clean room") << true
                                    << QList<Stretch>{{3, quiet, none, Stretch::endsSilent},
                                                      {4, 0.02f, quiet, Stretch::speaksThroughout},
                                                      {2, quiet, none, Stretch::endsSilent}};
        // A fan already running when the microphone opens never moves the text,
        // not even before its level is known.
        QTest::newRow("a fan from the first buffer")
            << true << QList<Stretch>{{3, fan, none, Stretch::neverSpeaks}};
        // Loud speech with no silence before it: the floor comes from the gaps
        // between its words, never from the words; the first gap shows the room.
        QTest::newRow("speech from the first buffer")
            << true
            << QList<Stretch>{{8, voice, quiet, Stretch::fromFirstGap},
                              {0.5, 0.02f, quiet, Stretch::speaksThroughout}};
        // Nothing between these words is as quiet as the room: the sentence still
        // must not become the background.
        QTest::newRow("long sentence without quiet gaps")
            << true
            << QList<Stretch>{{3, quiet, none, Stretch::endsSilent},
                              {9, 0.06f, 0.025f, Stretch::speaksThroughout}};
        // A fan switched on in a pause holds the gate open until it has been
        // heard for the long window, then the text stops.
        QTest::newRow("fan starts in a pause")
            << true
            << QList<Stretch>{{3, voice, quiet, Stretch::fromFirstGap},
                              {12, fan, none, Stretch::endsSilent},
                              {3, voice, fan, Stretch::speaksThroughout}};
        // A sentence's pause is no background: the quiet reader after it is heard.
        QTest::newRow("pause between sentences")
            << true
            << QList<Stretch>{{4, voice, quiet, Stretch::fromFirstGap},
                              {2, quiet, none, Stretch::endsSilent},
                              {3, 0.02f, quiet, Stretch::speaksThroughout}};
    }
    void noiseFloor()
    {
        QFETCH(bool, measured);
        QFETCH(QList<Stretch>, stretches);
        GateRig r;
        r.now = 0;
        r.gate.setMeasuresNoiseFloor(measured);
        constexpr double buffer = AudioInput::bufferFrames / 16000.0;
        int n = 0;
        for (const Stretch &s : stretches) {
            const int buffers = qMax(1, qRound(s.seconds / buffer));
            for (int i = 0; i < buffers; ++i, ++n) {
                r.now = n * buffer;
                r.gate.update(s.gap >= 0 && i % 4 == 3 ? s.gap : s.level);
                // In noise, speech opens the gate with its second buffer.
                if ((s.expect == Stretch::speaksThroughout && i > 0) ||
                    (s.expect == Stretch::fromFirstGap && i > 3))
                    QVERIFY2(r.gate.speaking(), qPrintable(QString::number(r.now)));
                if (s.expect == Stretch::neverSpeaks)
                    QVERIFY2(!r.gate.speaking(), qPrintable(QString::number(r.now)));
            }
            if (s.expect == Stretch::endsSilent || s.expect == Stretch::endsSpeaking)
                QCOMPARE(r.gate.speaking(), s.expect == Stretch::endsSpeaking);
        }
        QVERIFY(r.gate.threshold() >= VoiceGate::defaultThreshold);
    }

    // Steady noise alone: the threshold rises above it from its first buffer, the
    // floor is known once a second has been heard, and both fall back at once
    // when the room is quiet again.
    void thresholdFollowsTheRoom()
    {
        GateRig r;
        r.now = 0;
        r.gate.setMeasuresNoiseFloor(true);
        QSignalSpy thresholdChanges(&r.gate, &VoiceGate::thresholdChanged);
        for (; r.now < 0.9; r.now += 0.064)
            r.gate.update(0.03f);
        // Not known yet, but the room is at most as loud as its quietest buffer.
        QCOMPARE(r.gate.noiseFloor(), 0.0f);
        QCOMPARE(r.gate.threshold(), 0.03f * VoiceGate::aboveNoiseFloor);
        for (; r.now < 1.5; r.now += 0.064)
            r.gate.update(0.03f);
        QCOMPARE(r.gate.noiseFloor(), 0.03f);
        QCOMPARE(r.gate.threshold(), 0.03f * VoiceGate::aboveNoiseFloor);
        r.gate.update(0.001f);
        QCOMPARE(r.gate.threshold(), VoiceGate::defaultThreshold);
        QCOMPARE(thresholdChanges.size(), 2);
    }

    // The sensitivity moves the threshold of a quiet room: a soft voice at 0.01
    // moves the text only when the slider is high; a measured room still raises it.
    void sensitivity_data()
    {
        QTest::addColumn<double>("sensitivity");
        QTest::addColumn<float>("threshold");
        QTest::addColumn<bool>("softVoiceHeard");
        const float up12dB = 3.981072f;
        QTest::newRow("middle keeps the default") << 50.0 << VoiceGate::defaultThreshold << false;
        QTest::newRow("most sensitive") << 100.0 << VoiceGate::defaultThreshold / up12dB << true;
        QTest::newRow("least sensitive") << 0.0 << VoiceGate::defaultThreshold * up12dB << false;
        QTest::newRow("out of range: as far as it goes")
            << 250.0 << VoiceGate::defaultThreshold / up12dB << true;
        QTest::newRow("not a number: the middle")
            << qQNaN() << VoiceGate::defaultThreshold << false;
    }
    void sensitivity()
    {
        QFETCH(double, sensitivity);
        QFETCH(float, threshold);
        QFETCH(bool, softVoiceHeard);
        GateRig r;
        r.gate.setMeasuresNoiseFloor(false);
        r.gate.setSensitivity(sensitivity);
        QVERIFY(qAbs(r.gate.threshold() - threshold) < 1e-6f);
        r.gate.update(0.01f);
        QCOMPARE(r.gate.speaking(), softVoiceHeard);

        GateRig room;
        room.gate.setSensitivity(sensitivity);
        room.now = 0;
        for (; room.now < 1.5; room.now += 0.064)
            room.gate.update(0.05f);
        QCOMPARE(room.gate.threshold(), std::max(threshold, 0.05f * VoiceGate::aboveNoiseFloor));
    }

    void startStopAndDenied()
    {
        GateRig r;
        r.audio->format = {0, 0}; // no microphone yet
        r.gate.start();
        QTRY_VERIFY(r.gate.denied());
        QVERIFY(!r.gate.running());
        QCOMPARE(r.audio->taps, 0);

        r.audio->format = {16000, 1};
        r.gate.start();
        QTRY_VERIFY(r.gate.running());
        QVERIFY(!r.gate.denied());
        r.gate.start(); // while measuring: nothing
        QCOMPARE(r.audio->readyWaits, 2);
        QCOMPARE(r.audio->taps, 1);

        // Levels come through the tap and reach the main thread: the room, then a voice.
        r.audio->feed(0.003f);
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

    void stopWhileAskingCancelsTheStart()
    {
        GateRig r;
        r.gate.start();
        r.gate.stop(); // switched off before the answer: the microphone stays closed
        QTest::qWait(20);
        QVERIFY(!r.gate.running());
        QVERIFY(!r.audio->started);
        QCOMPARE(r.audio->taps, 0);
        r.gate.start(); // a later start still opens it
        QTRY_VERIFY(r.gate.running());
        QVERIFY(r.audio->started);
    }

    void unusableDevice_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<VoiceGate::Problem>("problem");
        QTest::newRow("no sample rate") << 0.0 << 1 << true << VoiceGate::Problem::noMicrophone;
        QTest::newRow("no channels") << 16000.0 << 0 << true << VoiceGate::Problem::noMicrophone;
        QTest::newRow("fails to start") << 16000.0 << 1 << false << VoiceGate::Problem::failed;
    }
    void unusableDevice()
    {
        QFETCH(double, rate);
        QFETCH(int, channels);
        QFETCH(bool, starts);
        QFETCH(VoiceGate::Problem, problem);
        GateRig r;
        r.audio->format = {rate, channels};
        r.audio->startSucceeds = starts;
        r.gate.start();
        QTRY_VERIFY(r.gate.denied());
        QCOMPARE(r.gate.problem(), problem);
        QVERIFY(!r.gate.running());
        QCOMPARE(r.audio->taps, 0);
        QVERIFY(!r.audio->started);

        VoiceGate none; // no audio input at all
        none.start();
        QCOMPARE(none.problem(), VoiceGate::Problem::noMicrophone);
    }

    // The sound server goes away while measuring and comes back: the gate says
    // so, stops speaking at once so the text holds, and measures again.
    void microphoneLostAndBack()
    {
        GateRig r;
        r.gate.start();
        QTRY_VERIFY(r.gate.running());
        r.audio->feed(0.003f);
        r.audio->feed(0.2f);
        QTRY_VERIFY(r.gate.speaking());
        QSignalSpy denied(&r.gate, &VoiceGate::deniedChanged);
        r.audio->report(AudioInput::Status::failed);
        QCOMPARE(r.gate.problem(), VoiceGate::Problem::failed);
        QVERIFY(!r.gate.speaking());
        QCOMPARE(r.gate.level(), 0.0f);
        QVERIFY(r.gate.running()); // still wanted: the input keeps trying
        r.audio->report(AudioInput::Status::noDevice);
        QCOMPARE(r.gate.problem(), VoiceGate::Problem::noMicrophone);
        r.audio->report(AudioInput::Status::capturing);
        QCOMPARE(r.gate.problem(), VoiceGate::Problem::none);
        QCOMPARE(denied.size(), 2);
        // The microphone that came back may be another one, in another room.
        r.audio->feed(0.003f);
        r.audio->feed(0.2f);
        QTRY_VERIFY(r.gate.speaking());
        r.gate.stop();
        QVERIFY(!r.audio->status); // no reports reach a stopped gate
    }
};

QTEST_GUILESS_MAIN(TestVoiceGate)
#include "tst_voicegate.moc"
