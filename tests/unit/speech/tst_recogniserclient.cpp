#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

#include "core/wordtracker.h"
#include "filemicrophone.h"
#include "speech/recogniserclient.h"
#include "speech/recogniserserver.h"
#include "speech/scratchfolder.h"
#include "temphome.h"
#include "wavfile.h"

namespace {

const QString passage = QStringLiteral(
    "And Mr. John Dashwood had then leisure to consider how much there might be prudently in his "
    "power to do for them. He was not an ill-disposed young man, unless to be rather cold hearted "
    "and rather selfish is to be ill-disposed. Had he married a more amiable woman, he might have "
    "been made still more respectable than he was; he might even have been made amiable himself.");
const QStringList clips{
    QStringLiteral("0870"), QStringLiteral("0880"), QStringLiteral("0890"),
    QStringLiteral("0920"), QStringLiteral("0930"),
};
constexpr int idleTimeoutMs = 60000;
constexpr double pauseBetweenClips = 0.6;
constexpr double silenceAtEnd = 1.5;
// The start of a sentence: its first three words, and shorter than the speech
// a recogniser that has not heard the voice before listens to first.
constexpr double firstWordsSeconds = 1.3;

std::vector<float> clip(const QString &name)
{
    const std::optional<WavFile> wav = WavFile::read(fixturePath(
        QStringLiteral("speech/sense_and_sensibility_01_austen_64kb-%1.wav").arg(name)));
    return wav ? wav->samples : std::vector<float>();
}

// A tracker on the recorded clips whose recogniser is this test program in its
// recogniser mode.
struct Following {
    // Members are built in this order and destroyed in reverse, so the home is there before the
    // client, and the tracker goes before the client it points to.
    TempHome home;
    RecogniserClient client{QCoreApplication::applicationFilePath(),
                            {QLatin1String(RecogniserServer::option)}};
    // Borrowed: the tracker receives the unique_ptr. It stays null until the factory below runs.
    FileMicrophone *mic = nullptr;
    WordTracker tracker{&client, [this] {
                            auto m = std::make_unique<FileMicrophone>(16000);
                            mic = m.get();
                            return m;
                        }};

    // Plays `samples`, letting the recogniser catch up after every buffer.
    void play(const std::vector<float> &samples)
    {
        mic->play(samples, [this] { step(); });
    }
    void pause()
    {
        mic->playSilence(pauseBetweenClips, [this] { step(); });
    }
    void play(const QString &name)
    {
        play(clip(name));
        pause();
    }

private:
    void step()
    {
        QVERIFY(client.waitUntilIdle(idleTimeoutMs));
        QCoreApplication::processEvents();
    }
};

// The folders in `parent` that hold a language model, by name.
QStringList foldersWithScripts(const QString &parent)
{
    QStringList found;
    for (const QString &name : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFile::exists(QDir(parent).filePath(name + QStringLiteral("/script.lm"))))
            found << name;
    return found;
}

bool makeFolder(const QString &path, const QStringList &files)
{
    if (!QDir().mkpath(path))
        return false;
    for (const QString &name : files) {
        QFile f(QDir(path).filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
            return false;
    }
    return true;
}
} // namespace

class TestRecogniserClient : public QObject {
    Q_OBJECT
    // The temporary folder of this test and of the recognisers it starts.
    QTemporaryDir temp_;

private Q_SLOTS:
    void initTestCase()
    {
        if (!SpeechModelFiles::installed().present())
            QSKIP("the pocketsphinx-en-us model is not installed");
        QVERIFY(temp_.isValid());
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
    }

    // The words come with when they were said: times from the recogniser's
    // frames that keep their order and fall within the sentence's sound, not
    // the moments the results arrived.
    void wordsComeWithTheirTimes()
    {
        Following f;
        f.tracker.load(passage);
        f.tracker.start(true);
        QTRY_VERIFY(f.tracker.running());
        QVERIFY(f.mic);
        double audioNow = 0;
        QList<double> ends; // seconds of audio since the sentence began
        connect(&f.tracker, &WordTracker::wordsHeard,
                [&](const QStringList &words, const QList<double> &ages) {
                    QCOMPARE(ages.size(), words.size());
                    for (double age : ages)
                        ends.append(audioNow - age);
                });
        const std::vector<float> sentence = clip(clips[0]);
        const double seconds = double(sentence.size()) / 16000;
        const auto step = [&] {
            QVERIFY(f.client.waitUntilIdle(idleTimeoutMs));
            audioNow += double(AudioInput::bufferFrames) / 16000;
            QCoreApplication::processEvents();
        };
        f.mic->play(sentence, step);
        f.mic->playSilence(silenceAtEnd, step);
        QTRY_VERIFY(f.tracker.spoken() >= 15);
        QVERIFY2(ends.size() >= 15, qPrintable(QString::number(ends.size())));
        QVERIFY(std::is_sorted(ends.cbegin(), ends.cend()));
        QVERIFY2(ends.first() > 0 && ends.first() < 1.5, qPrintable(QString::number(ends.first())));
        QVERIFY2(ends.last() > seconds - 1.5 && ends.last() <= seconds + 0.1,
                 qPrintable(QStringLiteral("%1 of %2").arg(ends.last()).arg(seconds)));
        f.tracker.stop();
    }

