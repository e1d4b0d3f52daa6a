/*
 * Turns each message into a length-prefixed frame and back. An encoder chains the field calls of a
 * Writer and closes with frame(); on the receiving side FrameBuffer cuts the byte stream into
 * frames, and the matching decoder pulls the fields out of the payload with a Reader. No types or
 * field names travel, so an encoder and its decoder must handle the same fields in the same order
 * and width. Reading errors are sticky: a decoder reads everything first and checks ok() once,
 * before it trusts any value.
 */
#include "speech/recogniserprotocol.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace RecogniserProtocol {

namespace {
constexpr qsizetype lengthBytes = 4;

// The bits of a result's flags byte.
constexpr std::uint8_t finalFlag = 1;
constexpr std::uint8_t errorFlag = 2;
constexpr std::uint8_t hasWordsFlag = 4;
constexpr std::uint8_t readingEndedFlag = 8;

// Integers pass through here before their bytes are copied out, so the wire format does not depend
// on the host's byte order.
template <typename T> T littleEndian(T v)
{
    return qToLittleEndian(v);
}

// A payload holding only a u64: a task id or a sequence number.
std::optional<std::uint64_t> decodeNumber(const QByteArray &payload)
{
    // ok() also demands that nothing is left over, so the payload must be exactly 8 bytes long.
    Reader r(payload);
    const std::uint64_t v = r.u64();
    return r.ok() ? std::optional(v) : std::nullopt;
}

std::optional<std::vector<float>> decodeVoiceMean(const QByteArray &payload)
{
    Reader r(payload);
    std::vector<float> mean = r.floats();
    if (!r.ok() || !usableVoice(mean))
        return std::nullopt;
    return mean;
}
} // namespace

// A single NaN or infinity makes the whole voice unusable, as does an empty one. The decoders
// apply this test, while the encoders send whatever they are given.
bool usableVoice(const std::vector<float> &mean)
{
    return !mean.empty() && mean.size() <= std::size_t(maxVoiceValues) &&
           std::all_of(mean.cbegin(), mean.cend(), [](float v) { return std::isfinite(v); });
}

Writer::Writer(Kind kind)
{
    // The kind goes in first, so even a message without fields has a length of 1 and never the 0
    // that FrameBuffer rejects.
    bytes_.append(char(kind));
}

void Writer::raw(const void *data, qsizetype size)
{
    bytes_.append(static_cast<const char *>(data), size);
}

Writer &Writer::u8(std::uint8_t v)
{
    raw(&v, 1);
    return *this;
}

Writer &Writer::u64(std::uint64_t v)
{
    v = littleEndian(v);
    raw(&v, sizeof v);
    return *this;
}

Writer &Writer::i64(std::int64_t v)
{
    return u64(std::uint64_t(v));
}

Writer &Writer::f64(double v)
{
    // The bit pattern travels as an integer, so a double gets the same byte-order handling as u64
    // and arrives bit for bit.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return u64(bits);
}

Writer &Writer::string(const QString &s)
{
    // The length prefix counts UTF-8 bytes, not characters: "é" is sent as length 2 followed by
    // two bytes.
    const QByteArray utf8 = s.toUtf8();
    u64(std::uint64_t(utf8.size()));
    raw(utf8.constData(), utf8.size());
    return *this;
}

Writer &Writer::strings(const QStringList &list)
{
    u64(std::uint64_t(list.size()));
    for (const QString &s : list)
        string(s);
    return *this;
}

Writer &Writer::floats(const float *samples, int count)
{
    u64(std::uint64_t(count));
    for (int i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, samples + i, sizeof bits);
        bits = littleEndian(bits);
        raw(&bits, sizeof bits);
    }
    return *this;
}

QByteArray Writer::frame() const
{
    // The length covers the kind and the fields but not its own 4 bytes. A Sync frame has length 9
    // (1 + 8) and takes 13 bytes in all.
    const auto length = littleEndian(std::uint32_t(bytes_.size()));
    QByteArray out(reinterpret_cast<const char *>(&length), lengthBytes);
    out.append(bytes_);
    return out;
}

bool Reader::take(void *out, qsizetype size)
{
    // Once one read has failed, every later one fails too and leaves `out` untouched, so the
    // number readers return the zero they started with. Since at_ never passes the end, the
    // subtraction cannot go negative.
    if (!ok_ || size < 0 || data_.size() - at_ < size) {
        ok_ = false;
        return false;
    }
    std::memcpy(out, data_.constData() + at_, std::size_t(size));
    at_ += size;
    return true;
}

std::uint8_t Reader::u8()
{
    std::uint8_t v = 0;
    take(&v, 1);
    return v;
}

std::uint64_t Reader::u64()
{
    std::uint64_t v = 0;
    take(&v, sizeof v);
    return qFromLittleEndian(v);
}

std::int64_t Reader::i64()
{
    return std::int64_t(u64());
}

