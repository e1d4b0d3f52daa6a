#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

#include "core/wordtracker.h"
#include "filemicrophone.h"
#include "speech/pocketsphinxservice.h"
#include "temphome.h"
#include "wavfile.h"

namespace {

// The passage the five recordings read, as the script gives it, cut where each clip ends.
const QStringList passage{
    QStringLiteral("And Mr. John Dashwood had then leisure to consider how much there might be "
                   "prudently in his power to do for them."),
    QStringLiteral("He was not an ill-disposed young man,"),
    QStringLiteral("unless to be rather cold hearted and rather selfish is to be ill-disposed."),
    QStringLiteral("Had he married a more amiable woman, he might have been made still more "
                   "respectable than he was;"),
    QStringLiteral("he might even have been made amiable himself."),
};
const QStringList clips{
    QStringLiteral("0870"), QStringLiteral("0880"), QStringLiteral("0890"),
    QStringLiteral("0920"), QStringLiteral("0930"),
};
// Generous: under ThreadSanitizer or a loaded machine decoding is several times slower.
constexpr int idleTimeoutMs = 60000;
constexpr double pauseBetweenClips = 0.6;
constexpr double silenceAtEnd = 1.5;

QString clipPath(const QString &clip)
{
    return fixturePath(
        QStringLiteral("speech/sense_and_sensibility_01_austen_64kb-%1.wav").arg(clip));
}

// A word tracker following `script` through the recogniser, fed by a microphone
// that plays files: start() it, play into mic(), and step() after every buffer.
class Following {
public:
    explicit Following(const QString &script)
        : tracker_(&service_, [this] {
            auto m = std::make_unique<FileMicrophone>(16000);
            mic_ = m.get();
            return m;
        })
    {
        tracker_.load(script);
    }

    [[nodiscard]] bool start()
    {
        tracker_.start(true);
        return QTest::qWaitFor([this] { return tracker_.running(); }) && mic_;
    }
    // The recogniser has decoded what was played and the tracker heard its words.
    [[nodiscard]] bool step()
    {
        const bool idle = service_.waitUntilIdle(idleTimeoutMs);
        QCoreApplication::processEvents();
        return idle;
    }
    [[nodiscard]] FileMicrophone &mic() { return *mic_; }
    [[nodiscard]] WordTracker &tracker() { return tracker_; }

private:
    PocketSphinxService service_{SpeechModelFiles::installed(), QString()};
    FileMicrophone *mic_ = nullptr;
    WordTracker tracker_;
};

} // namespace

