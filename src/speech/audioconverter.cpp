#include "speech/audioconverter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {
// Keep the pass band a little below the output's Nyquist frequency, so the
// band edge does not alias.
constexpr double passBand = 0.92;
// Zero crossings of the sinc on either side of its centre.
constexpr double sincLobes = 8.0;
constexpr float sampleScale = 32767.0F;

std::int16_t toSample(float x)
{
    const float scaled = std::clamp(x * sampleScale, -32768.0F, sampleScale);
    return static_cast<std::int16_t>(std::lrint(scaled));
}
} // namespace

void AudioConverter::downmix(const AudioInput::Buffer &buffer, std::vector<float> &mono)
{
    mono.assign(std::max(buffer.frames, 0), 0.0F);
    if (!buffer.channelData || buffer.channels <= 0)
        return;
    const float scale = 1.0F / float(buffer.channels);
    for (int c = 0; c < buffer.channels; ++c) {
        const float *data = buffer.channelData[c];
        if (!data)
            continue;
        for (int i = 0; i < buffer.frames; ++i)
            mono[i] += data[i] * scale;
    }
}

void AudioConverter::prepare(double rate)
{
    rate_ = rate;
    step_ = rate / outputRate;
    pending_.clear();
    position_ = 0;
    kernel_.clear();
    if (rate == outputRate)
        return;
    // Windowed sinc low-pass at the smaller of the two Nyquist frequencies,
    // tabulated at `phases` fractional offsets.
    const double cutoff = 0.5 * passBand * std::min(1.0, 1.0 / step_); // cycles per input sample
    halfTaps_ = int(std::ceil(sincLobes / (2.0 * cutoff)));
    const int taps = 2 * halfTaps_;
    kernel_.resize(std::size_t(phases + 1) * taps);
    for (int p = 0; p <= phases; ++p) {
        const double frac = double(p) / phases;
        for (int k = 0; k < taps; ++k) {
            // Tap k weighs input sample floor(t) - halfTaps_ + 1 + k.
            const double x = double(k - halfTaps_ + 1) - frac;
            const double arg = 2.0 * cutoff * x;
            const double sinc =
                arg == 0.0 ? 1.0 : std::sin(std::numbers::pi * arg) / (std::numbers::pi * arg);
            const double w = 0.5 + 0.5 * std::cos(std::numbers::pi * x / halfTaps_); // Hann
            kernel_[std::size_t(p) * taps + k] =
                float(2.0 * cutoff * sinc * (std::abs(x) < halfTaps_ ? w : 0.0));
        }
    }
    // Start with silence before the first sample so the filter has history.
    pending_.assign(halfTaps_, 0.0F);
    position_ = halfTaps_;
}

void AudioConverter::convert(const float *mono, int frames, double rate,
                             std::vector<std::int16_t> &out)
{
    if (frames <= 0 || !(rate > 0))
        return;
    if (rate != rate_)
        prepare(rate);
    if (kernel_.empty()) {
        out.reserve(out.size() + frames);
        for (int i = 0; i < frames; ++i)
            out.push_back(toSample(mono[i]));
        return;
    }
    pending_.insert(pending_.end(), mono, mono + frames);
    const int taps = 2 * halfTaps_;
    const auto available = std::ptrdiff_t(pending_.size());
    while (true) {
        const auto base = std::ptrdiff_t(std::floor(position_));
        if (base + halfTaps_ >= available)
            break;
        const double frac = position_ - double(base);
        const int phase = int(std::lround(frac * phases));
        const float *k = kernel_.data() + std::size_t(phase) * taps;
        const float *x = pending_.data() + (base - halfTaps_ + 1);
        float acc = 0;
        for (int i = 0; i < taps; ++i)
            acc += k[i] * x[i];
        out.push_back(toSample(acc));
        position_ += step_;
    }
    // Drop input that no later output sample reaches.
    const std::ptrdiff_t keepFrom =
        std::max<std::ptrdiff_t>(0, std::ptrdiff_t(std::floor(position_)) - halfTaps_ + 1);
    pending_.erase(pending_.begin(), pending_.begin() + std::min(keepFrom, available));
    position_ -= double(std::min(keepFrom, available));
}
