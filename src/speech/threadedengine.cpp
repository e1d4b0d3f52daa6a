/*
 * Carries scripts and the stop request to a decoding thread through a mailbox shared under one
 * mutex, and reports when that thread has caught up. Callers change a field under the lock and
 * then notify; the thread wakes, takes the work and notifies the idle waiters before it sleeps
 * again.
 */
#include "speech/threadedengine.h"

#include <chrono>
#include <ctime>

#include "speech/audioconverter.h"

void TaskHandler::call(std::optional<RecognitionResult> result, bool error)
{
    // The mutex is not recursive, so a handler must not drop its own task from inside this call.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (handler_)
        handler_(std::move(result), error);
}

void TaskHandler::drop()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    handler_ = nullptr;
}

std::optional<MonoPiece> MonoPiece::of(const AudioInput::Buffer &buffer)
{
    MonoPiece piece;
    AudioConverter::downmix(buffer, piece.mono);
    piece.rate = buffer.sampleRate;
    if (piece.mono.empty())
        return std::nullopt;
    return piece;
}

ThreadedEngine::ThreadedEngine(std::shared_ptr<EngineMailbox> mailbox)
    : mailbox_(std::move(mailbox))
{}

ThreadedEngine::~ThreadedEngine()
{
    stopThread(); // already done by the engine, unless it never started
}

void ThreadedEngine::startThread(std::function<void()> loop)
{
    thread_ = std::thread(std::move(loop));
}

void ThreadedEngine::stopThread()
{
    // Makes a second call, or one without a started thread, do nothing.
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(mailbox_->mutex);
        mailbox_->stopping = true;
    }
    mailbox_->wake.notify_all();
    thread_.join();
}

void ThreadedEngine::setScript(const QString &text)
{
    {
        const std::lock_guard<std::mutex> lock(mailbox_->mutex);
        // Replaces a script the thread has not taken yet, so only the newest is learnt.
        mailbox_->script = text;
    }
    mailbox_->wake.notify_one();
}

bool ThreadedEngine::caughtUp() const
{
    // The caller must hold the mailbox's lock.
    return !mailbox_->busy && !mailbox_->script && queuesEmpty();
}

bool ThreadedEngine::idle() const
{
    const std::lock_guard<std::mutex> lock(mailbox_->mutex);
    return caughtUp();
}

bool ThreadedEngine::waitUntilIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mailbox_->mutex);
    // False when the time runs out first.
    return mailbox_->idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [this] { return caughtUp(); });
}

double ThreadedEngine::threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
