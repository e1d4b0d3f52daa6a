#pragma once

#include <QString>

#include <vector>

// Rooms a reading is heard in: steady pink noise (a fan, a laptop's own hum),
// babble (other people talking, without words one could follow) at a given
// signal-to-noise ratio, and reverberation. Noise and reverberation are made by
// sox, so the audio is what a real room's microphone would roughly deliver.
// A hall is a long reverberant tail with a weak last word (a speaker turning
// away from the microphone); a television is another voice talking under the
// whole reading.
struct Condition {
    enum class Kind { Clean, Pink, Babble, Reverb, Hall, Television };
    Kind kind = Kind::Clean;
    double snrDb = 0;
    // Which stretch of the noise is heard: each draw is the same kind of room
    // with other noise, so that a change is judged on more than one chance
    // meeting of voice and noise. Rooms without noise are the same in every draw.
    int draw = 0;

    [[nodiscard]] bool noisy() const
    {
        return kind == Kind::Pink || kind == Kind::Babble || kind == Kind::Television;
    }

    [[nodiscard]] QString name() const;
    // The reading's audio (mono, `rate`) as heard in this room; empty when sox fails.
    // `lastWord` is the span (seconds) of the reading's last word, which a hall weakens.
    [[nodiscard]] std::vector<float> apply(const std::vector<float> &speech, double rate,
                                           std::pair<double, double> lastWord = {-1, -1}) const;

    // Every room the benchmark measures, clean first.
    [[nodiscard]] static std::vector<Condition> all();
};

// The level of speech in `audio`, over its 10 ms frames louder than silence (RMS).
[[nodiscard]] double activeLevel(const std::vector<float> &audio, double rate);
