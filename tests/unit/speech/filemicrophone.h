#pragma once

#include <vector>

#include "core/audioinput.h"

// A microphone that plays what it is given: every permission granted, and
// `play()` hands the samples to the tap in buffers of 1024 frames, as a
// capture device would, only without waiting for the time to pass.
class FileMicrophone : public AudioInput {
public:
    explicit FileMicrophone(double rate)
        : rate_(rate)
    {}

    void whenReady(std::function<void()> ready) override;
    Format format() override { return {rate_, 1}; }
    void installTap(Tap tap) override { tap_ = std::move(tap); }
    void removeTap() override { tap_ = nullptr; }
    bool start() override { return started_ = true; }
    void stop() override { started_ = false; }

    // Plays `samples` (mono at the microphone's rate); `afterBuffer` runs after each buffer.
    void play(const std::vector<float> &samples, const std::function<void()> &afterBuffer = {});
    void playSilence(double seconds, const std::function<void()> &afterBuffer = {});
    [[nodiscard]] double rate() const { return rate_; }

private:
    double rate_;
    Tap tap_;
    bool started_ = false;
};
