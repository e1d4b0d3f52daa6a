/*
 * Recognises speech on one decoding thread by pushing model frames into an aligner that tracks the
 * place in the script. Requests and tasks are thin handles: they leave audio, ends, expectations
 * and cancellations in the shared mailbox under its mutex, and the decoding loop takes them out in
 * batches. The loop alone owns the model stream, the aligner and the current task, so these need
 * no lock. Results go back through the task's handler as script words counted from where the task
 * began.
 */
#include "speech/neuralworker.h"

#include <QRegularExpression>

#include "core/wordmatching.h"
#include "speech/speechlog.h"

namespace {
// Script words compared with the listener's next words to find its place.
constexpr int placeWords = 4;
} // namespace

// Requests, tasks and the engine hold it jointly, so a handle that outlives the worker can still
// write to it. The mutex guards all fields below.
struct NeuralWorker::Shared : EngineMailbox {
    std::deque<MonoPiece> audio; // every request's, in the order it came
    struct Task {
        std::uint64_t id = 0;
        std::shared_ptr<TaskHandler> handler;
        // Used just as an identity to compare with endedRequest and place; it is never
        // dereferenced.
        const void *request = nullptr;
    };
    std::optional<Task> newTask;
    // Ids grow with each task, so one number is enough: a task whose id is at or below it counts
    // as cancelled.
    std::uint64_t cancelled = 0; // the latest task cancelled
    // What the requests said, for the decoding thread: keyed by request.
    const void *endedRequest = nullptr;
    std::optional<std::pair<const void *, QStringList>> place; // a task's first expectation
    Stats stats;
};

namespace {
class NeuralRequest : public RecognitionRequest {
public:
    explicit NeuralRequest(std::shared_ptr<NeuralWorker::Shared> shared)
        : shared_(std::move(shared))
    {}
    // The piece is made before the lock is taken, which keeps the critical section to a move.
    // Buffers that yield no piece, and those arriving after endAudio, are dropped.
    void append(const AudioInput::Buffer &buffer) override
    {
        std::optional<MonoPiece> piece = MonoPiece::of(buffer);
        if (!piece)
            return;
        {
            const std::lock_guard<std::mutex> lock(shared_->mutex);
            if (ended_)
                return;
            shared_->audio.push_back(std::move(*piece));
        }
        shared_->wake.notify_one();
    }
    void endAudio() override
    {
        {
            const std::lock_guard<std::mutex> lock(shared_->mutex);
            ended_ = true;
            shared_->endedRequest = this;
        }
        shared_->wake.notify_one();
    }
    void expect(qsizetype delivered, const QStringList &next) override
    {
        if (delivered != 0)
            return; // the aligner keeps its own place within a task
        {
            const std::lock_guard<std::mutex> lock(shared_->mutex);
            shared_->place = std::make_pair(static_cast<const void *>(this), next);
        }
        shared_->wake.notify_one();
    }

private:
    std::shared_ptr<NeuralWorker::Shared> shared_;
    bool ended_ = false; // guarded by the shared mutex
};

class NeuralTask : public RecognitionTask {
public:
    NeuralTask(std::shared_ptr<NeuralWorker::Shared> shared, std::uint64_t id,
               std::shared_ptr<TaskHandler> handler)
        : shared_(std::move(shared))
        , id_(id)
        , handler_(std::move(handler))
    {}
    void cancel() override
    {
        handler_->drop();
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        // The maximum keeps a late cancel of an older task from lowering the mark. The thread is
        // not woken; the loop forgets the task on its next round of work.
        shared_->cancelled = std::max(shared_->cancelled, id_);
    }

private:
    std::shared_ptr<NeuralWorker::Shared> shared_;
    std::uint64_t id_;
    std::shared_ptr<TaskHandler> handler_;
};

// The script's words as the aligner and the listener see them.
struct LearntScript {
    QStringList plain;
    std::vector<ScriptAligner::Word> words;
};

LearntScript learn(const QString &text, const CtcVocabulary &vocabulary)
{
    static const QRegularExpression stop(QStringLiteral("[.!?;:\\n]"));
    const WordMatching::Split split = WordMatching::split(text);
    LearntScript out;
    qsizetype previousEnd = 0;
    for (qsizetype i = 0; i < split.words.size(); ++i) {
        const TextRange range = split.ranges[i];
        ScriptAligner::Word word;
        word.tokens = vocabulary.spell(text.mid(range.lower, range.upper - range.lower));
        // A word may be a restart point when it is the first or when the text between it and the
        // previous word holds a sentence or clause stop or a line break. A gap of ". " qualifies,
        // a gap of ", " does not.
        word.restart = i == 0 || text.mid(previousEnd, range.lower - previousEnd).contains(stop);
        previousEnd = range.upper;
        out.words.push_back(std::move(word));
        out.plain.append(split.words[i]);
    }
    return out;
}

// The place of the listener's next words nearest to `near`, or -1.
qsizetype findPlace(const QStringList &script, const QStringList &next, qsizetype near)
{
    // Fewer next words than placeWords are compared as they are; with none there is no place to
    // find.
    const qsizetype n = std::min<qsizetype>(placeWords, next.size());
    if (n == 0)
        return -1;
    qsizetype best = -1;
    for (qsizetype p = 0; p + n <= script.size(); ++p) {
        bool same = true;
        for (qsizetype i = 0; i < n && same; ++i)
            same = script[p + i] == next[i];
        // The strict comparison gives ties to the earlier place: with near at 10, matches at 7 and
        // 12 give 12, while matches at 8 and 12 give 8.
        if (same && (best < 0 || std::abs(p - near) < std::abs(best - near)))
            best = p;
    }
    return best;
}
} // namespace

