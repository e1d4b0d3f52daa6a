#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

// An acoustic model that turns 16 kHz audio into frames of token
// log-probabilities.
class FrameModel {
public:
    virtual ~FrameModel() = default;
    [[nodiscard]] virtual int tokenCount() const = 0;
    // Audio samples per output frame (320, 20 ms, for the usual CTC models).
    [[nodiscard]] virtual int samplesPerFrame() const = 0;
    // The frames of `samples`, tokenCount() values each, appended to `out`;
    // false when the model failed.
    virtual bool run(std::span<const float> samples, std::vector<float> &out) = 0;
};

// Feeds a model that sees whole windows (not a streaming one) with a live
// stream: each chunk is decoded together with some audio before it, for
// context, and a little after it, without which a chunk's last frames are
// unreliable; only the chunk's own frames are handed on. Each window is
// normalised to zero mean and unit variance, as such models were trained.
class CtcStream {
public:
    struct Shape {
        double chunkSeconds = 0.32;
        double leftSeconds = 1.0;
        double rightSeconds = 0.16;
    };
    // No part of a window is longer than this.
    static constexpr double longestSeconds = 10;
    using FrameHandler = std::function<void(std::span<const float> logProbs)>;

    CtcStream(FrameModel &model, Shape shape, FrameHandler handler);

    // 16 kHz samples, any amount; decodes every chunk that is complete.
    bool append(std::span<const float> samples);
    // The audio has ended: decodes what is left, with silence after it.
    bool flush();
    // Forgets the audio so far.
    void clear();
    [[nodiscard]] double secondsDecoded() const;

private:
    bool decode(std::size_t chunkEnd);

    FrameModel &model_;
    std::size_t chunk_, left_, right_;
    FrameHandler handler_;
    std::vector<float> audio_;   // from the earliest sample still needed for context
    std::size_t next_ = 0;       // first sample in audio_ not yet decoded
    std::size_t frameCount_ = 0; // frames handed on
    std::vector<float> window_, frames_;
};
