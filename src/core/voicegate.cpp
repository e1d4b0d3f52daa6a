#include "core/voicegate.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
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

void VoiceGate::setProblem(Problem problem)
{
    if (problem_ == problem)
        return;
    const bool wasDenied = denied();
    problem_ = problem;
    Q_EMIT problemChanged();
    if (wasDenied != denied())
        Q_EMIT deniedChanged();
}

void VoiceGate::start()
{
    if (running_)
        return;
    wanted_ = true;
    if (!audio_) {
        setProblem(Problem::noMicrophone);
        return;
    }
    QPointer<VoiceGate> self(this);
    audio_->whenReady([self] {
        // A stop() while waiting means the microphone is no longer wanted: it
        // must not open after all.
        if (!self || !self->wanted_)
            return;
        self->setProblem(Problem::none);
        self->begin();
    });
}

void VoiceGate::begin()
{
    if (running_)
        return;
    const AudioInput::Format format = audio_->format();
    if (!(format.sampleRate > 0) || format.channels <= 0) {
        setProblem(Problem::noMicrophone);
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
    // The input calls back through the audio object, which the gate owns: the
    // handler cannot outlive the gate.
    audio_->setStatusHandler([this](AudioInput::Status status) { onAudioStatus(status); });
    if (audio_->start()) {
        running_ = true;
        Q_EMIT runningChanged();
    } else {
        audio_->setStatusHandler({});
        audio_->removeTap();
        setProblem(Problem::failed);
    }
}

void VoiceGate::onAudioStatus(AudioInput::Status status)
{
    if (!running_)
        return;
    switch (status) {
    case AudioInput::Status::capturing:
        setProblem(Problem::none);
        break;
    case AudioInput::Status::noDevice:
        setProblem(Problem::noMicrophone);
        fallSilent();
        break;
    case AudioInput::Status::failed:
        setProblem(Problem::failed);
        fallSilent();
        break;
    }
}

// No buffers arrive while the microphone is lost, so nothing else would end
// the speaking the last buffer started: the text must hold.
void VoiceGate::fallSilent()
{
    lastLoud_ = -std::numeric_limits<double>::infinity();
    forgetRoom(); // the microphone that comes back may be another one
    if (speaking_) {
        speaking_ = false;
        Q_EMIT speakingChanged();
    }
    if (level_ != 0.0f) {
        level_ = 0.0f;
        Q_EMIT levelChanged();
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
    if (measuresNoiseFloor_)
        hear(level, now);
    // Above a measured floor a lone loud buffer is as likely a peak of the room's
    // own noise (another voice, a knock): speech stays loud for longer, so only
    // two in a row count. In a quiet room the first loud buffer counts.
    const bool loud = level > threshold_;
    if (loud && (threshold_ <= quietThreshold_ || previousLoud_))
        lastLoud_ = now;
    previousLoud_ = loud;
    const bool speaking = (now - lastLoud_) < holdSeconds;
    if (speaking != speaking_) {
        speaking_ = speaking;
        Q_EMIT speakingChanged();
    }
}

void VoiceGate::stop()
{
    wanted_ = false;
    if (!running_)
        return;
    audio_->stop();
    audio_->removeTap();
    audio_->setStatusHandler({});
    running_ = false;
    Q_EMIT runningChanged();
    forgetRoom();
    if (speaking_) {
        speaking_ = false;
        Q_EMIT speakingChanged();
    }
    if (level_ != 0.0f) {
        level_ = 0.0f;
        Q_EMIT levelChanged();
    }
}

void VoiceGate::setMeasuresNoiseFloor(bool on)
{
    measuresNoiseFloor_ = on;
    if (!on)
        forgetRoom();
}

float VoiceGate::quietThreshold(double sensitivity)
{
    if (!std::isfinite(sensitivity))
        sensitivity = middleSensitivity;
    const double steps = (std::clamp(sensitivity, 0.0, 2 * middleSensitivity) - middleSensitivity) /
                         middleSensitivity;
    constexpr double dbPerDecade = 20;
    return float(defaultThreshold * std::pow(10.0, -steps * sensitivityRangeDb / dbPerDecade));
}

void VoiceGate::setSensitivity(double sensitivity)
{
    quietThreshold_ = quietThreshold(sensitivity);
    const std::optional<float> floor = room_.level();
    setNoiseFloor(noiseFloor_, floor ? *floor : room_.quietestSoFar().value_or(0.0f));
}

void VoiceGate::hear(float level, double now)
{
    room_.add(level, now, speaking_);
    // Until a second has been heard the room's level is not known, but it is at
    // most the quietest buffer so far: a fan running as the microphone opens is
    // its own quietest buffer, so it never counts as the reader. A reader already
    // speaking is heard from the first pause between two words.
    const std::optional<float> floor = room_.level();
    setNoiseFloor(floor.value_or(0.0f), floor ? *floor : room_.quietestSoFar().value_or(0.0f));
}

void VoiceGate::forgetRoom()
{
    room_.reset();
    setNoiseFloor(0.0f, 0.0f);
}

void VoiceGate::setNoiseFloor(float floor, float atMost)
{
    if (noiseFloor_ != floor) {
        noiseFloor_ = floor;
        Q_EMIT noiseFloorChanged();
    }
    const float threshold = std::max(quietThreshold_, atMost * aboveNoiseFloor);
    if (threshold_ != threshold) {
        threshold_ = threshold;
        Q_EMIT thresholdChanged();
    }
}
