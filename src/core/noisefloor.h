#pragma once

#include <array>
#include <optional>

// The level of the room's background, from the quietest moments of the last
// seconds. While the reader is silent it is the quietest buffer of the last
// three seconds: a quieter room shows at once, a louder one (a fan switched on)
// once it has been heard for three seconds. While the reader speaks the floor
// only falls, so a sentence with no gap quiet enough between its words does not
// teach it the level of speech; it rises then only when nothing as quiet has been
// heard for ten seconds, which no reader's pauses allow but steady noise that
// holds the gate open does.
class NoiseFloor {
public:
    static constexpr double blockSeconds = 0.5;
    static constexpr int recentBlocks = 6; // 3 s
    static constexpr int longBlocks = 20;  // 10 s
    // Nothing is known before a second has been heard.
    static constexpr int blocksBeforeKnown = 2;
    // Below the quietest sound a 16-bit microphone can deliver: exact silence
    // comes from a stream that has not started yet or a hole in it, never from
    // a room, and would pin the floor at nothing.
    static constexpr float digitalSilence = 1e-5f;

    // One buffer's level; `speaking` is what the gate said before it.
    void add(float level, double now, bool speaking);
    // Forgets everything heard, as when the microphone closes.
    void reset();
    [[nodiscard]] std::optional<float> level() const { return floor_; }
    // The quietest buffer heard so far, from the first one on: what the room is at
    // most while level() is not known yet.
    [[nodiscard]] std::optional<float> quietestSoFar() const;

private:
    [[nodiscard]] float quietest(int blocks) const;

    std::array<float, longBlocks> minima_{}; // finished blocks, oldest overwritten
    int finished_ = 0;
    int next_ = 0;
    bool open_ = false; // a block is being measured
    double blockStart_ = 0;
    float blockMinimum_ = 0;
    std::optional<float> floor_;
};

// The room's floor as heard once the reader has been silent for a while. In a
// reverberant hall the reader's own tail fills every short pause, and the floor
// of the last seconds climbs to the level of the quieter words; that tail is the
// reader's sound, not the room's. So while the reader speaks, and until the tail
// has died away, the floor may fall but not rise; in a longer silence it follows
// the room again, louder or quieter. Steady noise (babble, a fan) shows in the
// silences as much as anywhere, so it is still measured.
class SettledFloor {
public:
    // A hall's tail has fallen some 20 dB this long after the voice stops.
    static constexpr double settleSeconds = 1.0;
    // Voice heard this long without a break is the room (babble), not a reader.
    static constexpr double endlessSeconds = NoiseFloor::longBlocks * NoiseFloor::blockSeconds;

    // One buffer's level; `speaking` is whether the reader was speaking.
    void add(float level, double now, bool speaking);
    void reset();
    [[nodiscard]] std::optional<float> level() const { return held_; }

private:
    NoiseFloor room_;
    std::optional<double> lastVoice_;
    std::optional<double> speakingSince_;
    std::optional<float> held_;
};
