#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "core/audioinput.h"

// What the word tracker needs of an on-device speech recogniser.
//
// A request is the audio of one recognition task: the tracker's microphone tap
// appends buffers to the current request from the audio thread. A task turns a
// request's audio into results and calls its handler (on any thread) with a
// result, an error, or both, until a final result or an error ends it.
class RecognitionRequest {
public:
    virtual ~RecognitionRequest() = default;
    // Thread-safe; called on the audio thread. Must not block.
    virtual void append(const AudioInput::Buffer &buffer) = 0;
    // No more audio will come.
    virtual void endAudio() = 0;
    // The listener has matched the first `delivered` words of this task's
    // transcription and expects `next` (plain forms) to be said next. A recogniser
    // may hand such words over before they have settled. Called on the main thread.
    virtual void expect(qsizetype delivered, const QStringList &next)
    {
        Q_UNUSED(delivered);
        Q_UNUSED(next);
    }
};

struct RecognitionResult {
    QStringList segments; // the best transcription, one recognised word each, from the task's start
    bool isFinal = false;
    // The reader made a sound after these words, as long as the script's last
    // one or two words take, and then fell silent: the reading has ended.
    bool readingEnded = false;
    // For each word of `segments`, how long before the end of the audio decoded
    // so far it ended, in seconds: when the reader said it. Empty when the
    // recogniser cannot tell.
    QList<double> ages = {};
};

class RecognitionTask {
public:
    virtual ~RecognitionTask() = default;
    // Ends the task. Once it returns the handler is not running and is never
    // called again, so its owner may go right after.
    virtual void cancel() = 0;
};

class SpeechRecognizer {
public:
    using ResultHandler = std::function<void(std::optional<RecognitionResult> result, bool error)>;

    virtual ~SpeechRecognizer() = default;

    // Whether the recogniser can be used right now (its model is installed and loads).
    virtual bool isAvailable() = 0;
    // The script being followed, whenever it changes. A recogniser may adapt its
    // language model and dictionary to it (off the main thread).
    virtual void setScript(const QString &text) { Q_UNUSED(text); }
    // The phones of a plain word as the recogniser would hear it ("D AO G"), for
    // comparing words by sound; empty when unknown. Called on the main thread.
    [[nodiscard]] virtual QStringList pronunciation(const QString &word) const
    {
        Q_UNUSED(word);
        return {};
    }

    // Told, on the main thread, when recognition was cut off by the recogniser
    // itself failing (true) and when it listens again (false); in between the
    // task that was running has ended with an error and the next one waits.
    using RecoveryHandler = std::function<void(bool recovering)>;
    virtual void setRecoveryHandler(RecoveryHandler handler) { Q_UNUSED(handler); }

    // A new request, with partial results. The recogniser learns the words to
    // favour from the whole script (setScript()).
    virtual std::shared_ptr<RecognitionRequest> makeRequest() = 0;
    virtual std::unique_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest> request,
                                                       ResultHandler handler) = 0;
};

// Speech recognition on this machine: its recognisers. Nothing is sent
// anywhere, so there is no permission to ask for.
class SpeechService {
public:
    virtual ~SpeechService() = default;
    // A recogniser for a locale such as "en-US"; null when the locale is not supported.
    virtual std::unique_ptr<SpeechRecognizer> recognizer(const QString &locale) = 0;
    // The user's current locale, as "en-US".
    [[nodiscard]] virtual QString currentLocale() const = 0;
};
