/*
 * Queues audio pieces in two rings that advance together, one of samples and one of entries saying
 * how many samples belong to each piece. push() evicts from the old end to make room, and drain()
 * empties from the same end.
 */
#include "speech/audioring.h"

#include <algorithm>

// At least one slot each, so the modulo steps never divide by zero.
AudioRing::AudioRing(std::size_t sampleCapacity, std::size_t pieceCapacity)
    : samples_(std::max<std::size_t>(sampleCapacity, 1))
    , entries_(std::max<std::size_t>(pieceCapacity, 1))
{}

void AudioRing::dropOldest()
{
    const Entry &e = entries_[entryStart_];
    sampleStart_ = (sampleStart_ + e.count) % samples_.size();
    sampleCount_ -= e.count;
    entryStart_ = (entryStart_ + 1) % entries_.size();
    --pieceCount_;
}

bool AudioRing::push(std::uint64_t task, double sampleRate, const float *samples, std::size_t count)
{
    if (count > samples_.size())
        return false;
    // Ends with room, since count fits an empty ring. With 10 slots holding pieces of 4 and 4,
    // pushing 5 drops one piece.
    while (pieceCount_ > 0 &&
           (pieceCount_ == entries_.size() || sampleCount_ + count > samples_.size()))
        dropOldest();
    std::size_t at = (sampleStart_ + sampleCount_) % samples_.size();
    for (std::size_t i = 0; i < count; ++i) {
        samples_[at] = samples[i];
        at = at + 1 == samples_.size() ? 0 : at + 1;
    }
    sampleCount_ += count;
    entries_[(entryStart_ + pieceCount_) % entries_.size()] = {task, sampleRate, count};
    ++pieceCount_;
    return true;
}

void AudioRing::drain(const std::function<void(const Piece &)> &take)
{
    while (pieceCount_ > 0) {
        const Entry &e = entries_[entryStart_];
        Piece p{e.task, e.sampleRate, samples_.data() + sampleStart_, 0, nullptr, 0};
        // A piece may wrap: 5 samples from slot 8 of 10 split into 2 and 3.
        p.firstCount = std::min(e.count, samples_.size() - sampleStart_);
        if (p.firstCount < e.count) {
            p.second = samples_.data();
            p.secondCount = e.count - p.firstCount;
        }
        // The pointers lead into the ring, so `take` must copy what it keeps and must not push or
        // clear.
        take(p);
        dropOldest();
    }
}

void AudioRing::clear()
{
    sampleStart_ = 0;
    sampleCount_ = 0;
    entryStart_ = 0;
    pieceCount_ = 0;
}
