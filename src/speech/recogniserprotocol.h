#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/speechrecognizer.h"

// The messages between the application and its recogniser process, over a pair
// of pipes. Each frame is a 4-byte little-endian length, a 1-byte kind and the
// payload; the length counts the kind and the payload. Nothing larger than the
// reader's limit is accepted, so a confused or hostile peer cannot make the
// other side buffer without bound.
namespace RecogniserProtocol {

enum class Kind : std::uint8_t {
    // Application → recogniser
    Script = 1,   // UTF-8 text of the script to learn
    NewTask = 2,  // u64 task id
    Audio = 3,    // u64 task id, f64 sample rate, mono f32 samples
    Expect = 4,   // u64 task id, i64 delivered, words
    EndAudio = 5, // u64 task id
    Cancel = 6,   // u64 task id
    Sync = 7,     // u64 sequence: answer once every frame before it is decoded
    Voice = 8,    // f32 cepstral mean of the reader's voice, as an earlier recogniser learnt it
    // Recogniser → application
    Result = 64,      // u64 task id, u8 flags (final, error, has words, reading ended), words,
                      // and then, when there are any, f32 ages of the words (seconds before the
                      // end of the audio decoded)
    Sounds = 65,      // word, phones (space separated) pairs of the learnt script's dictionary
    Alive = 66,       // the decoder is making progress
    Synced = 67,      // u64 sequence, f64 audio seconds, f64 decoding seconds, i64 utterances
    Failed = 68,      // the acoustic model did not load
    VoiceLearnt = 69, // f32 cepstral mean of the reader's voice after an utterance
};

// Biggest frames either side sends: a long script, or its dictionary.
inline constexpr qsizetype maxFrameBytes = 8 * 1024 * 1024;
// Audio is sent in pieces no longer than this many samples.
inline constexpr int maxAudioSamples = 8192;
// Words in one result or expectation.
inline constexpr int maxWords = 4096;
// Values in a voice's cepstral mean (the model's 13, with room to spare).
inline constexpr int maxVoiceValues = 64;
// Whether a voice read from the other side can be used: a few finite values.
[[nodiscard]] bool usableVoice(const std::vector<float> &mean);

struct Frame {
    Kind kind{};
    QByteArray payload;
};

// Builds one frame's payload field by field.
class Writer {
public:
    explicit Writer(Kind kind);
    Writer &u8(std::uint8_t v);
    Writer &u64(std::uint64_t v);
    Writer &i64(std::int64_t v);
    Writer &f64(double v);
    Writer &string(const QString &s);
    Writer &strings(const QStringList &list);
    Writer &floats(const float *samples, int count);
    // The whole frame, length first.
    [[nodiscard]] QByteArray frame() const;

private:
    void raw(const void *data, qsizetype size);
    QByteArray bytes_;
};

// Reads one payload field by field; any read past the end, or a count larger
// than the bytes left could hold, marks the payload bad.
class Reader {
public:
    explicit Reader(const QByteArray &payload)
        : data_(payload)
    {}
    std::uint8_t u8();
    std::uint64_t u64();
    std::int64_t i64();
    double f64();
    QString string();
    QStringList strings();
    std::vector<float> floats();
    // Nothing is left to read.
    [[nodiscard]] bool atEnd() const { return at_ >= data_.size(); }
    // Every field was there and nothing is left over.
    [[nodiscard]] bool ok() const { return ok_ && at_ == data_.size(); }

private:
    bool take(void *out, qsizetype size);
    const QByteArray &data_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

// ----- The messages: one encoder and one decoder each -----
// Every encoder gives the whole frame, length first. Every decoder takes a
// frame's payload and gives nothing unless it is a well-formed message of its
// kind within the limits above, so both sides check the same things.

struct Audio {
    std::uint64_t task = 0;
    double sampleRate = 0;
    std::vector<float> samples;
};
struct Expect {
    std::uint64_t task = 0;
    std::int64_t delivered = 0;
    QStringList words;
};
struct Result {
    std::uint64_t task = 0;
    bool error = false;
    std::optional<RecognitionResult> result; // nothing: the task ended without words
};
struct Synced {
    std::uint64_t sequence = 0;
    double audioSeconds = 0;
    double decodingSeconds = 0;
    std::int64_t utterances = 0;
};

// Application → recogniser
[[nodiscard]] QByteArray encodeScript(const QString &text);
[[nodiscard]] std::optional<QString> decodeScript(const QByteArray &payload);
[[nodiscard]] QByteArray encodeNewTask(std::uint64_t task);
[[nodiscard]] std::optional<std::uint64_t> decodeNewTask(const QByteArray &payload);
// At most maxAudioSamples samples; send longer audio in pieces.
[[nodiscard]] QByteArray encodeAudio(std::uint64_t task, double sampleRate, const float *samples,
                                     int count);
[[nodiscard]] std::optional<Audio> decodeAudio(const QByteArray &payload);
// Words beyond maxWords are left out.
[[nodiscard]] QByteArray encodeExpect(std::uint64_t task, std::int64_t delivered,
                                      const QStringList &words);
[[nodiscard]] std::optional<Expect> decodeExpect(const QByteArray &payload);
[[nodiscard]] QByteArray encodeEndAudio(std::uint64_t task);
[[nodiscard]] std::optional<std::uint64_t> decodeEndAudio(const QByteArray &payload);
[[nodiscard]] QByteArray encodeCancel(std::uint64_t task);
[[nodiscard]] std::optional<std::uint64_t> decodeCancel(const QByteArray &payload);
[[nodiscard]] QByteArray encodeSync(std::uint64_t sequence);
[[nodiscard]] std::optional<std::uint64_t> decodeSync(const QByteArray &payload);
[[nodiscard]] QByteArray encodeVoice(const std::vector<float> &mean);
[[nodiscard]] std::optional<std::vector<float>> decodeVoice(const QByteArray &payload);

// Recogniser → application
// Ages that do not go with the words are dropped on decoding.
[[nodiscard]] QByteArray encodeResult(std::uint64_t task,
                                      const std::optional<RecognitionResult> &result, bool error);
[[nodiscard]] std::optional<Result> decodeResult(const QByteArray &payload);
// Each word's phones, space separated on the wire.
[[nodiscard]] QByteArray encodeSounds(const QMap<QString, QString> &dictionary);
[[nodiscard]] std::optional<QHash<QString, QStringList>> decodeSounds(const QByteArray &payload);
// Alive and Failed carry nothing.
[[nodiscard]] QByteArray encodeAlive();
[[nodiscard]] QByteArray encodeFailed();
[[nodiscard]] QByteArray encodeSynced(const Synced &stats);
[[nodiscard]] std::optional<Synced> decodeSynced(const QByteArray &payload);
[[nodiscard]] QByteArray encodeVoiceLearnt(const std::vector<float> &mean);
[[nodiscard]] std::optional<std::vector<float>> decodeVoiceLearnt(const QByteArray &payload);

// Cuts a byte stream that arrives in arbitrary pieces into frames.
class FrameBuffer {
public:
    explicit FrameBuffer(qsizetype limit = maxFrameBytes)
        : limit_(limit)
    {}
    void append(const QByteArray &bytes);
    // The next complete frame, if one has arrived.
    std::optional<Frame> next();
    // A frame announced itself larger than the limit (or empty): the stream
    // cannot be trusted any further.
    [[nodiscard]] bool broken() const { return broken_; }

private:
    QByteArray pending_;
    qsizetype limit_;
    bool broken_ = false;
};

} // namespace RecogniserProtocol
