/*
 * Reads on a detached thread and reports on the job's own thread: each result is queued as a call
 * to deliver(), which emits the signals and notices the last file. Job and thread share one Shared
 * block, kept alive by whichever lasts longer. cancel() raises its flag and emits finished(true)
 * itself; the destructor also clears the pointer back to the job, so nothing is posted to it
 * afterwards.
 */
#include "ui/mainwindow/importjob.h"

#include <QMetaObject>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include <pthread.h>

struct ImportJob::Shared {
    Shared(QStringList paths, Reader reader)
        : paths(std::move(paths))
        , reader(std::move(reader))
    {}
    const QStringList paths;
    const Reader reader;
    std::atomic<bool> cancelled = false;
    // Guards `receiver`: the thread posts to the job only while the job still exists.
    std::mutex mutex;
    ImportJob *receiver = nullptr;
};

// `paths_` takes its copy before `shared_` moves the list away, which holds because it is declared
// first.
ImportJob::ImportJob(QStringList paths, Reader reader, QObject *parent)
    : QObject(parent)
    , paths_(paths)
    , shared_(std::make_shared<Shared>(std::move(paths), std::move(reader)))
{
    shared_->receiver = this;
}

ImportJob::~ImportJob()
{
    shared_->cancelled = true;
    // Waits at most for a post in progress, as the reader runs without this lock.
    const std::lock_guard lock(shared_->mutex);
    shared_->receiver = nullptr;
}

void ImportJob::start()
{
    if (started_)
        return;
    started_ = true;
    if (paths_.isEmpty()) {
        // Queued, so that finished() comes after start() has returned. Index -1 names no file, and
        // 0 done of 0 ends the job.
        QMetaObject::invokeMethod(
            this, [this] { deliver(-1, ImportedText()); }, Qt::QueuedConnection);
        return;
    }
    try {
        startThread();
    } catch (const std::system_error &) {
        // No thread to be had (threads left blocked by shares that stopped
        // answering count against the limit too): every file fails.
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (int i = 0; i < paths_.size(); ++i)
                    deliver(i, ImportedText());
            },
            Qt::QueuedConnection);
    }
}

void ImportJob::startThread()
{
    std::thread([shared = shared_] {
        pthread_setname_np(pthread_self(), "import");
        for (int i = 0; i < shared->paths.size() && !shared->cancelled; ++i) {
            const ImportedText read = shared->reader
                                          ? shared->reader(shared->paths[i], shared->cancelled)
                                          : ImportedText();
            const std::lock_guard lock(shared->mutex);
            ImportJob *job = shared->receiver;
            if (!job)
                return;
            // Queued: the job's own thread delivers it, and drops it if the job goes first.
            QMetaObject::invokeMethod(
                job, [job, i, read] { job->deliver(i, read); }, Qt::QueuedConnection);
        }
    }).detach();
}

void ImportJob::cancel()
{
    cancelled_ = true;
    shared_->cancelled = true;
    if (finishedSent_)
        return;
    // Set before the signal, so a receiver that calls cancel() again causes no second one.
    finishedSent_ = true;
    Q_EMIT finished(true);
}

void ImportJob::deliver(int index, const ImportedText &read)
{
    // Drops results that were queued before the cancel.
    if (cancelled_ || finishedSent_)
        return;
    if (index >= 0) {
        done_ = index + 1;
        Q_EMIT fileRead(paths_[index], read.text, read.problem);
    }
    // A receiver of fileRead() may have cancelled, which has already sent finished(true).
    if (done_ >= paths_.size() && !cancelled_) {
        finishedSent_ = true;
        Q_EMIT finished(false);
    }
}
