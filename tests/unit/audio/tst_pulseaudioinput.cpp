// The microphone through the sound server's client library on a real PulseAudio server (run inside
// tests/e2e/session.sh --audio, whose default source is a virtual microphone
// fed by tests/e2e/mic-say), and on a machine without any sound server (run
// inside session.sh without --audio). The session decides which case runs.
#include <QCoreApplication>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "audio/pulseaudioinput.h"

namespace {

constexpr int toolTimeoutMs = 20000;
constexpr float silenceRms = 1e-4f;
constexpr float speechRms = 0.02f;
constexpr float toneRms = 0.1f;

double now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

QString run(const QString &program, const QStringList &args, bool *ok = nullptr)
{
    QProcess p;
    p.start(program, args);
    const bool done = p.waitForFinished(toolTimeoutMs) && p.exitStatus() == QProcess::NormalExit &&
                      p.exitCode() == 0;
    if (ok)
        *ok = done;
    if (!done)
        qWarning() << program << args << p.readAllStandardError();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Plays a sound into the microphone and returns when it has all gone in, with
// the moment its first samples went in (steady clock seconds).
double say(const QStringList &args)
{
    bool ok = false;
    const QString started =
        run(qEnvironmentVariable("SOLVANE_E2E_TOOLS") + QStringLiteral("/mic-say"),
            QStringList{QStringLiteral("--wait")} + args, &ok);
    return ok ? started.toDouble() : 0.0;
}

// What the tap saw. The tap runs on the capture thread; the test reads on the main one.
class Recorder {
public:
    struct Entry {
        int frames;
        int channels;
        double sampleRate;
        float rms;
        bool onMainThread;
        double at;
    };

    AudioInput::Tap tap()
    {
        return [this](const AudioInput::Buffer &b) {
            float sum = 0;
            for (int i = 0; i < b.frames; ++i)
                sum += b.channelData[0][i] * b.channelData[0][i];
            const Entry e{b.frames,
                          b.channels,
                          b.sampleRate,
                          b.frames ? std::sqrt(sum / float(b.frames)) : 0.0f,
                          QThread::currentThread() == mainThread_,
                          now()};
            const QMutexLocker lock(&mutex_);
            entries_.append(e);
        };
    }
    QList<Entry> take()
    {
        const QMutexLocker lock(&mutex_);
        return std::exchange(entries_, {});
    }
    qsizetype count()
    {
        const QMutexLocker lock(&mutex_);
        return entries_.size();
    }

private:
    QThread *const mainThread_ = QThread::currentThread();
    QMutex mutex_;
    QList<Entry> entries_;
};

// The statuses an input reported, in order.
struct StatusLog {
    QList<AudioInput::Status> seen;
    explicit StatusLog(AudioInput &input)
    {
        input.setStatusHandler([this](AudioInput::Status s) { seen.append(s); });
    }
    [[nodiscard]] bool last(AudioInput::Status s) const
    {
        return !seen.isEmpty() && seen.last() == s;
    }
};

// Whether the input said it was ready later, as it must: not synchronously, and not never.
bool becomesReady(PulseAudioInput &input)
{
    auto ready = std::make_shared<bool>(false);
    input.whenReady([ready] { *ready = true; });
    if (*ready)
        return false;
    return QTest::qWaitFor([&] { return *ready; });
}

} // namespace

class TestCapture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatComesFromTheDefaultInput();
    void accessIsGrantedLaterOnTheMainThread();
    void speechGivesLoudBuffersAndSilenceQuietOnes();
    void startAndStopAreIdempotentAndRestartable();
    void tapCanChangeWhileCapturing();
    void twoInputsCaptureSideBySide();
    void inputThatAppearsLaterIsFound();
    void latency();
};

void TestCapture::formatComesFromTheDefaultInput()
{
    PulseAudioInput input;
    QVERIFY(becomesReady(input));
    const AudioInput::Format format = input.format();
    QCOMPARE(format.sampleRate, 16000.0);
    QCOMPARE(format.channels, 1);
}

void TestCapture::accessIsGrantedLaterOnTheMainThread()
{
    PulseAudioInput input;
    QVERIFY(becomesReady(input));
}

void TestCapture::speechGivesLoudBuffersAndSilenceQuietOnes()
{
    PulseAudioInput input;
    Recorder recorder;
    StatusLog status(input);
    input.installTap(recorder.tap());
    QVERIFY(input.start());
    QTRY_VERIFY(recorder.count() >= 5);
    QCOMPARE(status.seen, QList<AudioInput::Status>{AudioInput::Status::capturing});
    const QList<Recorder::Entry> silence = recorder.take();

    QVERIFY(say({QStringLiteral("--espeak"),
                 QStringLiteral("The quick brown fox jumps over the lazy dog.")}) > 0);
    QTest::qWait(200);
    input.stop();
    const QList<Recorder::Entry> speech = recorder.take();

    for (const Recorder::Entry &e : silence + speech) {
        QCOMPARE(e.frames, AudioInput::bufferFrames);
        QCOMPARE(e.channels, 1);
        QCOMPARE(e.sampleRate, 16000.0);
        QVERIFY(!e.onMainThread);
    }
    for (const Recorder::Entry &e : silence)
        QVERIFY2(e.rms < silenceRms, qPrintable(QString::number(e.rms)));
    const auto loud = std::count_if(speech.cbegin(), speech.cend(),
                                    [](const Recorder::Entry &e) { return e.rms > speechRms; });
    // About two seconds of speech: 16 kHz / 1024 gives some 30 buffers.
    QVERIFY2(loud >= 10, qPrintable(QString::number(loud)));
}

