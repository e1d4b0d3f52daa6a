#pragma once

#include <QtGlobal>

#include <array>
#include <vector>

#include "core/audioinput.h"

// Turns the interleaved bytes a capture device delivers, in whatever pieces
// they come, into planar float buffers of exactly `frames` frames. All memory
// is allocated up front: pushing allocates nothing, so it is fit for the
// capture thread.
class BufferAssembler {
public:
    // How one sample is stored, in the machine's byte order.
    enum class SampleFormat { Unknown, UInt8, Int16, Int32, Float };

    BufferAssembler(SampleFormat format, int channels, double sampleRate,
                    int frames = AudioInput::bufferFrames);

    // Calls `tap` once for each buffer completed by these bytes; the rest,
    // partial frames included, waits for the next push. Sample formats other
    // than unsigned 8-bit, signed 16- and 32-bit and float are dropped.
    void push(const char *data, qsizetype bytes, const AudioInput::Tap &tap);
    // Forgets a partly filled buffer.
    void reset();

    [[nodiscard]] int bytesPerFrame() const { return bytesPerFrame_; }

private:
    [[nodiscard]] float sample(const char *p) const;

    SampleFormat format_;
    int channels_;
    int bytesPerSample_;
    int bytesPerFrame_;
    double sampleRate_;
    int frames_;
    std::vector<float> samples_;        // channels_ planes of frames_ samples
    std::vector<const float *> planes_; // the start of each plane
    int filled_ = 0;                    // frames in the current buffer
    static constexpr int maxFrameBytes = 64;
    std::array<char, maxFrameBytes> partial_{}; // an incomplete frame from the last push
    int partialBytes_ = 0;
};
