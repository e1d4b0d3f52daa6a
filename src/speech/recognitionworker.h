#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/speechrecognizer.h"
#include "speech/decodersounds.h"
#include "speech/pocketsphinxrequest.h"
#include "speech/recognitionengine.h"
#include "speech/threadedengine.h"

class Lexicon;
// Decodes on a thread of its own, never on the audio or main thread: one
// PocketSphinx decoder, the script model it was given last, and the task being
// decoded. A task is one utterance; it ends with a final result at the end of
// speech (or with an error), and audio that arrived after that end carries over
// into the next task, so the first words of the next sentence are not lost.
class RecognitionWorker : public ThreadedEngine {
public:
    // Samples handed to the decoder at a time, and between two hypotheses.
    static constexpr int chunkSamples = 1024;
    // An utterance with no pause this long is ended anyway: a very long one makes
    // ending it slow.
    static constexpr double longestUtteranceSeconds = 30.0;
    // Audio that arrives after an utterance ended joins the next task if that
    // task starts within this time.
    static constexpr double carryOverSeconds = 2.0;
    // Speech after which the first utterance is decoded again, from its start,
    // with the cepstral mean measured on it.
    static constexpr double calibrationSeconds = 1.5;
    // Audio before the first speech that is kept for decoding it again.
    static constexpr int leadInSamples = 8000;
    // The cepstral estimate is saved at most this often.
    static constexpr double saveEverySeconds = 30.0;

    RecognitionWorker(QString acousticModel, QString dictionary, QString cepstralFile);
    ~RecognitionWorker() override;
    RecognitionWorker(const RecognitionWorker &) = delete;
    RecognitionWorker &operator=(const RecognitionWorker &) = delete;

    std::shared_ptr<RecognitionRequest> makeRequest() override;
    std::unique_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest> request,
                                               SpeechRecognizer::ResultHandler handler) override;
    // The first pronunciation of a word the decoder may return, as phones; empty
    // until the script has been learnt, or for a word it does not know. Any thread.
    [[nodiscard]] QStringList pronunciation(const QString &word) const;
    // Every word the decoder may return with its first pronunciation ("D AO G"),
    // once a script has been learnt. Any thread.
    [[nodiscard]] QMap<QString, QString> dictionarySounds() const override;
    // The reader's voice (the cepstral mean) as another worker learnt it: the
    // decoder starts from it instead of measuring it again. Before the script.
    void setVoice(std::vector<float> mean) override;
    // Called on the decoding thread with the voice as learnt after each utterance.
    void setVoiceHandler(std::function<void(const std::vector<float> &)> handler) override
    {
        voiceHandler_ = std::move(handler);
    }
    [[nodiscard]] Stats stats() const override;

private:
    RecognitionWorker(std::shared_ptr<RecognitionMailbox> mailbox, QString acousticModel,
                      QString dictionary, QString cepstralFile);
    [[nodiscard]] bool queuesEmpty() const override;

    struct Impl;
    std::shared_ptr<RecognitionMailbox> mailbox_;
    std::unique_ptr<Impl> impl_;
    DecoderSounds sounds_;
    std::function<void(const std::vector<float> &)> voiceHandler_;
};
