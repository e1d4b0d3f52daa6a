/*
 * Hands audio, its end, expectations and cancellations to the decoding thread through the mailbox.
 * Shared state changes under the mutex, and the wake follows once it is released; expect() wakes
 * nobody.
 */
#include "speech/pocketsphinxrequest.h"

void PocketSphinxRequest::append(const AudioInput::Buffer &buffer)
{
    std::optional<MonoPiece> piece = MonoPiece::of(buffer);
    if (!piece)
        return;
    {
        const std::lock_guard<std::mutex> lock(mailbox_->mutex);
        if (ended_)
            return;
        inbox_.push_back(std::move(*piece));
    }
    mailbox_->wake.notify_one();
}

void PocketSphinxRequest::endAudio()
{
    {
        const std::lock_guard<std::mutex> lock(mailbox_->mutex);
        ended_ = true;
        // Audio still waiting is discarded, and append() adds none afterwards.
        inbox_.clear();
    }
    mailbox_->wake.notify_one();
}

void PocketSphinxRequest::expect(qsizetype delivered, const QStringList &next)
{
    const std::lock_guard<std::mutex> lock(mailbox_->mutex);
    expectation_ = std::make_pair(delivered, next);
}

void PocketSphinxTask::cancel()
{
    handler_->drop();
    {
        const std::lock_guard<std::mutex> lock(mailbox_->mutex);
        mailbox_->cancelled.insert(id_);
    }
    mailbox_->wake.notify_one();
}
