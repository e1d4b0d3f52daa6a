/*
 * Plays synthetic speech that is not in the script to a word tracker running on the real
 * PocketSphinx recogniser, and checks that its position stays put. A row's aside is rendered with
 * espeak-ng and sox and played through a file microphone, before the script or after its first
 * recorded sentence. The furthest position seen is then compared with the words really read, and a
 * second recording shows that following resumes after a mid-script aside.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/wordtracker.h"
#include "filemicrophone.h"
#include "speech/pocketsphinxservice.h"
#include "temphome.h"
#include "wavfile.h"

// Words said that are not in the script (an aside, a greeting, someone else
// talking) must never move the position: the reader would lose their place.
namespace {
// The first two entries match the recordings 0870 and 0880, so their word counts say where the
// reader is. The third is never played: it is text ahead, into which a wrong match could run.
const QStringList passage{
    QStringLiteral("And Mr. John Dashwood had then leisure to consider how much there might be "
                   "prudently in his power to do for them."),
    QStringLiteral("He was not an ill-disposed young man,"),
    QStringLiteral("unless to be rather cold hearted and rather selfish is to be ill-disposed."),
};
constexpr int idleTimeoutMs = 20000;
constexpr double rate = 16000;
constexpr double pauseSeconds = 1.0;

QString clipPath(const QString &clip)
{
    return fixturePath(
        QStringLiteral("speech/sense_and_sensibility_01_austen_64kb-%1.wav").arg(clip));
}

// An espeak-ng voice saying `text`, at the microphone's rate.
std::optional<WavFile> spoken(const QString &voice, const QString &text)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("raw.wav"));
    const QString out = dir.filePath(QStringLiteral("out.wav"));
    // sox runs only if espeak-ng returned 0. QProcess::execute gives a negative value for a
    // program that cannot start or crashes, so that ends in nullopt as well.
    if (QProcess::execute(QStringLiteral("espeak-ng"),
                          {QStringLiteral("-v"), voice, QStringLiteral("-w"), raw, text}) != 0 ||
        QProcess::execute(QStringLiteral("sox"),
                          {raw, QStringLiteral("-r"), QString::number(rate), QStringLiteral("-b"),
                           QStringLiteral("16"), out}) != 0)
        return std::nullopt;
    // Read before `dir` goes out of scope, since QTemporaryDir deletes both files with it.
    return WavFile::read(out);
}
} // namespace

class TestAdLib : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!SpeechModelFiles::installed().present())
            QSKIP("the pocketsphinx-en-us model is not installed");
        if (QProcess::execute(QStringLiteral("espeak-ng"), {QStringLiteral("--version")}) != 0)
            QSKIP("espeak-ng is not installed");
    }

    void asidesDoNotMoveTheText_data()
    {
        QTest::addColumn<bool>("afterFirstSentence");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("aside");
        QTest::newRow("a greeting before the first word")
            << false << "en-us"
            << "Good evening everyone, and thank you all for coming tonight.";
        QTest::newRow("an aside after the first sentence")
            << true << "en-us"
            << "Honestly, I had to look most of this up myself before tonight, so please bear "
               "with me.";
        // Shares many words with the sentence just read, down to the closing "for them", so
        // matching single words without their order could be fooled.
        QTest::newRow("the script's words out of order")
            << true << "en-us"
            << "I think Mister John Dashwood had much more leisure than power, for them.";
        QTest::newRow("another accent") << true << "en-gb"
                                        << "Sorry, let me just find my place again, one moment.";
    }
    void asidesDoNotMoveTheText()
    {
        QFETCH(bool, afterFirstSentence);
        QFETCH(QString, voice);
        QFETCH(QString, aside);
        const std::optional<WavFile> adLib = spoken(voice, aside);
        QVERIFY(adLib);

        TempHome home;
        PocketSphinxService service(SpeechModelFiles::installed(), QString());
        FileMicrophone *mic = nullptr;
        // The tracker owns the microphone made here; `mic` only borrows it, and is null until the
        // tracker calls this. `service` and `mic` are declared first because the tracker uses
        // both.
        WordTracker tracker(&service, [&mic] {
            auto m = std::make_unique<FileMicrophone>(rate);
            mic = m.get();
            return m;
        });
        tracker.load(passage.join(QLatin1Char(' ')));
        tracker.start(true);
        QTRY_VERIFY(tracker.running());
        QVERIFY(mic);
        qsizetype highest = 0;
        // Waits for the decoder, then lets queued results reach the tracker before its position is
        // read. Keeping the maximum means that a jump forward which is later taken back still
        // counts.
        const auto step = [&] {
            QVERIFY(service.waitUntilIdle(idleTimeoutMs));
            QCoreApplication::processEvents();
            highest = std::max(highest, tracker.spoken());
        };
        const auto read = [&](const QString &clip) {
            const std::optional<WavFile> wav = WavFile::read(clipPath(clip));
            QVERIFY(wav);
            mic->play(wav->samples, step);
            mic->playSilence(pauseSeconds, step);
        };

        // The words the reader has said; an aside may at most complete the last
        // of them or, by sharing a word with it, take the very next one.
        qsizetype said = 0;
        if (afterFirstSentence) {
            read(QStringLiteral("0870"));
            said = WordMatching::split(passage[0]).words.size();
        }
        mic->play(adLib->samples, step);
        mic->playSilence(pauseSeconds, step);
        // In the greeting row `said` is 0, so a position of 0 or 1 passes and 2 fails.
        QVERIFY2(highest <= said + 1,
                 qPrintable(QStringLiteral("at %1 after %2 words said").arg(highest).arg(said)));

        // Following goes on where the reader picks up the script again.
        const qsizetype firstTwo =
            WordMatching::split(passage[0] + QLatin1Char(' ') + passage[1]).words.size();
        if (afterFirstSentence) {
            read(QStringLiteral("0880"));
            // The tracker may end up to two words short of the second recording's end, but at no
            // step may it have been more than one word past it.
            QVERIFY2(tracker.spoken() >= firstTwo - 2 && highest <= firstTwo + 1,
                     qPrintable(QString::number(tracker.spoken())));
        }
        tracker.stop();
    }
};

QTEST_GUILESS_MAIN(TestAdLib)
#include "tst_adlib.moc"