NeuralWorker::NeuralWorker(ModelLoader load, CtcVocabulary vocabulary, CtcStream::Shape shape,
                           ScriptAligner::Tuning tuning)
    : NeuralWorker(std::make_shared<Shared>(), std::move(load), std::move(vocabulary), shape,
                   tuning)
{}

// The public constructor delegates here so that the base class and this one hold the same mailbox.
// The base is initialised first and gets a copy, before shared is moved into the member.
NeuralWorker::NeuralWorker(std::shared_ptr<Shared> shared, ModelLoader load,
                           CtcVocabulary vocabulary, CtcStream::Shape shape,
                           ScriptAligner::Tuning tuning)
    : ThreadedEngine(shared)
    , shared_(std::move(shared))
    , load_(std::move(load))
    , vocabulary_(std::move(vocabulary))
    , shape_(shape)
    , tuning_(tuning)
{
    // Set before the thread starts, since the loop clears it once loading is over. The thread
    // comes last because it reads the members initialised above.
    learning_ = true;
    startThread([this] { decodeLoop(); });
}

NeuralWorker::~NeuralWorker()
{
    // Must happen here, not in the base destructor: the loop uses members of this class, which
    // would be gone by then.
    stopThread();
}

std::shared_ptr<RecognitionRequest> NeuralWorker::makeRequest()
{
    return std::make_shared<NeuralRequest>(shared_);
}

std::unique_ptr<RecognitionTask>
NeuralWorker::startTask(std::shared_ptr<RecognitionRequest> request,
                        SpeechRecognizer::ResultHandler handler)
{
    auto shared = std::make_shared<TaskHandler>(std::move(handler));
    std::uint64_t id = 0;
    {
        // The id is taken and the task posted under one lock, so the task left in the mailbox is
        // the one with the highest id.
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        id = shared_->nextTaskId++;
        shared_->newTask = Shared::Task{id, shared, request.get()};
    }
    shared_->wake.notify_one();
    return std::make_unique<NeuralTask>(shared_, id, std::move(shared));
}

bool NeuralWorker::queuesEmpty() const
{
    return shared_->audio.empty() && !shared_->newTask;
}

RecognitionEngine::Stats NeuralWorker::stats() const
{
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->stats;
}

