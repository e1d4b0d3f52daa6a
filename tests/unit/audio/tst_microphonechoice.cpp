// Choosing the microphone on a real PulseAudio server (run inside
// tests/e2e/session.sh --audio, whose default source is the virtual microphone
// "mic"): the list of sources, the chosen one captured, the default standing in
// while it is gone, and a new default followed. Inside session.sh without
// --audio: the same with no server at all.
#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include "audio/pulseaudioinput.h"
#include "audio/pulseaudiosources.h"
#include "audio/sourcechoice.h"

namespace {
constexpr int toolTimeoutMs = 20000;
constexpr int serverMs = 10000; // a source loaded or unloaded shows within this
const QString defaultMic = QStringLiteral("mic");
const QString desk = QStringLiteral("deskmic");

QString pactl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    const bool done = p.waitForFinished(toolTimeoutMs) && p.exitCode() == 0;
    if (!done)
        qWarning() << "pactl" << args << p.readAllStandardError();
    return done ? QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed() : QString();
}

// A second microphone, "deskmic": an output's sound remapped into a source of
// its own, which is not a monitor. Unloaded again when the test ends.
class SecondMicrophone {
public:
    SecondMicrophone()
    {
        sink_ = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                       QStringLiteral("sink_name=desk")});
        plug();
    }
    ~SecondMicrophone()
    {
        unplug();
        if (!sink_.isEmpty())
            pactl({QStringLiteral("unload-module"), sink_});
    }
    Q_DISABLE_COPY_MOVE(SecondMicrophone)

    [[nodiscard]] bool loaded() const { return !sink_.isEmpty() && !source_.isEmpty(); }
    void plug()
    {
        source_ =
            pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                   QStringLiteral("master=desk.monitor"), QStringLiteral("source_name=") + desk,
                   QStringLiteral("source_properties=device.description=Desk")});
    }
    void unplug()
    {
        if (!source_.isEmpty())
            pactl({QStringLiteral("unload-module"), std::exchange(source_, {})});
    }

private:
    QString sink_;
    QString source_;
};

QStringList names(const MicrophoneList &list)
{
    QStringList out;
    for (const MicrophoneList::Source &s : list.sources())
        out << s.name;
    return out;
}

struct StatusLog {
    QList<AudioInput::Status> seen;
    explicit StatusLog(AudioInput &input)
    {
        input.setStatusHandler([this](AudioInput::Status s) { seen.append(s); });
    }
};
} // namespace

class TestMicrophoneChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The default first, the outputs' monitors left out; kept up to date.
    void listsTheMicrophones()
    {
        SecondMicrophone second;
        QVERIFY(second.loaded());
        PulseAudioSources list;
        QSignalSpy changed(&list, &MicrophoneList::changed);
        QTRY_VERIFY_WITH_TIMEOUT(list.known() && names(list).contains(desk), serverMs);
        QCOMPARE(names(list).first(), defaultMic);
        QCOMPARE(list.defaultName(), defaultMic);
        QCOMPARE(list.sources().at(names(list).indexOf(desk)).description, QStringLiteral("Desk"));
        for (const QString &name : names(list))
            QVERIFY2(!name.endsWith(QLatin1String(".monitor")), qPrintable(name));
        QVERIFY(!list.isMissing(desk));

        pactl({QStringLiteral("set-default-source"), desk});
        QTRY_COMPARE_WITH_TIMEOUT(names(list).first(), desk, serverMs);
        QCOMPARE(list.defaultName(), desk);
        pactl({QStringLiteral("set-default-source"), defaultMic});
        QTRY_COMPARE_WITH_TIMEOUT(list.defaultName(), defaultMic, serverMs);

        second.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!names(list).contains(desk), serverMs);
        QVERIFY(list.isMissing(desk));
        QVERIFY(!list.isMissing(QString())); // the default is never missing
    }

    // The chosen microphone is captured; while it is gone the default stands in
    // without a failure reported, and it is taken up again when it returns.
    void chosenThenDefaultWhileItIsGone()
    {
        SecondMicrophone second;
        QVERIFY(second.loaded());
        SourceChoice choice;
        choice.setName(desk);
        PulseAudioInput input(&choice);
        StatusLog status(input);
        QVERIFY(input.start());
        QTRY_COMPARE_WITH_TIMEOUT(input.capturedSource(), desk, serverMs);

        second.unplug();
        QTRY_COMPARE_WITH_TIMEOUT(input.capturedSource(), defaultMic, serverMs);
        second.plug();
        QTRY_COMPARE_WITH_TIMEOUT(input.capturedSource(), desk, serverMs);
        QTest::qWait(200); // any report on its way arrives
        QVERIFY2(!status.seen.contains(AudioInput::Status::failed),
                 "a microphone unplugged while another is there is no failure");
        QCOMPARE(status.seen.last(), AudioInput::Status::capturing);
    }

    // A choice made while capturing moves the capture; no choice follows the
    // system default when it changes.
    void choiceAndDefaultFollowedWhileCapturing()
    {
        SecondMicrophone second;
        QVERIFY(second.loaded());
        SourceChoice choice;
        PulseAudioInput input(&choice);
        QVERIFY(input.start());
        QTRY_COMPARE_WITH_TIMEOUT(input.capturedSource(), defaultMic, serverMs);
        choice.setName(desk);
        QTRY_COMPARE_WITH_TIMEOUT(input.capturedSource(), desk, serverMs);
        choice.setName(QString());
        QTRY_COMPARE_WITH_TIMEOUT(input.capturedSource(), defaultMic, serverMs);

        pactl({QStringLiteral("set-default-source"), desk});
        QTRY_COMPARE_WITH_TIMEOUT(input.capturedSource(), desk, serverMs);
        pactl({QStringLiteral("set-default-source"), defaultMic});
        QTRY_COMPARE_WITH_TIMEOUT(input.capturedSource(), defaultMic, serverMs);
    }
};

class TestNoServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // No server: nothing is listed and nothing said to be missing, while the list
    // looks for a server every second; a chosen microphone fails as the default does.
    void nothingListedNothingMissing()
    {
        PulseAudioSources list;
        QSignalSpy changed(&list, &MicrophoneList::changed);
        QTest::qWait(PulseAudioSources::retryMs * 5 / 2);
        QVERIFY(!list.known());
        QVERIFY(list.sources().isEmpty());
        QVERIFY(!list.isMissing(desk));
        QCOMPARE(changed.size(), 0);

        SourceChoice choice;
        choice.setName(desk);
        PulseAudioInput input(&choice);
        StatusLog status(input);
        QVERIFY(input.start());
        QTRY_COMPARE(status.seen, QList<AudioInput::Status>{AudioInput::Status::failed});
        QCOMPARE(input.capturedSource(), QString());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("SOLVANE_MIC")) {
        TestMicrophoneChoice test;
        return QTest::qExec(&test, argc, argv);
    }
    TestNoServer test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_microphonechoice.moc"
