#pragma once

#include <memory>

#include "speechrecognizer.h"

class RecognitionWorker;

// US English recognition on this machine with PocketSphinx, adapted to the
// script being followed. Recognisers made by one service share its decoding thread.
class PocketSphinxRecognizer : public SpeechRecognizer {
public:
    PocketSphinxRecognizer(std::shared_ptr<RecognitionWorker> worker, bool modelInstalled);

    bool isAvailable() override;
    bool supportsOnDeviceRecognition() override { return true; }
    void setScript(const QString &text) override;
    [[nodiscard]] QStringList pronunciation(const QString &word) const override;
    // The contextual strings are all in the script, which the recogniser learns
    // from as a whole; they add nothing beyond it.
    std::shared_ptr<RecognitionRequest> makeRequest(const QStringList &contextualStrings) override;
    std::unique_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest> request,
                                               ResultHandler handler) override;

private:
    std::shared_ptr<RecognitionWorker> worker_;
    bool modelInstalled_;
};
