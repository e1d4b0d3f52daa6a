/*
 * Runs the neural recognition worker with a made-up model, so that no real model or speech is
 * needed. The model spells out given words frame by frame; the worker matches those frames to the
 * script and reports through a handler, which stores the results for the test. Two tests set a
 * script, start a task and feed silence merely to make the model run; the third gives the worker
 * no model at all.
 */
#include <QTest>

#include <atomic>
#include <mutex>

#include "speech/neuralworker.h"

namespace {
constexpr int frameSamples = 320;
constexpr double rate = 16000;

CtcVocabulary letters()
{
    QByteArray json = "{\"<pad>\": 0, \"|\": 1";
    // Ids 2 to 27 are a to z, which with blank and separator makes the 28 that the model gives as
    // its token count.
    for (char c = 'a'; c <= 'z'; ++c)
        json += ", \"" + QByteArray(1, c) + "\": " + QByteArray::number(2 + (c - 'a'));
    return CtcVocabulary::fromJson(json + "}");
}

// A model that hears, whatever the audio, the words it was given: each letter
// a confident frame between blanks, then blanks for ever.
class SpellingModel : public FrameModel {
public:
    explicit SpellingModel(const QString &words)
    {
        // "one" becomes 16 16 16 0 15 15 15 0 6 6 6 0 1 0, 14 frames. The blank after each letter
        // keeps the two e's of "three" apart, as CTC merges repeats. Words must be lower-case a to
        // z, or the ids fall outside the table.
        for (const QString &word : words.split(u' ', Qt::SkipEmptyParts)) {
            for (QChar c : word) {
                for (int n = 0; n < 3; ++n)
                    tokens_.push_back(2 + (c.unicode() - u'a'));
                tokens_.push_back(0);
            }
            tokens_.insert(tokens_.end(), {1, 0});
        }
    }
    [[nodiscard]] int tokenCount() const override { return 28; }
    [[nodiscard]] int samplesPerFrame() const override { return frameSamples; }
    bool run(std::span<const float> samples, std::vector<float> &out) override
    {
        for (std::size_t f = 0; f < samples.size() / frameSamples; ++f) {
            // Moves on by one for each frame asked for, across calls, so audio given twice as
            // context would use up letters.
            const int token = next_ < tokens_.size() ? tokens_[next_++] : 0;
            for (int t = 0; t < tokenCount(); ++t)
                out.push_back(t == token ? -0.05f : -6.0f);
        }
        return true;
    }

private:
    std::vector<int> tokens_;
    std::size_t next_ = 0;
};

struct Results {
    std::mutex mutex;
    QList<RecognitionResult> all;
    int errors = 0;
    SpeechRecognizer::ResultHandler handler()
    {
        return [this](std::optional<RecognitionResult> r, bool error) {
            const std::lock_guard<std::mutex> lock(mutex);
            if (r)
                all.append(*r);
            errors += error ? 1 : 0;
        };
    }
};

// Whole chunks, without context: the model's frames come back one for one.
const CtcStream::Shape noContext{0.32, 0, 0};

void play(RecognitionRequest &request, double seconds)
{
    const std::vector<float> quiet(1024, 0.0f);
    const float *channels[] = {quiet.data()};
    // Each buffer lasts 1024 / 16000 = 0.064 s, so 3 seconds take 47 buffers, slightly more than
    // asked.
    for (double t = 0; t < seconds; t += 1024 / rate)
        request.append({channels, 1, 1024, rate});
}
} // namespace

class TestNeuralWorker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Results are the script's own words from where the task began, as the
    // aligner commits them; the end of the audio gives the final one.
    void resultsAreTheScriptsWords()
    {
        NeuralWorker worker(
            [] { return std::make_unique<SpellingModel>(QStringLiteral("one two three")); },
            letters(), noContext);
        worker.setScript(QStringLiteral("One, two. Three four!"));
        Results results;
        auto request = worker.makeRequest();
        auto task = worker.startTask(request, results.handler());
        // The three words take 14 + 14 + 22 = 50 frames of 20 ms, one second, so 3 seconds cover
        // them with room to spare.
        play(*request, 3.0);
        QVERIFY(worker.waitUntilIdle(10000));
        // "four" is still unread, so the final result has to come from the end of the audio, and
        // the reading does not count as ended.
        request->endAudio();
        QTRY_VERIFY(!results.all.isEmpty() && results.all.last().isFinal);
        QCOMPARE(
            results.all.last().segments,
            (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
        QVERIFY(!results.all.last().readingEnded);
        for (const RecognitionResult &r : results.all)
            QVERIFY(r.segments.size() <= 3);
        QCOMPARE(results.errors, 0);
        task->cancel();
    }

    // A task starts where the listener says it is, and the script's last word
    // ends the reading.
    void startsAtTheListenersPlace()
    {
        NeuralWorker worker(
            [] { return std::make_unique<SpellingModel>(QStringLiteral("three four")); }, letters(),
            noContext);
        worker.setScript(QStringLiteral("One, two. Three four!"));
        Results results;
        auto request = worker.makeRequest();
        request->expect(0, {QStringLiteral("three"), QStringLiteral("four")});
        auto task = worker.startTask(request, results.handler());
        play(*request, 2.0);
        // There is no endAudio() here: the final result has to come from reaching the script's
        // last word.
        QTRY_VERIFY(!results.all.isEmpty() && results.all.last().isFinal);
        QCOMPARE(results.all.last().segments,
                 (QStringList{QStringLiteral("three"), QStringLiteral("four")}));
        QVERIFY(results.all.last().readingEnded);
        task->cancel();
    }

    void aModelThatDoesNotLoad()
    {
        NeuralWorker worker([] { return std::unique_ptr<FrameModel>(); }, letters(), noContext);
        std::atomic<bool> learnt = false;
        // Set before the script so that the call cannot be missed. It comes even when loading
        // fails, and failed() is read only after it.
        worker.setLearntHandler([&learnt] { learnt = true; });
        worker.setScript(QStringLiteral("one two"));
        QTRY_VERIFY(learnt);
        QVERIFY(worker.failed());
        Results results;
        auto request = worker.makeRequest();
        auto task = worker.startTask(request, results.handler());
        // A task can still be started on a failed worker; the failure arrives through its handler.
        QTRY_COMPARE(results.errors, 1);
        task->cancel();
    }
};

QTEST_GUILESS_MAIN(TestNeuralWorker)
#include "tst_neuralworker.moc"
