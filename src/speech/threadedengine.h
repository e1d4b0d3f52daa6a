#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/audioinput.h"
#include "core/speechrecognizer.h"
#include "speech/recognitionengine.h"

// A task's result handler, shared by the task and the decoding thread. The
// handler runs under a lock that cancelling takes too: once drop() returns, the
// decoding thread is not inside the handler and never calls it again, so the
// handler may refer to whatever its owner destroys after cancelling.
class TaskHandler {
public:
    explicit TaskHandler(SpeechRecognizer::ResultHandler handler)
        : handler_(std::move(handler))
    {}
    void call(std::optional<RecognitionResult> result, bool error);
    void drop();

private:
    std::mutex mutex_;
    SpeechRecognizer::ResultHandler handler_;
};

// A piece of a request's audio, mixed down to mono, on its way to the decoding thread.
struct MonoPiece {
    std::vector<float> mono;
    double rate = 0;
    // The buffer mixed down; nothing when it holds no samples.
    [[nodiscard]] static std::optional<MonoPiece> of(const AudioInput::Buffer &buffer);
};

// What the callers of an engine and its decoding thread share, whatever the
// engine decodes with; each engine adds its own queues. Every field is guarded
// by `mutex`; nobody holds it for longer than a swap.
struct EngineMailbox {
    std::mutex mutex;
    std::condition_variable wake; // the decoding thread has something to do
    std::condition_variable idle; // the decoding thread has caught up
    bool stopping = false;
    bool busy = false;
    std::optional<QString> script; // a new script to learn
    std::uint64_t nextTaskId = 1;

    // On the decoding thread, holding `lock` on `mutex`: tells the waiters the
    // thread has caught up and waits for a script, `hasWork()` or the end.
    // False at the end; otherwise the thread is busy again and takes its work
    // while it still holds the lock.
    template <typename HasWork>
    bool waitForWork(std::unique_lock<std::mutex> &lock, HasWork hasWork)
    {
        busy = false;
        idle.notify_all();
        wake.wait(lock, [&] { return stopping || script || hasWork(); });
        if (stopping)
            return false;
        busy = true;
        return true;
    }
};

// What every engine that decodes on a thread of its own does alike: it hands
// the script to that thread, publishes the thread's progress and failure, and
// tells when the thread has caught up.
class ThreadedEngine : public RecognitionEngine {
public:
    ThreadedEngine(const ThreadedEngine &) = delete;
    ThreadedEngine &operator=(const ThreadedEngine &) = delete;

    void setScript(const QString &text) override;
    [[nodiscard]] bool failed() const override { return failed_; }
    void setLearntHandler(std::function<void()> handler) override
    {
        learntHandler_ = std::move(handler);
    }
    [[nodiscard]] std::uint64_t progress() const override { return progress_; }
    [[nodiscard]] bool learning() const override { return learning_; }
    [[nodiscard]] bool idle() const override;
    bool waitUntilIdle(int timeoutMs) override;

    // The calling thread's own processor time in seconds, so that other
    // programs busy on the machine do not count as the decoder's work.
    [[nodiscard]] static double threadSeconds();

protected:
    explicit ThreadedEngine(std::shared_ptr<EngineMailbox> mailbox);
    ~ThreadedEngine() override;

    // Runs `loop` on the decoding thread; it returns once the mailbox says stopping.
    void startThread(std::function<void()> loop);
    // Stops the decoding thread and waits for it. Each engine calls it first in
    // its destructor, while everything the thread uses is still there.
    void stopThread();
    // Under the mailbox's lock: nothing of the engine's own waits to be decoded.
    [[nodiscard]] virtual bool queuesEmpty() const = 0;
    // On the decoding thread, once a script has been learnt (or cannot be).
    void tellLearnt() const
    {
        if (learntHandler_)
            learntHandler_();
    }

    std::atomic<bool> failed_ = false;
    // Grows whenever the decoding thread gets through a piece of work.
    std::atomic<std::uint64_t> progress_ = 0;
    std::atomic<bool> learning_ = false;

private:
    [[nodiscard]] bool caughtUp() const;

    std::shared_ptr<EngineMailbox> mailbox_;
    std::function<void()> learntHandler_;
    std::thread thread_;
};
