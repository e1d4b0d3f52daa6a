#include "voicegate.h"

#include <QMetaObject>
#include <QPointer>

#include <chrono>
#include <cmath>
#include <limits>

VoiceGate::VoiceGate(AudioInputFactory audio, Clock clock, QObject *parent)
    : QObject(parent)
    , audio_(audio ? audio() : nullptr)
    , clock_(clock ? std::move(clock) : Clock([] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }))
    , lastLoud_(-std::numeric_limits<double>::infinity())
{}

VoiceGate::~VoiceGate()
{
    stop();
}

void VoiceGate::setDenied(bool denied)
{
    if (denied_ == denied)
        return;
    denied_ = denied;
    Q_EMIT deniedChanged();
}

void VoiceGate::start()
{
    if (running_)
        return;
    if (!audio_) {
        setDenied(true);
        return;
    }
    QPointer<VoiceGate> self(this);
    audio_->requestAccess([self](bool granted) {
        if (!self)
            return;
        self->setDenied(!granted);
        if (granted)
            self->begin();
    });
}

void VoiceGate::begin()
{
    if (running_)
        return;
    const AudioInput::Format format = audio_->format();
    if (!(format.sampleRate > 0) || format.channels <= 0) {
        setDenied(true);
        return;
    }
    QPointer<VoiceGate> self(this);
    // The audio thread only measures and hands the level over.
    audio_->installTap([self](const AudioInput::Buffer &buffer) {
        if (!buffer.channelData)
            return;
        const float level = measure(buffer);
        QMetaObject::invokeMethod(
            self.data(),
            [self, level] {
                if (self)
                    self->update(level);
            },
            Qt::QueuedConnection);
    });
    if (audio_->start()) {
        running_ = true;
    } else {
        audio_->removeTap();
        setDenied(true);
    }
}

float VoiceGate::measure(const AudioInput::Buffer &buffer)
{
    if (!buffer.channelData || buffer.channels < 1 || buffer.frames <= 0)
        return 0.0f;
    const float *samples = buffer.channelData[0];
    float sum = 0.0f;
    for (int i = 0; i < buffer.frames; ++i)
        sum += samples[i] * samples[i];
    return std::sqrt(sum / float(buffer.frames));
}

void VoiceGate::update(float level)
{
    if (level_ != level) {
        level_ = level;
        Q_EMIT levelChanged();
    }
    const double now = clock_();
    if (level > threshold_)
        lastLoud_ = now;
    const bool speaking = (now - lastLoud_) < holdSeconds;
    if (speaking != speaking_) {
        speaking_ = speaking;
        Q_EMIT speakingChanged();
    }
}

void VoiceGate::stop()
{
    if (!running_)
        return;
    audio_->stop();
    audio_->removeTap();
    running_ = false;
    if (speaking_) {
        speaking_ = false;
        Q_EMIT speakingChanged();
    }
    if (level_ != 0.0f) {
        level_ = 0.0f;
        Q_EMIT levelChanged();
    }
}
