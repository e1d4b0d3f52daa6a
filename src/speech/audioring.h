#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Audio handed from the audio thread to the main thread without allocating on
// the audio thread: samples and the pieces they came in live in rings sized
// once. When the main thread falls behind, the oldest whole pieces give way.
// Not thread-safe by itself: the caller holds a lock around each call.
class AudioRing {
public:
    struct Piece {
        std::uint64_t task = 0;
        double sampleRate = 0;
        const float *first = nullptr; // the samples, in up to two runs
        std::size_t firstCount = 0;
        const float *second = nullptr;
        std::size_t secondCount = 0;
    };

    AudioRing(std::size_t sampleCapacity, std::size_t pieceCapacity);

    // Adds one piece; false when it is larger than the whole ring.
    bool push(std::uint64_t task, double sampleRate, const float *samples, std::size_t count);
    // Hands every piece, oldest first, to `take`, and empties the ring.
    void drain(const std::function<void(const Piece &)> &take);
    void clear();
    [[nodiscard]] std::size_t samples() const { return sampleCount_; }
    [[nodiscard]] std::size_t pieces() const { return pieceCount_; }

private:
    struct Entry {
        std::uint64_t task = 0;
        double sampleRate = 0;
        std::size_t count = 0;
    };
    void dropOldest();

    std::vector<float> samples_;
    std::size_t sampleStart_ = 0;
    std::size_t sampleCount_ = 0;
    std::vector<Entry> entries_;
    std::size_t entryStart_ = 0;
    std::size_t pieceCount_ = 0;
};
