/*
 * Cuts a live stream into chunks and runs the model on each one with its surrounding audio,
 * passing on just the chunk's own frames. append() and flush() decide when a chunk is ready, and
 * decode() does the work and trims audio_. After a flush() padding remains in audio_, so call
 * clear() before feeding new audio.
 */
#include "speech/ctcstream.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double sampleRate = 16000;
} // namespace

CtcStream::CtcStream(FrameModel &model, Shape shape, FrameHandler handler)
    : model_(model)
    , handler_(std::move(handler))
{
    // Rounds a duration to whole frames, counted in samples, so that chunk borders fall on frame
    // borders: at 320 samples per frame, 0.32 s is 16 frames or 5120 samples.
    const auto frames = [&](double seconds) {
        const double perFrame = model_.samplesPerFrame();
        return std::size_t(std::max(0.0, std::round(seconds * sampleRate / perFrame))) *
               std::size_t(model_.samplesPerFrame());
    };
    // At least one frame, or the loop in append() would never advance.
    chunk_ =
        std::max<std::size_t>(frames(shape.chunkSeconds), std::size_t(model_.samplesPerFrame()));
    left_ = frames(shape.leftSeconds);
    right_ = frames(shape.rightSeconds);
}

bool CtcStream::append(std::span<const float> samples)
{
    audio_.insert(audio_.end(), samples.begin(), samples.end());
    while (audio_.size() >= next_ + chunk_ + right_)
        if (!decode(next_ + chunk_))
            return false;
    return true;
}

bool CtcStream::flush()
{
    // What is left may be longer than a chunk (its right context had not come):
    // decode it chunk by chunk with silence after it.
    const std::size_t perFrame = std::size_t(model_.samplesPerFrame());
    const std::size_t heard = audio_.size();
    std::size_t left = heard - next_;
    while (left > 0) {
        // Rounds the rest up to whole frames: 1000 samples become 1280 at 320 per frame, the last
        // 280 being silence.
        const std::size_t take = std::min(chunk_, (left + perFrame - 1) / perFrame * perFrame);
        const std::size_t chunkEnd = next_ + take;
        if (audio_.size() < chunkEnd + right_)
            audio_.resize(chunkEnd + right_, 0.0f);
        if (!decode(chunkEnd))
            return false;
        // Counted apart from audio_, whose size changes with the padding here and the trimming in
        // decode().
        left = left > take ? left - take : 0;
    }
    return true;
}

// frameCount_ stays, so secondsDecoded() goes on counting across clears.
void CtcStream::clear()
{
    audio_.clear();
    next_ = 0;
}

double CtcStream::secondsDecoded() const
{
    return double(frameCount_) * model_.samplesPerFrame() / sampleRate;
}

bool CtcStream::decode(std::size_t chunkEnd)
{
    // Near the start there is less left context than asked for.
    const std::size_t from = next_ > left_ ? next_ - left_ : 0;
    const std::size_t to = std::min(audio_.size(), chunkEnd + right_);
    window_.assign(audio_.begin() + std::ptrdiff_t(from), audio_.begin() + std::ptrdiff_t(to));
    double sum = 0, squares = 0;
    for (float s : window_) {
        sum += s;
        squares += double(s) * s;
    }
    const double mean = sum / double(window_.size());
    const double deviation =
        std::sqrt(std::max(0.0, squares / double(window_.size()) - mean * mean));
    // The small term avoids dividing by zero on pure digital silence.
    const double scale = 1.0 / (deviation + 1e-5);
    for (float &s : window_)
        s = float((s - mean) * scale);

    frames_.clear();
    // On failure next_ has not moved, so the next call tries the same chunk again.
    if (!model_.run(window_, frames_))
        return false;
    const std::size_t tokens = std::size_t(model_.tokenCount());
    const std::size_t perFrame = std::size_t(model_.samplesPerFrame());
    // Skips the left context's frames: with 16000 samples before the chunk and 320 per frame, a
    // 5120-sample chunk owns frames 50 to 65.
    const std::size_t first = (next_ - from) / perFrame;
    const std::size_t count = (chunkEnd - next_) / perFrame;
    for (std::size_t f = first; f < first + count && (f + 1) * tokens <= frames_.size(); ++f) {
        handler_(std::span<const float>(frames_.data() + f * tokens, tokens));
        ++frameCount_;
    }
    next_ = chunkEnd;
    // Keep only what the next window's context needs.
    if (next_ > left_) {
        // Both shift by the same amount, so next_ settles at left_.
        const std::size_t drop = next_ - left_;
        audio_.erase(audio_.begin(), audio_.begin() + std::ptrdiff_t(drop));
        next_ -= drop;
    }
    return true;
}