class TestPocketSphinxService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!SpeechModelFiles::installed().present())
            QSKIP("the pocketsphinx-en-us model is not installed");
    }

    void recognisersByLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("recogniser");
        QTest::newRow("en-US") << "en-US" << true;
        QTest::newRow("en_GB") << "en_GB" << true;
        QTest::newRow("en") << "en" << true;
        QTest::newRow("fr-FR") << "fr-FR" << false;
        QTest::newRow("empty") << "" << false;
    }
    void recognisersByLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, recogniser);
        PocketSphinxService service(SpeechModelFiles::installed(), QString());
        std::unique_ptr<SpeechRecognizer> r = service.recognizer(locale);
        QCOMPARE(r != nullptr, recogniser);
        if (r)
            QVERIFY(r->isAvailable());
        QVERIFY(!service.currentLocale().contains(QLatin1Char('_')));
    }

    void missingModelIsNotAvailable()
    {
        TempHome home;
        const SpeechModelFiles missing{home.path() + QStringLiteral("/none"),
                                       home.path() + QStringLiteral("/none.dict")};
        PocketSphinxService service(missing, QString());
        std::unique_ptr<SpeechRecognizer> r = service.recognizer(QStringLiteral("en-US"));
        QVERIFY(r);
        QVERIFY(!r->isAvailable());

        // The tracker then says so and starts nothing.
        WordTracker tracker(&service, [] { return std::make_unique<FileMicrophone>(16000); });
        tracker.load(passage.join(QLatin1Char(' ')));
        tracker.start(true);
        QTRY_COMPARE(tracker.problem(), WordTracker::notAvailable());
        QVERIFY(!tracker.running());
    }

    // One task's results only ever grow: words handed over are never taken back,
    // and the task ends with exactly one final result.
    void resultsOnlyGrow()
    {
        PocketSphinxService service(SpeechModelFiles::installed(), QString());
        std::unique_ptr<SpeechRecognizer> r = service.recognizer(QStringLiteral("en-US"));
        r->setScript(passage.join(QLatin1Char(' ')));
        std::mutex mutex;
        QList<RecognitionResult> results;
        int errors = 0;
        std::shared_ptr<RecognitionRequest> request = r->makeRequest();
        std::unique_ptr<RecognitionTask> task =
            r->startTask(request, [&](std::optional<RecognitionResult> result, bool error) {
                const std::lock_guard<std::mutex> lock(mutex);
                errors += error ? 1 : 0;
                if (result)
                    results.append(*result);
            });
        const std::optional<WavFile> wav = WavFile::read(clipPath(clips[0]));
        QVERIFY(wav);
        FileMicrophone mic(wav->rate);
        mic.installTap([&](const AudioInput::Buffer &b) { request->append(b); });
        QVERIFY(mic.start());
        mic.play(wav->samples);
        mic.playSilence(1.0);
        QVERIFY(service.waitUntilIdle(idleTimeoutMs));

        const std::lock_guard<std::mutex> lock(mutex);
        QCOMPARE(errors, 0);
        QVERIFY(results.size() > 2);
        for (qsizetype i = 1; i < results.size(); ++i) {
            const QStringList &before = results[i - 1].segments;
            QCOMPARE(results[i].segments.mid(0, before.size()), before);
            QCOMPARE(results[i - 1].isFinal, false);
        }
        QVERIFY(results.last().isFinal);
        // The clip pauses after "how", which ends the utterance; the recogniser
        // returns the script's own tokens ("mr" for "Mr.", as the tracker writes it).
        const QStringList final = results.last().segments;
        QVERIFY2(final.size() >= 8, qPrintable(final.join(QLatin1Char(' '))));
        QVERIFY(final.contains(QStringLiteral("mr")));
        QVERIFY(final.contains(QStringLiteral("dashwood")));
    }

    // Once cancel() returns the handler is neither running nor called again, so
    // whoever owns it may go at once. The handler dawdles to be caught inside.
    void cancelledTaskCallsNoOne()
    {
        PocketSphinxService service(SpeechModelFiles::installed(), QString());
        std::unique_ptr<SpeechRecognizer> r = service.recognizer(QStringLiteral("en-US"));
        r->setScript(passage.join(QLatin1Char(' ')));
        std::atomic<int> calls = 0;
        std::atomic<bool> inside = false;
        std::shared_ptr<RecognitionRequest> request = r->makeRequest();
        std::unique_ptr<RecognitionTask> task =
            r->startTask(request, [&](std::optional<RecognitionResult>, bool) {
                inside = true;
                ++calls;
                QThread::msleep(30);
                inside = false;
            });
        const std::optional<WavFile> wav = WavFile::read(clipPath(clips[0]));
        QVERIFY(wav);
        FileMicrophone mic(wav->rate);
        mic.installTap([&](const AudioInput::Buffer &b) { request->append(b); });
        QVERIFY(mic.start());
        mic.play(wav->samples);
        const QDeadlineTimer deadline(idleTimeoutMs);
        while (!inside.load() && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        QVERIFY(inside.load());
        task->cancel();
        QVERIFY(!inside.load());
        const int before = calls.load();
        mic.playSilence(1.0);
        QVERIFY(service.waitUntilIdle(idleTimeoutMs));
        QCOMPARE(calls.load(), before);
    }

    // The five recordings, read in order with pauses between them, take the
    // tracker to the end of the script, and never past the clip being read.
    void recordingsReachTheEnd()
    {
        TempHome home;
        Following follow(passage.join(QLatin1Char(' ')));
        QVERIFY(follow.start());
        WordTracker &tracker = follow.tracker();
        qsizetype highest = 0;
        const auto step = [&] {
            QVERIFY(follow.step());
            highest = std::max(highest, tracker.spoken());
        };
        qsizetype wordsRead = 0;
        for (qsizetype i = 0; i < clips.size(); ++i) {
            const std::optional<WavFile> wav = WavFile::read(clipPath(clips[i]));
            QVERIFY(wav);
            QCOMPARE(wav->rate, 16000.0);
            wordsRead += WordMatching::split(passage[i]).words.size();
            follow.mic().play(wav->samples, step);
            QVERIFY2(highest <= wordsRead + 1,
                     qPrintable(QStringLiteral("clip %1: at %2 of %3 words read")
                                    .arg(clips[i])
                                    .arg(highest)
                                    .arg(wordsRead)));
            follow.mic().playSilence(pauseBetweenClips, step);
        }
        follow.mic().playSilence(silenceAtEnd, step);
        QTRY_COMPARE(tracker.spoken(), tracker.words().size());
        tracker.stop();
    }

    // A last word the recogniser does not make out comes back as one of the
    // everyday words that stand for speech outside the script. Its sound is still
    // the reader saying the last word, so the silence after it ends the reading.
    void lastWordHeardAsAnEverydayWord()
    {
        TempHome home;
        Following follow(QStringLiteral("Thank you all for your hard work and your patience."));
        QVERIFY(follow.start());
        const auto step = [&] { QVERIFY(follow.step()); };
        // A synthetic voice saying "things" where the script has "patience".
        const std::optional<WavFile> wav =
            WavFile::read(fixturePath(QStringLiteral("speech/your-things.wav")));
        QVERIFY(wav);
        follow.mic().play(wav->samples, step);
        follow.mic().playSilence(silenceAtEnd, step);
        QTRY_COMPARE(follow.tracker().spoken(), follow.tracker().words().size());
        follow.tracker().stop();
    }
};

QTEST_GUILESS_MAIN(TestPocketSphinxService)
#include "tst_pocketsphinxservice.moc"
