/*
 * Runs the reader over the paths on a worker thread and passes each result back through the queued
 * readOnThread() to deliver(), which emits fileRead() and finished() on the job's own thread. The
 * worker checks the atomic cancelled_ before each file. finishedSent_ lets finished() go out at
 * most once.
 */
#include "importjob.h"

#include <QThread>

ImportJob::ImportJob(QStringList paths, Reader reader, QObject *parent)
    : QObject(parent)
    , paths_(std::move(paths))
    , reader_(std::move(reader))
{
    connect(this, &ImportJob::readOnThread, this, &ImportJob::deliver, Qt::QueuedConnection);
}

ImportJob::~ImportJob()
{
    // Set before the wait, so the loop ends after the file in hand instead of reading all the
    // rest.
    cancelled_ = true;
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
}

void ImportJob::start()
{
    if (thread_)
        return;
    // The thread reads only what it was given; the job outlives it (see the destructor).
    thread_ = QThread::create([this] {
        for (int i = 0; i < paths_.size() && !cancelled_; ++i) {
            const ImportedText read = reader_ ? reader_(paths_[i]) : ImportedText();
            Q_EMIT readOnThread(i, read.text.value_or(QString()), read.text.has_value(),
                                read.problem);
        }
    });
    thread_->setObjectName(QStringLiteral("import"));
    connect(thread_, &QThread::finished, this, &ImportJob::threadStopped);
    thread_->start(QThread::LowPriority);
    // Without paths the loop sends nothing. Index -1 skips the file part of deliver(), where 0 >=
    // 0 then sends finished(false).
    if (paths_.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { deliver(-1, QString(), false, QString()); }, Qt::QueuedConnection);
}

void ImportJob::cancel()
{
    cancelled_ = true;
    if (finishedSent_)
        return;
    finishedSent_ = true;
    Q_EMIT finished(true);
}

bool ImportJob::threadRunning() const
{
    return thread_ && !thread_->isFinished();
}

void ImportJob::deliver(int index, const QString &text, bool hasText, const QString &problem)
{
    // Results queued before cancel() still arrive afterwards and are dropped here.
    if (cancelled_ || finishedSent_)
        return;
    if (index >= 0) {
        done_ = index + 1;
        Q_EMIT fileRead(paths_[index], hasText ? std::optional<QString>(text) : std::nullopt,
                        problem);
    }
    // cancelled_ is tested again because a receiver of fileRead() may just have called cancel(),
    // which has already sent finished(true).
    if (done_ >= paths_.size() && !cancelled_) {
        finishedSent_ = true;
        Q_EMIT finished(false);
    }
}
