/*
 * Passes requests, tasks and recogniser calls on to a RecogniserClient and does the audio thread's
 * half of the outbox. Audio is mixed to mono and pushed into a shared ring under the outbox's
 * mutex, with one wake-up for each flush, while everything else is a direct call to the client. An
 * expectation set before the task is announced is held back until started() sends it.
 */
#include "speech/remoterecognizer.h"

#include <QMetaObject>

#include <unistd.h>

#include "speech/audioconverter.h"

void RemoteRequest::append(const AudioInput::Buffer &buffer)
{
    AudioConverter::downmix(buffer, mono_);
    if (mono_.empty() || !(buffer.sampleRate > 0))
        return;
    const std::lock_guard<std::mutex> lock(outbox_->mutex);
    if (ended_ || !outbox_->client)
        return;
    outbox_->ring.push(id_, buffer.sampleRate, mono_.data(), mono_.size());
    // The flag is set under the same lock as the push, so buffers that come in while a flush is
    // pending raise no second wake-up.
    if (outbox_->flushQueued)
        return;
    outbox_->flushQueued = true;
    if (outbox_->wake >= 0) {
        // An event descriptor takes its count as eight bytes, hence the 64-bit one.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(outbox_->wake, &one, sizeof one);
    } else {
        // No event descriptor: posted under the lock the client's destructor
        // takes, so the client cannot go between the check and the posting.
        QMetaObject::invokeMethod(outbox_->client, &RecogniserClient::flushAudio,
                                  Qt::QueuedConnection);
    }
}

void RemoteRequest::endAudio()
{
    {
        // The lock is let go before client() runs, which takes the same mutex and would deadlock.
        // Once the flag is set, append() drops whatever audio still comes.
        const std::lock_guard<std::mutex> lock(outbox_->mutex);
        ended_ = true;
    }
    if (RecogniserClient *c = client())
        c->sendEndAudio(id_);
}

void RemoteRequest::expect(qsizetype delivered, const QStringList &next)
{
    expectation_ = std::make_pair(delivered, next);
    if (RecogniserClient *c = client(); c && started_)
        c->sendExpectation(id_, delivered, next);
}

void RemoteRequest::started(RecogniserClient &client)
{
    started_ = true;
    if (expectation_)
        client.sendExpectation(id_, expectation_->first, expectation_->second);
}

RecogniserClient *RemoteRequest::client() const
{
    const std::lock_guard<std::mutex> lock(outbox_->mutex);
    return outbox_->client;
}

void RemoteTask::cancel()
{
    if (client_)
        client_->cancelTask(id_);
}

RemoteRecognizer::~RemoteRecognizer()
{
    // The connection hangs on the client, not on this object, so without this the handler could
    // still be called after the recogniser has gone.
    QObject::disconnect(recovery_);
}

bool RemoteRecognizer::isAvailable()
{
    return client_ && client_->modelInstalled() && !client_->modelFailed();
}

void RemoteRecognizer::setScript(const QString &text)
{
    if (client_)
        client_->setScript(text);
}

QStringList RemoteRecognizer::pronunciation(const QString &word) const
{
    return client_ ? client_->pronunciation(word) : QStringList();
}

std::shared_ptr<RecognitionRequest> RemoteRecognizer::makeRequest()
{
    return client_->makeRequest();
}

std::unique_ptr<RecognitionTask>
RemoteRecognizer::startTask(std::shared_ptr<RecognitionRequest> request, ResultHandler handler)
{
    return client_->startTask(std::move(request), std::move(handler));
}

void RemoteRecognizer::setRecoveryHandler(RecoveryHandler handler)
{
    // Dropping the old connection first means at most one handler is connected; an empty handler
    // just removes it.
    QObject::disconnect(recovery_);
    if (client_ && handler)
        recovery_ = QObject::connect(client_, &RecogniserClient::recoveringChanged, client_,
                                     std::move(handler));
}
