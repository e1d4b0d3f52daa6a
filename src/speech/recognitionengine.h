#pragma once

#include <QMap>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/speechrecognizer.h"

// What the recogniser process serves: a recogniser that decodes on a thread of
// its own, whichever engine it runs (PocketSphinx, or a neural model).
class RecognitionEngine {
public:
    struct Stats {
        double audioSeconds = 0;    // audio decoded
        double decodingSeconds = 0; // processor time of the decoding thread spent on it
        double modelBuildMs = 0;    // the last script model: building it
        double modelLoadMs = 0;     // ... and handing it to the decoder
        int utterances = 0;
    };

    virtual ~RecognitionEngine() = default;

    virtual void setScript(const QString &text) = 0;
    virtual std::shared_ptr<RecognitionRequest> makeRequest() = 0;
    virtual std::unique_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest> request,
                                                       SpeechRecognizer::ResultHandler handler) = 0;
    // Whether loading the model failed.
    [[nodiscard]] virtual bool failed() const = 0;
    // Every word the decoder may return with its first pronunciation ("D AO G"),
    // once a script has been learnt; empty for an engine without phones. Any thread.
    [[nodiscard]] virtual QMap<QString, QString> dictionarySounds() const = 0;
    // Called on the decoding thread whenever a script has been learnt; set before
    // the first script.
    virtual void setLearntHandler(std::function<void()> handler) = 0;
    // The reader's voice as another engine of the same kind learnt it.
    virtual void setVoice(std::vector<float> mean) = 0;
    virtual void setVoiceHandler(std::function<void(const std::vector<float> &)> handler) = 0;
    // Grows whenever the decoding thread gets through a piece of work; while it
    // learns a script it may stand still for a while (`learning()`).
    [[nodiscard]] virtual std::uint64_t progress() const = 0;
    [[nodiscard]] virtual bool learning() const = 0;
    // Nothing waits to be decoded.
    [[nodiscard]] virtual bool idle() const = 0;
    // Waits until every buffer appended so far has been decoded; false on timeout.
    virtual bool waitUntilIdle(int timeoutMs) = 0;
    [[nodiscard]] virtual Stats stats() const = 0;
};
