#include "core/noisefloor.h"

#include <algorithm>

void NoiseFloor::reset()
{
    finished_ = 0;
    next_ = 0;
    open_ = false;
    floor_.reset();
}

float NoiseFloor::quietest(int blocks) const
{
    float lowest = blockMinimum_;
    for (int i = 1; i <= std::min(blocks, finished_); ++i)
        lowest = std::min(lowest, minima_[std::size_t((next_ - i + longBlocks) % longBlocks)]);
    return lowest;
}

std::optional<float> NoiseFloor::quietestSoFar() const
{
    if (!open_)
        return std::nullopt;
    return quietest(longBlocks);
}

void NoiseFloor::add(float level, double now, bool speaking)
{
    if (level < digitalSilence)
        return;
    // A gap in the buffers as long as the short window (a stalled input, a
    // clock jump) leaves nothing that still describes the room.
    if (open_ && (now < blockStart_ || now - blockStart_ >= blockSeconds * recentBlocks))
        reset();
    if (!open_) {
        open_ = true;
        blockStart_ = now;
        blockMinimum_ = level;
    } else if (now - blockStart_ >= blockSeconds) {
        minima_[std::size_t(next_)] = blockMinimum_;
        next_ = (next_ + 1) % longBlocks;
        finished_ = std::min(finished_ + 1, longBlocks);
        blockStart_ = now;
        blockMinimum_ = level;
    } else {
        blockMinimum_ = std::min(blockMinimum_, level);
    }
    if (finished_ < blocksBeforeKnown)
        return;
    const float recent = quietest(recentBlocks);
    if (!floor_ || !speaking)
        floor_ = floor_ ? recent : quietest(longBlocks);
    else
        floor_ = std::max(std::min(*floor_, recent), quietest(longBlocks));
}

void SettledFloor::reset()
{
    room_.reset();
    lastVoice_.reset();
    speakingSince_.reset();
    held_.reset();
}

void SettledFloor::add(float level, double now, bool speaking)
{
    room_.add(level, now, speaking);
    if (speaking) {
        lastVoice_ = now;
        if (!speakingSince_)
            speakingSince_ = now;
    } else {
        speakingSince_.reset();
    }
    const std::optional<float> room = room_.level();
    if (!room)
        return;
    // A quieter moment is always the room (or quieter); only a louder floor waits.
    // No reader speaks this long without a pause; babble does.
    const bool endless = speakingSince_ && now - *speakingSince_ >= endlessSeconds;
    const bool settled = !lastVoice_ || now - *lastVoice_ >= settleSeconds || endless;
    held_ = settled || !held_ ? *room : std::min(*held_, *room);
}
