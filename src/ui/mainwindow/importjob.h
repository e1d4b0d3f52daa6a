#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "ui/mainwindow/mainwindowservices.h"

// Reads the files of one import on a worker thread, one after the other, and
// hands each file's text to the main thread as soon as it is read. The reader
// must not touch anything the main thread owns: the script store is only
// changed by whoever receives fileRead().
//
// A read can block for as long as the file system likes (a network share that
// stopped answering blocks even a stat()), and a thread cannot be stopped in the
// middle of one. So nothing ever waits for the thread: a cancelled or destroyed
// job lets go of it, and the thread ends by itself once its reader returns, or
// with the process.
class ImportJob : public QObject {
    Q_OBJECT
public:
    // `cancelled` turns true when the job is cancelled: a reader that can stop
    // early (the import process is killed) does.
    using Reader =
        std::function<ImportedText(const QString &path, const std::atomic<bool> &cancelled)>;

    ImportJob(QStringList paths, Reader reader, QObject *parent = nullptr);
    // Cancels; never waits for the file being read.
    ~ImportJob() override;
    Q_DISABLE_COPY_MOVE(ImportJob)

    void start();
    // Stops at once for the receiver: no fileRead() follows, finished(true) is
    // emitted now, and the thread opens no further file.
    void cancel();

    [[nodiscard]] const QStringList &paths() const { return paths_; }
    [[nodiscard]] int filesDone() const { return done_; }

Q_SIGNALS:
    // `problem` says why there is no text, when it is more than that the file has none.
    void fileRead(const QString &path, const std::optional<QString> &text, const QString &problem);
    void finished(bool cancelled);

private:
    struct Shared;
    void startThread();
    void deliver(int index, const ImportedText &read);

    QStringList paths_;
    // What the thread keeps, so that it may outlive the job.
    std::shared_ptr<Shared> shared_;
    bool started_ = false;
    bool cancelled_ = false;
    bool finishedSent_ = false;
    int done_ = 0;
};
