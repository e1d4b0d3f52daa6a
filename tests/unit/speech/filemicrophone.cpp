/*
 * Delivers prepared samples to the tap synchronously, on the thread that calls play().
 */
#include "filemicrophone.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

void FileMicrophone::whenReady(std::function<void()> ready)
{
    // Queued, so `ready` runs from the event loop and not inside this call.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(ready), Qt::QueuedConnection);
}

void FileMicrophone::play(const std::vector<float> &samples,
                          const std::function<void()> &afterBuffer)
{
    for (std::size_t at = 0; at < samples.size(); at += bufferFrames) {
        // The last buffer may be short: 2500 samples go out as 1024, 1024 and 452.
        const int frames = int(std::min<std::size_t>(bufferFrames, samples.size() - at));
        const float *channel = samples.data() + at;
        const AudioInput::Buffer buffer{&channel, 1, frames, rate_};
        // Checked for each buffer, since `afterBuffer` may stop the microphone.
        if (started_ && tap_)
            tap_(buffer);
        if (afterBuffer)
            afterBuffer();
    }
}

void FileMicrophone::playSilence(double seconds, const std::function<void()> &afterBuffer)
{
    play(std::vector<float>(std::size_t(seconds * rate_), 0.0F), afterBuffer);
}
