#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <condition_variable>
#include <functional>
#include <mutex>

// Writes whole files on a thread of its own, so that whoever asks (the GUI
// thread, at every keystroke) never waits for the disk. Writes are coalesced:
// while one is running, only the newest content waits behind it, and older
// content that never started is dropped, as a newer version replaces it anyway.
class StoreWriter {
public:
    // Writes `bytes` to `path` atomically; false with the reason in `error`.
    using Write = std::function<bool(const QString &path, const QByteArray &bytes, QString *error)>;
    struct Outcome {
        quint64 id = 0; // the write it tells of; 0 for none yet
        bool ok = false;
        QString reason;
    };
    // `done` is called on `context`'s thread for every write that ran, unless
    // context has gone by then. The writer must not outlive `context` (be its member).
    StoreWriter(QObject *context, std::function<void(const Outcome &)> done);
    // Waits for what is running and queued.
    ~StoreWriter();
    Q_DISABLE_COPY_MOVE(StoreWriter)

    // Queues a write, replacing one not yet started; returns its id (from 1 up).
    quint64 write(const QString &path, QByteArray bytes, Write write);
    // Drops the queued write, if any, leaving the one running.
    void dropQueued();
    // Waits until nothing runs or is queued; the outcome of the last write that ran.
    Outcome waitForIdle();

private:
    void drain();

    QObject *context_;
    std::function<void(const Outcome &)> done_;
    QThreadPool thread_;
    // Standard ones, which the thread sanitizer sees through.
    std::mutex mutex_;
    std::condition_variable idle_;
    struct Job {
        quint64 id = 0;
        QString path;
        QByteArray bytes;
        Write write;
    };
    Job queued_;            // id 0 when none waits
    bool draining_ = false; // a drain task is running or about to
    quint64 lastId_ = 0;
    Outcome last_;
};
