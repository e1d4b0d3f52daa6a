/*
 * Passes a recogniser's calls on to the shared decoding worker and keeps no recognition state
 * itself. setScript() and pronunciation() accept a missing worker, while makeRequest() and
 * startTask() require one.
 */
#include "speech/pocketsphinxrecognizer.h"

#include "speech/recognitionworker.h"

PocketSphinxRecognizer::PocketSphinxRecognizer(std::shared_ptr<RecognitionWorker> worker,
                                               bool modelInstalled)
    : worker_(std::move(worker))
    , modelInstalled_(modelInstalled)
{}

bool PocketSphinxRecognizer::isAvailable()
{
    // Asked afresh at each call, because the worker can fail after this recogniser was made.
    return modelInstalled_ && worker_ && !worker_->failed();
}

void PocketSphinxRecognizer::setScript(const QString &text)
{
    if (worker_)
        worker_->setScript(text);
}

QStringList PocketSphinxRecognizer::pronunciation(const QString &word) const
{
    return worker_ ? worker_->pronunciation(word) : QStringList();
}

std::shared_ptr<RecognitionRequest> PocketSphinxRecognizer::makeRequest()
{
    return worker_->makeRequest();
}

std::unique_ptr<RecognitionTask>
PocketSphinxRecognizer::startTask(std::shared_ptr<RecognitionRequest> request,
                                  ResultHandler handler)
{
    return worker_->startTask(std::move(request), std::move(handler));
}
