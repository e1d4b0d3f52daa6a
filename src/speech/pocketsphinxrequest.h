#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/speechrecognizer.h"
#include "speech/audioconverter.h"
#include "speech/threadedengine.h"

class PocketSphinxRequest;

// What the audio thread, the main thread and the decoding thread share, besides
// what every engine shares: the tasks, the voice, and the request being decoded.
struct RecognitionMailbox : EngineMailbox {
    std::optional<std::vector<float>> voice; // the reader's voice as learnt before
    struct NewTask {
        std::shared_ptr<PocketSphinxRequest> request;
        std::shared_ptr<TaskHandler> handler;
        std::uint64_t id = 0;
    };
    std::optional<NewTask> newTask;
    std::set<std::uint64_t> cancelled;
    std::shared_ptr<PocketSphinxRequest> current; // the request being decoded
};

// A request's audio and its listener's expectations, handed to the decoding thread.
class PocketSphinxRequest : public RecognitionRequest {
public:
    explicit PocketSphinxRequest(std::shared_ptr<RecognitionMailbox> mailbox)
        : mailbox_(std::move(mailbox))
    {}

    void append(const AudioInput::Buffer &buffer) override;
    void endAudio() override;
    void expect(qsizetype delivered, const QStringList &next) override;

private:
    friend class RecognitionWorker;
    std::shared_ptr<RecognitionMailbox> mailbox_;
    // Guarded by the mailbox's mutex:
    std::vector<MonoPiece> inbox_;
    bool ended_ = false;
    std::optional<std::pair<qsizetype, QStringList>> expectation_;
    // The decoding thread's own:
    AudioConverter converter_;
};

class PocketSphinxTask : public RecognitionTask {
public:
    PocketSphinxTask(std::shared_ptr<RecognitionMailbox> mailbox, std::uint64_t id,
                     std::shared_ptr<TaskHandler> handler)
        : mailbox_(std::move(mailbox))
        , id_(id)
        , handler_(std::move(handler))
    {}
    // The handler is not called once this returns.
    void cancel() override;

private:
    std::shared_ptr<RecognitionMailbox> mailbox_;
    std::uint64_t id_;
    std::shared_ptr<TaskHandler> handler_;
};
