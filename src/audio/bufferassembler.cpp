/*
 * Turns raw interleaved device bytes, arriving in chunks of any size, into float buffers of a
 * fixed frame count with one plane per channel. push() completes a frame split across calls,
 * converts whole frames and keeps the leftover bytes for the next call; each full buffer goes to
 * the tap.
 */
#include "audio/bufferassembler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr float uint8Offset = 128.0f;
constexpr float uint8Scale = 1.0f / 128.0f;
constexpr float int16Scale = 1.0f / 32768.0f;
constexpr float int32Scale = 1.0f / 2147483648.0f;

// An unknown format gives 0, which makes the frame size 0 and push() ignore all input.
int sampleBytes(BufferAssembler::SampleFormat format)
{
    using SampleFormat = BufferAssembler::SampleFormat;
    switch (format) {
    case SampleFormat::UInt8:
        return 1;
    case SampleFormat::Int16:
        return 2;
    case SampleFormat::Int32:
    case SampleFormat::Float:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// Members are initialised in declaration order, so the sample size, channel and frame counts must
// be declared before the members computed from them.
BufferAssembler::BufferAssembler(SampleFormat format, int channels, double sampleRate, int frames)
    : format_(format)
    , channels_(std::max(channels, 0))
    , bytesPerSample_(sampleBytes(format))
    , bytesPerFrame_(bytesPerSample_ * channels_)
    , sampleRate_(sampleRate)
    , frames_(std::max(frames, 1))
    , samples_(size_t(channels_) * size_t(frames_))
    , planes_(size_t(channels_))
{
    if (bytesPerFrame_ > maxFrameBytes)
        bytesPerFrame_ = 0; // more channels than any microphone: treat as unusable
    // Planes lie one after another in samples_: with 480 frames, channel 1 starts at index 480.
    // The pointers hold only while samples_ is not reallocated.
    for (int c = 0; c < channels_; ++c)
        planes_[size_t(c)] = samples_.data() + size_t(c) * size_t(frames_);
}

// Drops the half-filled buffer and any split frame, so old audio is not joined to what comes next;
// old samples are simply overwritten.
void BufferAssembler::reset()
{
    filled_ = 0;
    partialBytes_ = 0;
}

float BufferAssembler::sample(const char *p) const
{
    // memcpy: the device's bytes carry no alignment promise.
    switch (format_) {
    case SampleFormat::UInt8:
        // Unsigned samples are centred on 128: 0 becomes -1.0, 128 becomes 0.0 and 255 about
        // 0.992.
        return (float(uint8_t(*p)) - uint8Offset) * uint8Scale;
    case SampleFormat::Int16: {
        int16_t v;
        std::memcpy(&v, p, sizeof v);
        return float(v) * int16Scale;
    }
    case SampleFormat::Int32: {
        int32_t v;
        std::memcpy(&v, p, sizeof v);
        return float(v) * int32Scale;
    }
    case SampleFormat::Float: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    default:
        return 0.0f;
    }
}

void BufferAssembler::push(const char *data, qsizetype bytes, const AudioInput::Tap &tap)
{
    if (bytesPerFrame_ == 0 || !data)
        return;
    float *const samples = samples_.data();
    auto takeFrame = [&](const char *frame) {
        for (int c = 0; c < channels_; ++c)
            samples[size_t(c) * size_t(frames_) + size_t(filled_)] =
                sample(frame + c * bytesPerSample_);
        // The tap gets pointers into samples_, which the next frames overwrite, so it must use or
        // copy the data before returning.
        if (++filled_ == frames_) {
            filled_ = 0;
            if (tap)
                tap(AudioInput::Buffer{planes_.data(), channels_, frames_, sampleRate_});
        }
    };

    if (partialBytes_ > 0) {
        // With 4-byte frames, a 6-byte push handles one frame and keeps 2 bytes; the next push
        // first takes 2 to complete it.
        const auto n = int(std::min<qsizetype>(bytesPerFrame_ - partialBytes_, bytes));
        std::memcpy(partial_.data() + partialBytes_, data, size_t(n));
        partialBytes_ += n;
        data += n;
        bytes -= n;
        if (partialBytes_ < bytesPerFrame_)
            return;
        partialBytes_ = 0;
        takeFrame(partial_.data());
    }
    for (; bytes >= bytesPerFrame_; data += bytesPerFrame_, bytes -= bytesPerFrame_)
        takeFrame(data);
    // Less than one frame is left here, and partial_ is free again, as any earlier split frame was
    // completed above.
    if (bytes > 0) {
        std::memcpy(partial_.data(), data, size_t(bytes));
        partialBytes_ = int(bytes);
    }
}
