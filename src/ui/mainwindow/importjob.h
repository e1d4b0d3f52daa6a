#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

#include "mainwindowservices.h"

class QThread;

// Reads the files of one import on a worker thread, one after the other, and
// hands each file's text to the main thread as soon as it is read. The reader
// must not touch anything the main thread owns: the script store is only
// changed by whoever receives fileRead().
class ImportJob : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<ImportedText(const QString &path)>;

    ImportJob(QStringList paths, Reader reader, QObject *parent = nullptr);
    // Cancels, and waits for the file being read: the thread never outlives the job.
    ~ImportJob() override;
    Q_DISABLE_COPY_MOVE(ImportJob)

    void start();
    // Stops at once for the receiver: no fileRead() follows, finished(true) is
    // emitted now. The file being read is still read to its end on the thread,
    // then the thread stops (threadStopped()).
    void cancel();

    [[nodiscard]] const QStringList &paths() const { return paths_; }
    [[nodiscard]] int filesDone() const { return done_; }
    [[nodiscard]] bool threadRunning() const;

Q_SIGNALS:
    // `problem` says why there is no text, when it is more than that the file has none.
    void fileRead(const QString &path, const std::optional<QString> &text, const QString &problem);
    void finished(bool cancelled);
    void threadStopped();
    // From the worker thread to the job, always queued.
    void readOnThread(int index, const QString &text, bool hasText, const QString &problem);

private:
    void deliver(int index, const QString &text, bool hasText, const QString &problem);

    QStringList paths_;
    Reader reader_;
    QThread *thread_ = nullptr;
    std::atomic<bool> cancelled_ = false;
    bool finishedSent_ = false;
    int done_ = 0;
};