double Reader::f64()
{
    const std::uint64_t bits = u64();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QString Reader::string()
{
    const std::uint64_t size = u64();
    // The size is compared while still unsigned, before any cast: a huge value would otherwise
    // turn negative as a qsizetype and slip past the check.
    if (!ok_ || size > std::uint64_t(data_.size() - at_)) {
        ok_ = false;
        return {};
    }
    const QString s = QString::fromUtf8(data_.constData() + at_, qsizetype(size));
    at_ += qsizetype(size);
    return s;
}

QStringList Reader::strings()
{
    const std::uint64_t count = u64();
    // Every string takes at least its 8-byte length.
    if (!ok_ || count > std::uint64_t(data_.size() - at_) / 8) {
        // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 20
        // bytes left at most 2 strings are accepted, which also bounds the reserve below.
        ok_ = false;
        return {};
    }
    QStringList out;
    out.reserve(qsizetype(count));
    // A string that fails ends the loop, and the list returned may then be incomplete; only ok()
    // tells the caller.
    for (std::uint64_t i = 0; i < count && ok_; ++i)
        out.append(string());
    return out;
}

std::vector<float> Reader::floats()
{
    const std::uint64_t count = u64();
    // This check comes before the vector is allocated, so a false count cannot demand more memory
    // than the payload justifies. After it, the reads in the loop cannot run out of bytes.
    if (!ok_ || count > std::uint64_t(data_.size() - at_) / 4) {
        ok_ = false;
        return {};
    }
    std::vector<float> out(count);
    for (float &v : out) {
        std::uint32_t bits = 0;
        take(&bits, sizeof bits);
        bits = qFromLittleEndian(bits);
        std::memcpy(&v, &bits, sizeof v);
    }
    return out;
}

QByteArray encodeScript(const QString &text)
{
    return Writer(Kind::Script).string(text).frame();
}

std::optional<QString> decodeScript(const QByteArray &payload)
{
    // An empty script is a valid message: length 0 and no bytes still leaves the reader ok.
    Reader r(payload);
    QString text = r.string();
    return r.ok() ? std::optional(std::move(text)) : std::nullopt;
}

QByteArray encodeNewTask(std::uint64_t task)
{
    return Writer(Kind::NewTask).u64(task).frame();
}

std::optional<std::uint64_t> decodeNewTask(const QByteArray &payload)
{
    return decodeNumber(payload);
}

QByteArray encodeAudio(std::uint64_t task, double sampleRate, const float *samples, int count)
{
    return Writer(Kind::Audio).u64(task).f64(sampleRate).floats(samples, count).frame();
}

std::optional<Audio> decodeAudio(const QByteArray &payload)
{
    Reader r(payload);
    Audio a;
    a.task = r.u64();
    a.sampleRate = r.f64();
    a.samples = r.floats();
    // Written as !(rate > 0) so that NaN is refused along with zero and negative rates; `rate <=
    // 0` would let NaN through.
    if (!r.ok() || a.samples.empty() || !(a.sampleRate > 0) ||
        a.samples.size() > std::size_t(maxAudioSamples))
        return std::nullopt;
    return a;
}

QByteArray encodeExpect(std::uint64_t task, std::int64_t delivered, const QStringList &words)
{
    return Writer(Kind::Expect).u64(task).i64(delivered).strings(words.mid(0, maxWords)).frame();
}

std::optional<Expect> decodeExpect(const QByteArray &payload)
{
    Reader r(payload);
    Expect e;
    e.task = r.u64();
    e.delivered = r.i64();
    e.words = r.strings();
    if (!r.ok() || e.words.size() > maxWords)
        return std::nullopt;
    return e;
}

QByteArray encodeEndAudio(std::uint64_t task)
{
    return Writer(Kind::EndAudio).u64(task).frame();
}

std::optional<std::uint64_t> decodeEndAudio(const QByteArray &payload)
{
    return decodeNumber(payload);
}

QByteArray encodeCancel(std::uint64_t task)
{
    return Writer(Kind::Cancel).u64(task).frame();
}

std::optional<std::uint64_t> decodeCancel(const QByteArray &payload)
{
    return decodeNumber(payload);
}

QByteArray encodeSync(std::uint64_t sequence)
{
    return Writer(Kind::Sync).u64(sequence).frame();
}

std::optional<std::uint64_t> decodeSync(const QByteArray &payload)
{
    return decodeNumber(payload);
}

QByteArray encodeVoice(const std::vector<float> &mean)
{
    return Writer(Kind::Voice).floats(mean.data(), int(mean.size())).frame();
}

std::optional<std::vector<float>> decodeVoice(const QByteArray &payload)
{
    return decodeVoiceMean(payload);
}

QByteArray encodeResult(std::uint64_t task, const std::optional<RecognitionResult> &result,
                        bool error)
{
    // A final result with words gives 1 | 4 = 5; an error without a result gives 2. The words
    // field is written even without a result, as a count of 0, so the layout stays the same.
    std::uint8_t flags = error ? errorFlag : 0;
    if (result) {
        flags |= hasWordsFlag;
        if (result->isFinal)
            flags |= finalFlag;
        if (result->readingEnded)
            flags |= readingEndedFlag;
    }
    Writer w(Kind::Result);
    w.u64(task).u8(flags).strings(result ? result->segments : QStringList());
    // Older readers stop after the words: the ages go last, and only when there are any.
    if (result && !result->ages.isEmpty()) {
        const std::vector<float> ages(result->ages.cbegin(), result->ages.cend());
        w.floats(ages.data(), int(ages.size()));
    }
    return w.frame();
}

std::optional<Result> decodeResult(const QByteArray &payload)
{
    Reader r(payload);
    Result out;
    out.task = r.u64();
    const std::uint8_t flags = r.u8();
    const QStringList words = r.strings();
    // Running out of bytes here is normal and means that no ages were sent. Anything left must be
    // one complete float list, or ok() fails below.
    const std::vector<float> ages = r.atEnd() ? std::vector<float>() : r.floats();
    if (!r.ok() || words.size() > maxWords)
        return std::nullopt;
    out.error = (flags & errorFlag) != 0;
    // The flag, not the word count, decides whether there is a result, so a result with no words
    // stays distinct from none at all.
    if (flags & hasWordsFlag) {
        out.result =
            RecognitionResult{words, (flags & finalFlag) != 0, (flags & readingEndedFlag) != 0, {}};
        if (qsizetype(ages.size()) == words.size())
            out.result->ages = QList<double>(ages.cbegin(), ages.cend());
    }
    return out;
}

QByteArray encodeSounds(const QMap<QString, QString> &dictionary)
{
    // The map is flattened to word, phones, word, phones, which is why the decoder refuses an odd
    // number of strings.
    QStringList pairs;
    pairs.reserve(dictionary.size() * 2);
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        pairs << it.key() << it.value();
    return Writer(Kind::Sounds).strings(pairs).frame();
}

std::optional<QHash<QString, QStringList>> decodeSounds(const QByteArray &payload)
{
    Reader r(payload);
    const QStringList pairs = r.strings();
    if (!r.ok() || pairs.size() % 2 != 0)
        return std::nullopt;
    QHash<QString, QStringList> sounds;
    // "HH AH" becomes the two phones HH and AH, and repeated spaces add no empty ones. If a word
    // comes twice, the later entry replaces the earlier.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        sounds.insert(pairs[i], pairs[i + 1].split(QLatin1Char(' '), Qt::SkipEmptyParts));
    return sounds;
}

QByteArray encodeAlive()
{
    return Writer(Kind::Alive).frame();
}

QByteArray encodeFailed()
{
    return Writer(Kind::Failed).frame();
}

QByteArray encodeSynced(const Synced &stats)
{
    return Writer(Kind::Synced)
        .u64(stats.sequence)
        .f64(stats.audioSeconds)
        .f64(stats.decodingSeconds)
        .i64(stats.utterances)
        .frame();
}

std::optional<Synced> decodeSynced(const QByteArray &payload)
{
    Reader r(payload);
    Synced s;
    s.sequence = r.u64();
    s.audioSeconds = r.f64();
    s.decodingSeconds = r.f64();
    s.utterances = r.i64();
    return r.ok() ? std::optional(s) : std::nullopt;
}

QByteArray encodeVoiceLearnt(const std::vector<float> &mean)
{
    return Writer(Kind::VoiceLearnt).floats(mean.data(), int(mean.size())).frame();
}

std::optional<std::vector<float>> decodeVoiceLearnt(const QByteArray &payload)
{
    return decodeVoiceMean(payload);
}

void FrameBuffer::append(const QByteArray &bytes)
{
    if (!broken_)
        pending_.append(bytes);
}

// Takes at most one frame per call, so a caller has to repeat it until it returns nothing: one
// append may complete several frames. Nothing returned means either that more bytes are needed or
// that the stream is broken, which broken() tells apart.
std::optional<Frame> FrameBuffer::next()
{
    if (broken_ || pending_.size() < lengthBytes)
        return std::nullopt;
    std::uint32_t length = 0;
    std::memcpy(&length, pending_.constData(), lengthBytes);
    length = qFromLittleEndian(length);
    if (length == 0 || qsizetype(length) > limit_) {
        // With a bad length there is no way to find where the next frame starts. Nothing resets
        // this flag, so the buffer stays unusable and append() discards whatever follows.
        broken_ = true;
        pending_.clear();
        return std::nullopt;
    }
    if (pending_.size() - lengthBytes < qsizetype(length))
        return std::nullopt;
    Frame f;
    // Any byte value is accepted as a kind, so the receiver must cope with ones that Kind does not
    // name.
    f.kind = Kind(std::uint8_t(pending_[lengthBytes]));
    f.payload = pending_.mid(lengthBytes + 1, qsizetype(length) - 1);
    pending_.remove(0, lengthBytes + qsizetype(length));
    return f;
}

} // namespace RecogniserProtocol
