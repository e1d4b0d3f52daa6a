/*
 * Serves a speech engine over two file descriptors: a loop reads frames, turns each into a call on
 * the engine, and the engine's callbacks write the answers back as frames. The reading loop keeps
 * the map of tasks to itself, while the output is shared with the engine's callbacks and the
 * heartbeat thread under a mutex. The engine's handlers have to be set before the first frame is
 * read, because that frame may already be a script. When input ends or the stream is broken, the
 * tasks are cancelled and the heartbeat is joined before the status is returned.
 */
#include "speech/recogniserserver.h"

#include <QMap>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "speech/recogniserprotocol.h"
#include "speech/recognitionworker.h"

namespace RecogniserServer {

namespace {
using namespace RecogniserProtocol;

constexpr int readBytes = 64 * 1024;
// The longest a Sync frame may hold up the reading loop; no other frame is read meanwhile.
constexpr int syncTimeoutMs = 60000;
// The current task and the one before it, whose late audio carries over.
constexpr std::size_t tasksKept = 4;

// Frames are written whole, from the decoding thread (results), the main
// thread (answers) and the heartbeat, one at a time.
class Output {
public:
    explicit Output(int fd)
        : fd_(fd)
    {}
    bool send(const QByteArray &bytes)
    {
        // Held for the whole frame and not for each write, since write() may take only a part: if
        // 4096 of 10000 bytes go out, the other 5904 must follow before another thread's frame.
        const std::lock_guard<std::mutex> lock(mutex_);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::write(fd_, bytes.constData() + done, std::size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false; // the application is gone; its end of input follows
            done += n;
        }
        return true;
    }

private:
    std::mutex mutex_;
    int fd_;
};

// Audio and expectations go in through the request, cancelling goes through the task, so both are
// kept for each id.
struct Live {
    std::shared_ptr<RecognitionRequest> request;
    std::unique_ptr<RecognitionTask> task;
};

int serve(int in, int out, RecognitionEngine &worker)
{
    // By default, writing to a pipe without a reader kills the process; ignored, write() fails
    // instead and send() returns false.
    std::signal(SIGPIPE, SIG_IGN);
    Output output(out);
    // What the worker learns of the reader's voice goes to the application, which
    // hands it to the next recogniser should this one die.
    worker.setVoiceHandler(
        [&output](const std::vector<float> &mean) { output.send(encodeVoiceLearnt(mean)); });
    worker.setLearntHandler([&output, &worker] {
        if (worker.failed())
            output.send(encodeFailed());
        else
            output.send(encodeSounds(worker.dictionarySounds()));
    });

    // The heartbeat stays silent while the decoder is stuck, which is how the
    // application tells a hung decoder from a busy one.
    std::mutex beatMutex;
    std::condition_variable beatWake;
    bool stopping = false;
    std::thread heartbeat([&] {
        std::uint64_t last = worker.progress();
        std::unique_lock<std::mutex> lock(beatMutex);
        // wait_for() gives false after 250 ms without a stop, which runs the body, and true once
        // `stopping` is set, which ends the loop without waiting out the interval.
        while (!beatWake.wait_for(lock, std::chrono::milliseconds(aliveEveryMs),
                                  [&] { return stopping; })) {
            const std::uint64_t now = worker.progress();
            // If the counter was 7 at the last beat and is 7 now, with a script neither being
            // learnt nor the queue empty, this beat is left out.
            if (now != last || worker.learning() || worker.idle())
                output.send(encodeAlive());
            last = now;
        }
    });

    // Ordered by id, so begin() is the lowest id, which is the oldest task as long as the ids
    // grow.
    std::map<std::uint64_t, Live> tasks;
    FrameBuffer input(maxFrameBytes);
    QByteArray chunk(readBytes, Qt::Uninitialized);
    int status = 0;
    while (true) {
        const ssize_t n = ::read(in, chunk.data(), std::size_t(chunk.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        input.append(QByteArray(chunk.constData(), n));
        // A read may stop in the middle of a frame or bring several, so every frame that is
        // complete is served before reading on.
        while (std::optional<Frame> f = input.next()) {
            const QByteArray &payload = f->payload;
            switch (f->kind) {
            case Kind::Voice:
                // A payload that does not decode is dropped and the loop goes on; the other kinds
                // do the same.
                if (std::optional<std::vector<float>> mean = decodeVoice(payload))
                    worker.setVoice(std::move(*mean));
                break;
            case Kind::Script:
                if (const std::optional<QString> text = decodeScript(payload))
                    worker.setScript(*text);
                break;
            case Kind::NewTask: {
                const std::optional<std::uint64_t> id = decodeNewTask(payload);
                if (!id)
                    break;
                Live live;
                live.request = worker.makeRequest();
                // The id is captured by value and the map is not used, so a result may arrive
                // before the task has been entered below.
                live.task = worker.startTask(
                    live.request,
                    [&output, id = *id](std::optional<RecognitionResult> res, bool error) {
                        output.send(encodeResult(id, res, error));
                    });
                tasks[*id] = std::move(live);
                // With ids 1 to 4 held, a new task 5 cancels and drops task 1.
                while (tasks.size() > tasksKept) {
                    tasks.begin()->second.task->cancel();
                    tasks.erase(tasks.begin());
                }
                break;
            }
            case Kind::Audio: {
                const std::optional<Audio> audio = decodeAudio(payload);
                // An id that was cancelled or dropped is no longer found, and its late audio is
                // ignored.
                const auto it = audio ? tasks.find(audio->task) : tasks.end();
                if (it == tasks.end())
                    break;
                const float *channels[] = {audio->samples.data()};
                it->second.request->append(
                    AudioInput::Buffer{channels, 1, int(audio->samples.size()), audio->sampleRate});
                break;
            }
            case Kind::Expect: {
                const std::optional<Expect> e = decodeExpect(payload);
                const auto it = e ? tasks.find(e->task) : tasks.end();
                if (it != tasks.end())
                    it->second.request->expect(qsizetype(e->delivered), e->words);
                break;
            }
            case Kind::EndAudio: {
                const std::optional<std::uint64_t> id = decodeEndAudio(payload);
                const auto it = id ? tasks.find(*id) : tasks.end();
                // The entry stays in the map, unlike after Cancel, because the final result is
                // still to come.
                if (it != tasks.end())
                    it->second.request->endAudio();
                break;
            }
            case Kind::Cancel: {
                const std::optional<std::uint64_t> id = decodeCancel(payload);
                const auto it = id ? tasks.find(*id) : tasks.end();
                if (it != tasks.end()) {
                    it->second.task->cancel();
                    tasks.erase(it);
                }
                break;
            }
            case Kind::Sync: {
                const std::optional<std::uint64_t> seq = decodeSync(payload);
                if (!seq)
                    break;
                // The answer goes out when the decoder has caught up or the time is over,
                // whichever comes first.
                worker.waitUntilIdle(syncTimeoutMs);
                const RecognitionWorker::Stats s = worker.stats();
                output.send(encodeSynced({*seq, s.audioSeconds, s.decodingSeconds, s.utterances}));
                break;
            }
            default:
                break; // a kind this side does not know: ignored
            }
        }
        if (input.broken()) {
            status = 2;
            break;
        }
    }
    for (auto &[id, live] : tasks)
        live.task->cancel();
    tasks.clear();
    {
        // Setting the flag under the mutex keeps the heartbeat from missing it between its test
        // and its sleep.
        const std::lock_guard<std::mutex> lock(beatMutex);
        stopping = true;
    }
    beatWake.notify_all();
    // The thread uses this function's locals by reference, so it must have ended before they go.
    heartbeat.join();
    return status;
}
} // namespace

int takeOutput(int out)
{
    // A library that prints must not write into the answers.
    const int answers = ::dup(out);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return answers;
}

int run(int in, int out, const SpeechModelFiles &files, const QString &cepstralFile)
{
    out = takeOutput(out);
    RecognitionWorker worker(files.acousticModel, files.dictionary, cepstralFile);
    return serve(in, out, worker);
}

int run(int in, int out, RecognitionEngine &engine)
{
    return serve(in, out, engine);
}

} // namespace RecogniserServer
