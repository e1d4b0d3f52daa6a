/*
 * Runs writes one at a time on a pool thread and hands each outcome to the context's event loop.
 * write() fills a single slot and starts drain() unless one is already going; drain() empties the
 * slot until it finds nothing there. One mutex guards the shared state but is not held during a
 * write.
 */
#include "core/storewriter.h"

StoreWriter::StoreWriter(QObject *context, std::function<void(const Outcome &)> done)
    : context_(context)
    , done_(std::move(done))
{
    thread_.setMaxThreadCount(1);
    // One thread for the life of the writer: no start-up cost at a keystroke.
    thread_.setExpiryTimeout(-1);
}

StoreWriter::~StoreWriter()
{
    waitForIdle();
    // The idle signal comes while drain() is still returning, so wait for the task itself too.
    thread_.waitForDone();
}

quint64 StoreWriter::write(const QString &path, QByteArray bytes, Write write)
{
    const std::lock_guard lock(mutex_);
    // With write 1 running, write 3 replaces a waiting write 2, which then never runs and has no
    // outcome reported.
    queued_ = Job{++lastId_, path, std::move(bytes), std::move(write)};
    if (!draining_) {
        draining_ = true;
        thread_.start([this] { drain(); });
    }
    return queued_.id;
}

void StoreWriter::dropQueued()
{
    const std::lock_guard lock(mutex_);
    queued_ = Job{};
}

StoreWriter::Outcome StoreWriter::waitForIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !draining_; });
    return last_;
}

void StoreWriter::drain()
{
    for (;;) {
        Job job;
        {
            const std::lock_guard lock(mutex_);
            if (queued_.id == 0) {
                // Cleared under the lock that saw the slot empty, so a write() right after starts
                // a new task instead of being left waiting.
                draining_ = false;
                idle_.notify_all();
                return;
            }
            std::swap(job, queued_);
        }
        Outcome outcome{job.id, false, {}};
        outcome.ok = job.write(job.path, job.bytes, &outcome.reason);
        {
            const std::lock_guard lock(mutex_);
            last_ = outcome;
        }
        QMetaObject::invokeMethod(
            context_, [done = done_, outcome] { done(outcome); }, Qt::QueuedConnection);
    }
}
