#pragma once

#include <QString>

#include <optional>
#include <vector>

// A WAV file's 16-bit PCM audio, mixed to mono floats.
struct WavFile {
    std::vector<float> samples;
    double rate = 0;

    [[nodiscard]] double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
    [[nodiscard]] static std::optional<WavFile> read(const QString &path);
};