    // The recogniser process is killed between two sentences: the position
    // holds, "recovering" shows while another process learns the script, and the
    // rest of the reading is followed to its end by the new process.
    // Each killed recogniser's folder of script files goes too, and so do those
    // an earlier run left; a folder in use, or holding more, stays.
    void killedRecogniserIsReplaced()
    {
        const QString abandoned = temp_.filePath(QStringLiteral("solvane-recogniser-Ab12Cd"));
        const QString withMore = temp_.filePath(QStringLiteral("solvane-recogniser-Ef34Gh"));
        QVERIFY(
            makeFolder(abandoned, {QStringLiteral("script.lm"), QStringLiteral("script.dict")}));
        QVERIFY(makeFolder(withMore, {QStringLiteral("script.lm"), QStringLiteral("notes.txt")}));
        const ScratchFolder inUse;
        QVERIFY(makeFolder(inUse.path(), {QStringLiteral("script.lm")}));
        const QStringList kept{QFileInfo(withMore).fileName(), QFileInfo(inUse.path()).fileName()};
        Following f;
        f.tracker.load(passage);
        f.tracker.start(true);
        QTRY_VERIFY(f.tracker.running());
        QVERIFY(f.mic);
        f.play(clips[0]);
        f.play(clips[1]);
        const qsizetype before = f.tracker.spoken();
        QVERIFY2(before >= 20, qPrintable(QString::number(before)));
        const qint64 first = f.client.processId();
        QSignalSpy recovering(&f.tracker, &WordTracker::recoveringChanged);
        QCOMPARE(::kill(pid_t(first), SIGKILL), 0);
        QTRY_VERIFY(f.client.processId() != first && f.client.processId() != 0);
        QTRY_VERIFY(!f.tracker.recovering());
        QCOMPARE(recovering.size(), 2); // on, then off
        QStringList others = foldersWithScripts(temp_.path());
        for (const QString &name : kept)
            QVERIFY2(others.removeOne(name), qPrintable(name));
        QCOMPARE(others.size(), 1); // the new recogniser's own
        QCOMPARE(f.tracker.spoken(), before);
        QVERIFY(f.tracker.running());
        // The new process starts from the voice the first one learnt: it follows
        // the next sentence's first words without measuring the voice again.
        const std::vector<float> next = clip(clips[2]);
        const auto firstWords = std::ptrdiff_t(firstWordsSeconds * 16000);
        f.play(std::vector<float>(next.begin(), next.begin() + firstWords));
        QVERIFY2(f.tracker.spoken() > before, qPrintable(QString::number(f.tracker.spoken())));
        f.play(std::vector<float>(next.begin() + firstWords, next.end()));
        f.pause();
        for (qsizetype i = 3; i < clips.size(); ++i)
            f.play(clips[i]);
        f.mic->playSilence(silenceAtEnd, [&f] { f.client.waitUntilIdle(idleTimeoutMs); });
        QTRY_COMPARE(f.tracker.spoken(), f.tracker.words().size());
        QCOMPARE(f.client.restarts(), 1);
        f.tracker.stop();
    }

    // A process that stops answering (here: stopped by a signal) is replaced
    // after the answer time-out, and the new one follows.
    void silentRecogniserIsReplaced()
    {
        Following f;
        f.tracker.load(passage);
        f.tracker.start(true);
        QTRY_VERIFY(f.tracker.running());
        // Answering: the script's words come back with their sounds.
        QTRY_COMPARE(f.client.pronunciation(QStringLiteral("dashwood")),
                     QStringList({QStringLiteral("D"), QStringLiteral("AE"), QStringLiteral("SH"),
                                  QStringLiteral("W"), QStringLiteral("UH"), QStringLiteral("D")}));
        const qint64 first = f.client.processId();
        // A stopped process does not exit, so missing answers are the only sign that something is
        // wrong.
        QCOMPARE(::kill(pid_t(first), SIGSTOP), 0);
        QTRY_VERIFY_WITH_TIMEOUT(f.client.restarts() == 1,
                                 RecogniserClient::answerTimeoutMs + 3000);
        QVERIFY(f.client.processId() != first);
        QTRY_VERIFY(!f.tracker.recovering());
        f.play(clips[0]);
        QVERIFY2(f.tracker.spoken() >= 8, qPrintable(QString::number(f.tracker.spoken())));
        f.tracker.stop();
    }
};

int main(int argc, char **argv)
{
    // This has to come before QTest::qExec, which would take the server's option for one of its
    // own arguments.
    if (argc == 2 && qstrcmp(argv[1], RecogniserServer::option) == 0) {
        QCoreApplication app(argc, argv);
        return RecogniserServer::run(0, 1, SpeechModelFiles::installed(), QString());
    }
    QCoreApplication app(argc, argv);
    TestRecogniserClient test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recogniserclient.moc"
