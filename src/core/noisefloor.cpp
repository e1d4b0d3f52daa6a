#include "noisefloor.h"

#include <algorithm>

void NoiseFloor::reset()
{
    finished_ = 0;
    next_ = 0;
    open_ = false;
}

void NoiseFloor::closeBlock(double now, float level)
{
    minima_[std::size_t(next_)] = blockMinimum_;
    next_ = (next_ + 1) % windowBlocks;
    finished_ = std::min(finished_ + 1, windowBlocks);
    blockStart_ = now;
    blockMinimum_ = level;
}

void NoiseFloor::add(float level, double now)
{
    // A gap in the buffers as long as the window (a stalled input, a clock
    // jump) leaves nothing that still describes the room.
    if (open_ && (now < blockStart_ || now - blockStart_ >= blockSeconds * windowBlocks))
        reset();
    if (!open_) {
        open_ = true;
        blockStart_ = now;
        blockMinimum_ = level;
        return;
    }
    if (now - blockStart_ >= blockSeconds)
        closeBlock(now, level);
    else
        blockMinimum_ = std::min(blockMinimum_, level);
}

std::optional<float> NoiseFloor::level() const
{
    if (finished_ < blocksBeforeKnown)
        return std::nullopt;
    float lowest = blockMinimum_;
    for (int i = 0; i < finished_; ++i)
        lowest = std::min(lowest, minima_[std::size_t(i)]);
    return lowest;
}
