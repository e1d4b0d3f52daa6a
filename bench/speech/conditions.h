#pragma once

#include <QString>

#include <vector>

// Rooms a reading is heard in: steady pink noise (a fan, a laptop's own hum),
// babble (other people talking, without words one could follow) at a given
// signal-to-noise ratio, and reverberation. Noise and reverberation are made by
// sox, so the audio is what a real room's microphone would roughly deliver.
struct Condition {
    enum class Kind { Clean, Pink, Babble, Reverb };
    Kind kind = Kind::Clean;
    double snrDb = 0;

    [[nodiscard]] QString name() const;
    // The reading's audio (mono, `rate`) as heard in this room; empty when sox fails.
    [[nodiscard]] std::vector<float> apply(const std::vector<float> &speech, double rate) const;

    // Every room the benchmark measures, clean first.
    [[nodiscard]] static std::vector<Condition> all();
};

// The level of speech in `audio`, over its 10 ms frames louder than silence (RMS).
[[nodiscard]] double activeLevel(const std::vector<float> &audio, double rate);