// Each round takes everything waiting, then applies it in a fixed order: script, task, place,
// audio, end. The order matters because a task's start is read from the aligner, a place is
// searched in the current script, and audio must reach the aligner only after both are settled.
void NeuralWorker::decodeLoop()
{
    const double loadStart = threadSeconds();
    std::unique_ptr<FrameModel> model = load_();
    // The aligner is set up from the vocabulary's token count, so a model with a different count
    // is treated as one that did not load. The loop still runs without a model, to answer tasks
    // with errors.
    if (!model || model->tokenCount() != vocabulary_.count()) {
        qCWarning(lcSpeech) << "the neural model did not load";
        failed_ = true;
        model.reset();
    }
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stats.modelLoadMs = (threadSeconds() - loadStart) * 1000;
    }
    learning_ = false;

    LearntScript script;
    std::unique_ptr<ScriptAligner> aligner;
    std::optional<Shared::Task> task;
    // Script position where the task's words begin; delivered counts the words reported since
    // then.
    qsizetype taskStart = 0;
    qsizetype delivered = 0;
    double lastMove = 0; // audio time of the last committed word
    double audioSeconds = 0;
    bool modelBroken = false;
    AudioConverter converter;
    std::vector<std::int16_t> converted;
    std::vector<float> samples;

    // Results are cumulative: with taskStart 10 and delivered 3 the segments are words 10, 11 and
    // 12. A final result or an error ends the task, so later calls do nothing until a new one
    // starts.
    const auto send = [&](bool isFinal, bool error) {
        if (!task)
            return;
        if (error) {
            task->handler->call(std::nullopt, true);
        } else {
            RecognitionResult r;
            r.segments = script.plain.mid(taskStart, delivered);
            r.isFinal = isFinal;
            r.readingEnded = aligner && aligner->committed() == aligner->wordCount();
            task->handler->call(std::move(r), false);
        }
        if (isFinal || error)
            task.reset();
    };
    // Reports only growth. With taskStart 10 and 14 words committed, delivered becomes 4; a second
    // call at the same place sends nothing. Committing the script's last word makes the result
    // final.
    const auto moved = [&] {
        if (!aligner || !task)
            return;
        const qsizetype now = qsizetype(aligner->committed()) - taskStart;
        if (now > delivered) {
            delivered = now;
            lastMove = audioSeconds;
            send(aligner->committed() == aligner->wordCount(), false);
        }
    };
    // The listener's place comes with the request, just before its task.
    std::optional<std::pair<const void *, QStringList>> pendingPlace;
    // Declared after the model it refers to, so it is destroyed first. The callback captures the
    // aligner variable by reference and therefore follows each new script without the stream being
    // rebuilt; frames that come before any script are discarded.
    std::unique_ptr<CtcStream> stream;
    if (model)
        stream = std::make_unique<CtcStream>(*model, shape_, [&](std::span<const float> frame) {
            if (aligner)
                aligner->push(frame);
        });

    while (true) {
        std::deque<MonoPiece> audio;
        std::optional<QString> newScript;
        std::optional<Shared::Task> newTask;
        std::optional<std::pair<const void *, QStringList>> place;
        bool ended = false;
        {
            std::unique_lock<std::mutex> lock(shared_->mutex);
            if (!shared_->waitForWork(lock, [&] {
                    return shared_->newTask || !shared_->audio.empty() || shared_->place ||
                           shared_->endedRequest;
                }))
                return;
            // Everything is swapped out while the lock is held and worked on after it is released,
            // so requests can go on appending during decoding.
            newScript.swap(shared_->script);
            newTask.swap(shared_->newTask);
            place.swap(shared_->place);
            audio.swap(shared_->audio);
            // A cancelled task is forgotten without a final result.
            if (task && shared_->cancelled >= task->id)
                task.reset();
            // A new task takes precedence over the running one. An end for any other request is
            // discarded; if it belonged to the task being replaced, that task gets its final
            // result below.
            const void *current = newTask ? newTask->request : task ? task->request : nullptr;
            ended = current && shared_->endedRequest == current;
            shared_->endedRequest = nullptr;
        }
        if (newScript) {
            script = learn(*newScript, vocabulary_);
            aligner = std::make_unique<ScriptAligner>(
                script.words,
                ScriptAligner::Tokens{vocabulary_.count(), vocabulary_.blank(),
                                      vocabulary_.separator()},
                tuning_);
            tellLearnt();
        } else if (failed_ && newTask) {
            tellLearnt();
        }
        if (newTask) {
            // The replaced task is closed with the words it has so far, before taskStart and
            // delivered are overwritten.
            if (task)
                send(true, false);
            task = newTask;
            taskStart = aligner ? qsizetype(aligner->committed()) : 0;
            delivered = 0;
            lastMove = audioSeconds;
            if (modelBroken || failed_)
                send(false, true);
        }
        if (place)
            pendingPlace = std::move(place);
        // A place that arrives before its task waits in pendingPlace for a later round.
        if (pendingPlace && task && pendingPlace->first == task->request) {
            const qsizetype at = findPlace(script.plain, pendingPlace->second, taskStart);
            // The aligner is moved only while the task has reported no words, since moving it
            // later would contradict results already sent. taskStart moves with it so that the
            // count starts from zero at the new place.
            if (aligner && delivered == 0 && at >= 0 && at != taskStart) {
                aligner->reset(std::size_t(at));
                taskStart = at;
            }
            pendingPlace.reset();
        }
        const double cpuStart = threadSeconds();
        // Audio is decoded even when no task is running, which keeps the model's context
        // continuous and the aligner following.
        for (const MonoPiece &piece : audio) {
            if (!stream || modelBroken)
                break;
            converted.clear();
            converter.convert(piece.mono.data(), int(piece.mono.size()), piece.rate, converted);
            samples.resize(converted.size());
            // Scales 16-bit samples to the range -1 up to just below 1: -32768 becomes -1.0 and
            // 16384 becomes 0.5.
            for (std::size_t i = 0; i < converted.size(); ++i)
                samples[i] = float(converted[i]) / 32768.0f;
            audioSeconds += double(samples.size()) / AudioConverter::outputRate;
            if (!stream->append(samples)) {
                // Stays set for the life of the loop: later audio is skipped and each later task
                // fails as soon as it starts.
                modelBroken = true;
                send(false, true);
                break;
            }
            moved();
            ++progress_;
        }
        if (ended && stream && !modelBroken) {
            // The stream is flushed before the aligner finishes, so frames it still brings out are
            // counted. moved then reports the words this commits, and the final result follows
            // unless moved has already sent it.
            stream->flush();
            stream->clear();
            if (aligner)
                aligner->finish();
            moved();
            // Silence is measured in audio received, not clock time: a last word at 12.0 s ends
            // the task once 13.5 s of audio have come in. A task without words yet is left open.
            send(true, false);
        } else if (task && delivered > 0 && audioSeconds - lastMove >= quietEndSeconds) {
            send(true, false);
        }
        // The totals run over all tasks and are published once per round, where stats() reads them
        // under the same lock.
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stats.audioSeconds = audioSeconds;
        shared_->stats.decodingSeconds += threadSeconds() - cpuStart;
        ++progress_;
    }
}
