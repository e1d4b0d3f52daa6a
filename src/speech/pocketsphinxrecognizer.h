#pragma once

#include <memory>

#include "core/speechrecognizer.h"

class RecognitionWorker;

// US English recognition on this machine with PocketSphinx, adapted to the
// script being followed. Recognisers made by one service share its decoding thread.
class PocketSphinxRecognizer : public SpeechRecognizer {
public:
    PocketSphinxRecognizer(std::shared_ptr<RecognitionWorker> worker, bool modelInstalled);

    bool isAvailable() override;
    void setScript(const QString &text) override;
    [[nodiscard]] QStringList pronunciation(const QString &word) const override;
    std::shared_ptr<RecognitionRequest> makeRequest() override;
    std::unique_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest> request,
                                               ResultHandler handler) override;

private:
    std::shared_ptr<RecognitionWorker> worker_;
    bool modelInstalled_;
};
