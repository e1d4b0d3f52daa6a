#include "captureworker.h"

#include <QAudioSource>
#include <QIODevice>

#include "audiolog.h"

namespace {
// How often the device hands over what it has captured. Short enough to add
// little delay to the 64 ms a 1024-frame buffer lasts at 16 kHz.
constexpr int periodMs = 20;
constexpr int msPerSecond = 1000;
// Read space, in buffers' worth of bytes: enough for what piles up in a period.
constexpr int readBuffers = 4;
} // namespace

CaptureWorker::CaptureWorker() = default;

CaptureWorker::~CaptureWorker()
{
    close();
}

bool CaptureWorker::open(const QAudioDevice &device, const QAudioFormat &format)
{
    close();
    assembler_.emplace(format.sampleFormat(), format.channelCount(), format.sampleRate());
    if (assembler_->bytesPerFrame() == 0)
        return false;
    bytes_.resize(size_t(assembler_->bytesPerFrame()) * AudioInput::bufferFrames * readBuffers);

    source_ = std::make_unique<QAudioSource>(device, format);
    source_->setBufferSize(format.bytesForDuration(qint64(periodMs) * msPerSecond));
    io_ = source_->start();
    if (!io_ || source_->error() != QAudio::NoError) {
        qCDebug(lcAudio) << "could not start" << device.description() << source_->error();
        close();
        return false;
    }
    connect(io_, &QIODevice::readyRead, this, &CaptureWorker::readAvailable);
    qCDebug(lcAudio) << "capturing from" << device.description() << format;
    return true;
}

void CaptureWorker::close()
{
    if (source_) {
        if (io_)
            disconnect(io_, nullptr, this, nullptr);
        source_->stop();
        source_.reset();
    }
    io_ = nullptr;
    if (assembler_)
        assembler_->reset();
}

void CaptureWorker::readAvailable()
{
    if (!io_)
        return;
    for (;;) {
        const qint64 n = io_->read(bytes_.data(), qint64(bytes_.size()));
        if (n <= 0)
            break;
        assembler_->push(bytes_.data(), n, tap_);
        if (n < qint64(bytes_.size()))
            break;
    }
}
