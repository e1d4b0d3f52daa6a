#pragma once

#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/speechrecognizer.h"
#include "speech/recogniserclient.h"

// What the word tracker holds of a recogniser in another process: requests,
// tasks and the recogniser itself pass everything to the RecogniserClient that
// made them, and do nothing once it is gone.

// The audio goes through the outbox, everything else straight to the client on
// the main thread.
class RemoteRequest : public RecognitionRequest {
public:
    RemoteRequest(std::shared_ptr<RecogniserClient::Outbox> outbox, std::uint64_t id)
        : outbox_(std::move(outbox))
        , id_(id)
    {}

    // Called on the audio thread only.
    void append(const AudioInput::Buffer &buffer) override;
    void endAudio() override;
    void expect(qsizetype delivered, const QStringList &next) override;

    [[nodiscard]] std::uint64_t id() const { return id_; }
    // The task has been announced: send what was expected before it.
    void started(RecogniserClient &client);

private:
    RecogniserClient *client() const;

    std::shared_ptr<RecogniserClient::Outbox> outbox_;
    std::uint64_t id_;
    std::vector<float> mono_; // audio thread only; keeps its capacity
    bool ended_ = false;      // guarded by the outbox's mutex
    // Main thread only:
    bool started_ = false;
    std::optional<std::pair<qsizetype, QStringList>> expectation_;
};

class RemoteTask : public RecognitionTask {
public:
    RemoteTask(QPointer<RecogniserClient> client, std::uint64_t id)
        : client_(std::move(client))
        , id_(id)
    {}
    void cancel() override;

private:
    QPointer<RecogniserClient> client_;
    std::uint64_t id_;
};

class RemoteRecognizer : public SpeechRecognizer {
public:
    explicit RemoteRecognizer(RecogniserClient *client)
        : client_(client)
    {}
    ~RemoteRecognizer() override;
    RemoteRecognizer(const RemoteRecognizer &) = delete;
    RemoteRecognizer &operator=(const RemoteRecognizer &) = delete;

    bool isAvailable() override;
    void setScript(const QString &text) override;
    [[nodiscard]] QStringList pronunciation(const QString &word) const override;
    std::shared_ptr<RecognitionRequest> makeRequest() override;
    std::unique_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest> request,
                                               ResultHandler handler) override;
    void setRecoveryHandler(RecoveryHandler handler) override;

private:
    QPointer<RecogniserClient> client_;
    QMetaObject::Connection recovery_;
};
