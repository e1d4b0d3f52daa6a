#pragma once

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "speech/audioconverter.h"
#include "speech/ctcstream.h"
#include "speech/ctcvocabulary.h"
#include "speech/recognitionengine.h"
#include "speech/scriptaligner.h"
#include "speech/threadedengine.h"

// Follow mode on a neural acoustic model: the model's frames drive a
// ScriptAligner over the script, on a thread of its own. The microphone is one
// stream: every request's audio goes into the same model context, in the order
// it arrives, and a task is only the stretch over which its results count. A
// result's words are the script's own, from the place the task began to the
// place the aligner committed, so the listener matches them as they stand.
class NeuralWorker : public ThreadedEngine {
public:
    // A task with words that hears nothing new for this long ends with a final result.
    static constexpr double quietEndSeconds = 1.5;

    // `load` makes the model on the decoding thread; null when it fails.
    using ModelLoader = std::function<std::unique_ptr<FrameModel>()>;
    NeuralWorker(ModelLoader load, CtcVocabulary vocabulary, CtcStream::Shape shape = {},
                 ScriptAligner::Tuning tuning = {});
    ~NeuralWorker() override;
    NeuralWorker(const NeuralWorker &) = delete;
    NeuralWorker &operator=(const NeuralWorker &) = delete;

    std::shared_ptr<RecognitionRequest> makeRequest() override;
    std::unique_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest> request,
                                               SpeechRecognizer::ResultHandler handler) override;
    [[nodiscard]] QMap<QString, QString> dictionarySounds() const override { return {}; }
    void setVoice(std::vector<float>) override {}
    void setVoiceHandler(std::function<void(const std::vector<float> &)>) override {}
    [[nodiscard]] Stats stats() const override;

    struct Shared;

private:
    NeuralWorker(std::shared_ptr<Shared> shared, ModelLoader load, CtcVocabulary vocabulary,
                 CtcStream::Shape shape, ScriptAligner::Tuning tuning);
    [[nodiscard]] bool queuesEmpty() const override;
    void decodeLoop();

    std::shared_ptr<Shared> shared_;
    ModelLoader load_;
    CtcVocabulary vocabulary_;
    CtcStream::Shape shape_;
    ScriptAligner::Tuning tuning_;
};
