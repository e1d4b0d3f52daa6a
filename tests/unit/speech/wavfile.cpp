/*
 * Loads a WAV file by walking its chunks: the format chunk sets channels, rate and sample width,
 * and the first 16-bit data chunk after it is mixed down and returned.
 */
#include "wavfile.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace {
template <typename T> T little(const char *p)
{
    // Copying avoids a misaligned read, since chunk fields can start at any address.
    T v{};
    std::memcpy(&v, p, sizeof v);
    return v;
}
constexpr float fullScale = 32768.0F;
} // namespace

std::optional<WavFile> WavFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return std::nullopt;
    int channels = 0;
    int bits = 0;
    WavFile wav;
    qsizetype at = 12;
    while (at + 8 <= data.size()) {
        const QByteArray id = data.mid(at, 4);
        const auto size = qsizetype(little<std::uint32_t>(data.constData() + at + 4));
        const char *body = data.constData() + at + 8;
        // A chunk may claim more bytes than the file holds; only those present are read.
        const qsizetype available = std::min(size, data.size() - at - 8);
        if (id == "fmt " && available >= 16) {
            channels = little<std::uint16_t>(body + 2);
            wav.rate = little<std::uint32_t>(body + 4);
            bits = little<std::uint16_t>(body + 14);
        } else if (id == "data" && channels > 0 && bits == 16) {
            // An incomplete last frame is dropped: 10 bytes of stereo give 10 / 4 = 2 frames.
            const qsizetype frames = available / (2 * channels);
            wav.samples.resize(std::size_t(frames));
            for (qsizetype f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += float(little<std::int16_t>(body + 2 * (f * channels + c))) / fullScale;
                wav.samples[std::size_t(f)] = sum / float(channels);
            }
            return wav;
        }
        // Chunks are padded to an even length, so a 5-byte body moves on by 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}
