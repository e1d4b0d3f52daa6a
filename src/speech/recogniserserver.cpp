#include "recogniserserver.h"

#include <QMap>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "recogniserprotocol.h"
#include "recognitionworker.h"

namespace RecogniserServer {

namespace {
using namespace RecogniserProtocol;

constexpr int readBytes = 64 * 1024;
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
    bool send(const Writer &w)
    {
        const QByteArray bytes = w.frame();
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

struct Live {
    std::shared_ptr<RecognitionRequest> request;
    std::unique_ptr<RecognitionTask> task;
};

Writer sounds(const QMap<QString, QString> &dictionary)
{
    QStringList pairs;
    pairs.reserve(dictionary.size() * 2);
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        pairs << it.key() << it.value();
    Writer w(Kind::Sounds);
    w.strings(pairs);
    return w;
}

Writer result(std::uint64_t id, const std::optional<RecognitionResult> &r, bool error)
{
    Writer w(Kind::Result);
    w.u64(id);
    w.u8(std::uint8_t((r && r->isFinal ? 1 : 0) | (error ? 2 : 0) | (r ? 4 : 0) |
                      (r && r->readingEnded ? 8 : 0)));
    w.strings(r ? r->segments : QStringList());
    if (r && !r->ages.isEmpty()) {
        std::vector<float> ages(r->ages.cbegin(), r->ages.cend());
        w.floats(ages.data(), int(ages.size()));
    }
    return w;
}

int serve(int in, int out, RecognitionEngine &worker)
{
    std::signal(SIGPIPE, SIG_IGN);
    Output output(out);
    // What the worker learns of the reader's voice goes to the application, which
    // hands it to the next recogniser should this one die.
    worker.setVoiceHandler([&output](const std::vector<float> &mean) {
        output.send(Writer(Kind::VoiceLearnt).floats(mean.data(), int(mean.size())));
    });
    worker.setLearntHandler([&output, &worker] {
        if (worker.failed())
            output.send(Writer(Kind::Failed));
        else
            output.send(sounds(worker.dictionarySounds()));
    });

    // The heartbeat stays silent while the decoder is stuck, which is how the
    // application tells a hung decoder from a busy one.
    std::mutex beatMutex;
    std::condition_variable beatWake;
    bool stopping = false;
    std::thread heartbeat([&] {
        std::uint64_t last = worker.progress();
        std::unique_lock<std::mutex> lock(beatMutex);
        while (!beatWake.wait_for(lock, std::chrono::milliseconds(aliveEveryMs),
                                  [&] { return stopping; })) {
            const std::uint64_t now = worker.progress();
            if (now != last || worker.learning() || worker.idle())
                output.send(Writer(Kind::Alive));
            last = now;
        }
    });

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
        while (std::optional<Frame> f = input.next()) {
            Reader r(f->payload);
            switch (f->kind) {
            case Kind::Voice: {
                std::vector<float> mean = r.floats();
                if (r.ok() && usableVoice(mean))
                    worker.setVoice(std::move(mean));
                break;
            }
            case Kind::Script: {
                const QString text = r.string();
                if (r.ok())
                    worker.setScript(text);
                break;
            }
            case Kind::NewTask: {
                const std::uint64_t id = r.u64();
                if (!r.ok())
                    break;
                Live live;
                live.request = worker.makeRequest();
                live.task = worker.startTask(
                    live.request, [&output, id](std::optional<RecognitionResult> res, bool error) {
                        output.send(result(id, res, error));
                    });
                tasks[id] = std::move(live);
                while (tasks.size() > tasksKept) {
                    tasks.begin()->second.task->cancel();
                    tasks.erase(tasks.begin());
                }
                break;
            }
            case Kind::Audio: {
                const std::uint64_t id = r.u64();
                const double rate = r.f64();
                const std::vector<float> samples = r.floats();
                const auto it = tasks.find(id);
                if (!r.ok() || it == tasks.end() || samples.empty() || !(rate > 0) ||
                    samples.size() > std::size_t(maxAudioSamples))
                    break;
                const float *channels[] = {samples.data()};
                it->second.request->append(
                    AudioInput::Buffer{channels, 1, int(samples.size()), rate});
                break;
            }
            case Kind::Expect: {
                const std::uint64_t id = r.u64();
                const qsizetype delivered = qsizetype(r.i64());
                const QStringList next = r.strings();
                const auto it = tasks.find(id);
                if (r.ok() && it != tasks.end() && next.size() <= maxWords)
                    it->second.request->expect(delivered, next);
                break;
            }
            case Kind::EndAudio: {
                const auto it = tasks.find(r.u64());
                if (r.ok() && it != tasks.end())
                    it->second.request->endAudio();
                break;
            }
            case Kind::Cancel: {
                const auto it = tasks.find(r.u64());
                if (r.ok() && it != tasks.end()) {
                    it->second.task->cancel();
                    tasks.erase(it);
                }
                break;
            }
            case Kind::Sync: {
                const std::uint64_t seq = r.u64();
                if (!r.ok())
                    break;
                worker.waitUntilIdle(syncTimeoutMs);
                const RecognitionWorker::Stats s = worker.stats();
                Writer w(Kind::Synced);
                w.u64(seq).f64(s.audioSeconds).f64(s.decodingSeconds).i64(s.utterances);
                output.send(w);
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
        const std::lock_guard<std::mutex> lock(beatMutex);
        stopping = true;
    }
    beatWake.notify_all();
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