void TestCapture::startAndStopAreIdempotentAndRestartable()
{
    PulseAudioInput input;
    Recorder recorder;
    input.installTap(recorder.tap());
    input.stop(); // stopped already: nothing happens
    QVERIFY(input.start());
    QVERIFY(input.start());
    QTRY_VERIFY(recorder.count() > 0);
    input.stop();
    input.stop();
    QVERIFY(!input.isRunning());
    recorder.take();
    QTest::qWait(150);
    QCOMPARE(recorder.count(), 0);
    QVERIFY(input.start());
    QTRY_VERIFY(recorder.count() > 0);
}

void TestCapture::tapCanChangeWhileCapturing()
{
    PulseAudioInput input;
    Recorder first, second;
    input.installTap(first.tap());
    QVERIFY(input.start());
    QTRY_VERIFY(first.count() > 0);
    input.removeTap();
    first.take();
    QTest::qWait(200); // three buffers' time
    QCOMPARE(first.count(), 0);
    input.installTap(second.tap());
    QTRY_VERIFY(second.count() > 0);
    QCOMPARE(first.count(), 0);
}

void TestCapture::twoInputsCaptureSideBySide()
{
    PulseAudioInput gate, tracker;
    Recorder gateSaw, trackerSaw;
    gate.installTap(gateSaw.tap());
    tracker.installTap(trackerSaw.tap());
    QVERIFY(gate.start());
    QVERIFY(tracker.start());
    QTRY_VERIFY(gateSaw.count() > 2 && trackerSaw.count() > 2);
    tracker.stop();
    trackerSaw.take();
    const qsizetype before = gateSaw.count();
    QTRY_VERIFY(gateSaw.count() > before + 2); // stopping one leaves the other running
    QCOMPARE(trackerSaw.count(), 0);
}

// With no microphone the input says so, and it starts capturing by itself
// when one appears.
void TestCapture::inputThatAppearsLaterIsFound()
{
    const QString pactl = QStringLiteral("pactl");
    bool ok = false;
    run(pactl, {QStringLiteral("unload-module"), QStringLiteral("module-pipe-source")}, &ok);
    QVERIFY(ok);
    PulseAudioInput input;
    QVERIFY(becomesReady(input)); // the format says there is no microphone
    QCOMPARE(input.format().channels, 0);
    StatusLog status(input);
    Recorder recorder;
    input.installTap(recorder.tap());
    QVERIFY(input.start());
    QTRY_VERIFY(status.last(AudioInput::Status::noDevice));

    run(pactl,
        {QStringLiteral("load-module"), QStringLiteral("module-pipe-source"),
         QStringLiteral("source_name=mic"),
         QStringLiteral("file=") + qEnvironmentVariable("SOLVANE_MIC_FIFO"),
         QStringLiteral("format=s16le"), QStringLiteral("rate=16000"),
         QStringLiteral("channels=1")},
        &ok);
    QVERIFY(ok);
    run(pactl, {QStringLiteral("set-default-source"), QStringLiteral("mic")}, &ok);
    QVERIFY(ok);
    QTRY_VERIFY_WITH_TIMEOUT(status.last(AudioInput::Status::capturing), 10000);
    QCOMPARE(input.format().channels, 1);
    QTRY_VERIFY(recorder.count() > 2);
}

// Not a check, a measurement: from a tone's first samples entering the FIFO
// to the tap receiving the first loud buffer. A 1024-frame buffer alone lasts
// 64 ms at 16 kHz.
void TestCapture::latency()
{
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    bool ok = false;
    run(QStringLiteral("sox"),
        {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
         QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), tone,
         QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("sine"),
         QStringLiteral("440"), QStringLiteral("vol"), QStringLiteral("0.5")},
        &ok);
    QVERIFY(ok);

    PulseAudioInput input;
    Recorder recorder;
    input.installTap(recorder.tap());
    QVERIFY(input.start());
    QTRY_VERIFY(recorder.count() > 2);
    constexpr int tones = 8;
    QList<double> ms;
    for (int i = 0; i < tones; ++i) {
        recorder.take();
        const double started = say({tone});
        QVERIFY(started > 0);
        QTest::qWait(300);
        const QList<Recorder::Entry> seen = recorder.take();
        const auto first = std::find_if(seen.cbegin(), seen.cend(),
                                        [](const Recorder::Entry &e) { return e.rms > toneRms; });
        QVERIFY(first != seen.cend());
        ms.append((first->at - started) * 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    qInfo("microphone latency over %d tones: FIFO write -> first loud buffer median %.1f ms, "
          "min %.1f ms, max %.1f ms",
          tones, ms[tones / 2], ms.first(), ms.last());
}

class TestNoServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // No server: the input still starts, says it failed, and keeps trying;
    // stopping ends the trying and the reports.
    void noServerFailsAndRetries()
    {
        PulseAudioInput input;
        QVERIFY(becomesReady(input));
        const AudioInput::Format format = input.format(); // unknown: the capture format
        QCOMPARE(format.sampleRate, 16000.0);
        StatusLog status(input);
        Recorder recorder;
        input.installTap(recorder.tap());
        QVERIFY(input.start());
        QVERIFY(input.isRunning());
        QTRY_COMPARE(status.seen, QList<AudioInput::Status>{AudioInput::Status::failed});
        QTest::qWait(PulseAudioInput::retryMs * 2); // retries report nothing new
        QCOMPARE(status.seen.size(), 1);
        input.stop();
        QVERIFY(!input.isRunning());
        input.stop();
        input.removeTap();
        QCOMPARE(recorder.count(), 0);
        QVERIFY(AudioInputFactory(PulseAudioInput::factory())() != nullptr);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("SOLVANE_MIC")) {
        TestCapture test;
        return QTest::qExec(&test, argc, argv);
    }
    TestNoServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pulseaudioinput.moc"
