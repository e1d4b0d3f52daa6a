#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "core/speechrecognizer.h"
#include "speech/audioring.h"
#include "speech/pocketsphinxservice.h"
#include "speech/recogniserprotocol.h"
#include "speech/recognitionworker.h"

// Speech recognition in a process of its own (RecogniserServer), so that a
// fault in the decoder costs a moment of listening, never the application.
// One process serves every recogniser this service makes and keeps its model
// across scripts. When it dies, or its decoder stops making progress for
// `answerTimeoutMs`, another one is started with the same script; the task that
// was running ends with an error (the word tracker then starts a new one, with
// the text where it was), and `recovering` is true until the new process has
// learnt the script.
//
// Everything runs on the main thread except RecognitionRequest::append(), which
// queues audio from the audio thread and asks the main thread to send it.
class RecogniserClient : public QObject, public SpeechService {
    Q_OBJECT
public:
    static constexpr int answerTimeoutMs = 2000;
    // A process that has not said a word this long after it was started is stuck.
    static constexpr int firstAnswerTimeoutMs = 10000;
    // Audio waiting to be sent is capped: beyond it the oldest is dropped.
    static constexpr double backlogSeconds = 10;
    static constexpr std::size_t backlogSamples = std::size_t(backlogSeconds * 48000);
    static constexpr qsizetype backlogBytes = qsizetype(backlogSamples * sizeof(float));
    // Capture buffers the backlog holds at most (64 per second of 1024 frames at 48 kHz).
    static constexpr std::size_t backlogBuffers = 4096;
    // Processes dying this soon after starting, several times in a row, are
    // started again only after a pause, so a broken model does not spin the machine.
    static constexpr int quickDeathMs = 3000;
    static constexpr int quickDeathsAllowed = 3;
    static constexpr int pauseAfterQuickDeathsMs = 5000;

    // `program` run with `arguments` serves the recogniser protocol.
    RecogniserClient(QString program, QStringList arguments,
                     SpeechModelFiles files = SpeechModelFiles::installed(),
                     QObject *parent = nullptr);
    // This application's own program in its recogniser mode.
    explicit RecogniserClient(QObject *parent = nullptr);
    ~RecogniserClient() override;
    Q_DISABLE_COPY_MOVE(RecogniserClient)

    std::unique_ptr<SpeechRecognizer> recognizer(const QString &locale) override;
    [[nodiscard]] QString currentLocale() const override;

    [[nodiscard]] bool recovering() const { return recovering_; }
    [[nodiscard]] bool modelFailed() const { return modelFailed_; }
    [[nodiscard]] bool modelInstalled() const { return files_.present(); }
    // The recogniser process now; 0 when none runs.
    [[nodiscard]] qint64 processId() const;
    [[nodiscard]] int restarts() const { return restarts_; }
    // Waits until all audio given so far has been decoded (tests, benchmarks).
    bool waitUntilIdle(int timeoutMs);
    // Over every process this client has run, as of the last waitUntilIdle().
    [[nodiscard]] RecognitionWorker::Stats stats() const;

    // ----- For the recognisers, requests and tasks this client makes -----
    void setScript(const QString &text);
    [[nodiscard]] QStringList pronunciation(const QString &word) const;
    std::shared_ptr<RecognitionRequest> makeRequest();
    std::unique_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest> request,
                                               SpeechRecognizer::ResultHandler handler);
    void cancelTask(std::uint64_t id);
    void sendExpectation(std::uint64_t id, qsizetype delivered, const QStringList &next);
    void sendEndAudio(std::uint64_t id);
    // Sends the audio the requests have queued.
    void flushAudio();

    // Audio queued by the audio thread, shared with the requests, which may
    // outlive this client.
    // The audio thread neither allocates nor posts events: it copies into the
    // ring and, when the main thread is not already due to send, signals an
    // event descriptor the main thread watches.
    struct Outbox {
        Outbox();
        ~Outbox();
        Outbox(const Outbox &) = delete;
        Outbox &operator=(const Outbox &) = delete;
        std::mutex mutex;
        RecogniserClient *client = nullptr; // null once the client is gone
        bool flushQueued = false;
        AudioRing ring{backlogSamples, backlogBuffers};
        int wake = -1; // an eventfd
    };

Q_SIGNALS:
    void recoveringChanged(bool recovering);

private:
    void ensureRunning();
    void launch();
    void onOutput();
    void handle(const RecogniserProtocol::Frame &frame);
    void onDied();
    void checkAlive();
    void send(const QByteArray &frame);
    void setRecovering(bool on);

    QString program_;
    QStringList arguments_;
    SpeechModelFiles files_;
    std::shared_ptr<Outbox> outbox_;
    QSocketNotifier *woken_ = nullptr;
    QProcess *process_ = nullptr;
    RecogniserProtocol::FrameBuffer input_;
    QElapsedTimer sinceAlive_;
    QElapsedTimer sinceLaunch_;
    bool answered_ = false; // the current process has said something
    QTimer watchdog_;
    QTimer relaunch_;
    bool shuttingDown_ = false;
    int restarts_ = 0;
    int quickDeaths_ = 0;
    bool recovering_ = false;
    bool modelFailed_ = false;

    std::optional<QString> script_;
    std::vector<float> voice_; // the reader's voice as the last process learnt it
    QHash<QString, QStringList> sounds_;
    std::uint64_t nextTaskId_ = 1;
    struct Handler {
        SpeechRecognizer::ResultHandler call;
    };
    std::map<std::uint64_t, std::shared_ptr<Handler>> tasks_;

    std::uint64_t syncSent_ = 0;
    std::uint64_t synced_ = 0;
    RecognitionWorker::Stats earlier_; // of processes that are gone
    RecognitionWorker::Stats current_; // of the running process, at its last answer
};
