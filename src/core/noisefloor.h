#pragma once

#include <array>
#include <optional>

// The level of the room's background, from the quietest moment of the last few
// seconds. Speech always leaves short gaps between words where the microphone
// hears the room alone, so the minimum over a window of a few seconds is the
// background even while someone talks, and a pause between sentences cannot
// teach it the level of the speech around it. A quieter room shows at once; a
// louder one once it has been heard for a whole window.
class NoiseFloor {
public:
    static constexpr double blockSeconds = 0.5;
    static constexpr int windowBlocks = 6; // 3 s
    // Nothing is known before a second has been heard: the very first buffers
    // may well be the reader's voice.
    static constexpr int blocksBeforeKnown = 2;

    void add(float level, double now);
    // Forgets everything heard, as when the microphone closes.
    void reset();
    [[nodiscard]] std::optional<float> level() const;

private:
    void closeBlock(double now, float level);

    std::array<float, windowBlocks> minima_{}; // finished blocks, oldest overwritten
    int finished_ = 0;
    int next_ = 0;
    bool open_ = false; // a block is being measured
    double blockStart_ = 0;
    float blockMinimum_ = 0;
};
