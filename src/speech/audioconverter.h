#pragma once

#include <cstdint>
#include <vector>

#include "core/audioinput.h"

// Turns captured buffers (planar float channels at any rate) into the 16 kHz mono
// 16-bit samples the recogniser's acoustic model was trained on. Keeps the tail
// of the previous buffer, so one converter serves one continuous stream.
class AudioConverter {
public:
    static constexpr int outputRate = 16000;

    // The average of the buffer's channels.
    static void downmix(const AudioInput::Buffer &buffer, std::vector<float> &mono);

    // Appends the converted samples of `frames` mono samples at `rate` to `out`.
    void convert(const float *mono, int frames, double rate, std::vector<std::int16_t> &out);

private:
    void prepare(double rate);

    static constexpr int phases = 256; // sub-sample positions of the tabulated filter
    double rate_ = 0;
    double step_ = 1;            // input samples per output sample
    int halfTaps_ = 0;           // filter reach on either side, in input samples
    std::vector<float> kernel_;  // phases + 1 rows of 2 * halfTaps_ taps
    std::vector<float> pending_; // input not yet fully used
    double position_ = 0;        // next output sample, in input samples from pending_[0]
};
