#include "recogniserprotocol.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace RecogniserProtocol {

namespace {
constexpr qsizetype lengthBytes = 4;

template <typename T> T littleEndian(T v)
{
    return qToLittleEndian(v);
}
} // namespace

bool usableVoice(const std::vector<float> &mean)
{
    return !mean.empty() && mean.size() <= std::size_t(maxVoiceValues) &&
           std::all_of(mean.cbegin(), mean.cend(), [](float v) { return std::isfinite(v); });
}

Writer::Writer(Kind kind)
{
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
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return u64(bits);
}

Writer &Writer::string(const QString &s)
{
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
    const auto length = littleEndian(std::uint32_t(bytes_.size()));
    QByteArray out(reinterpret_cast<const char *>(&length), lengthBytes);
    out.append(bytes_);
    return out;
}

bool Reader::take(void *out, qsizetype size)
{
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
        ok_ = false;
        return {};
    }
    QStringList out;
    out.reserve(qsizetype(count));
    for (std::uint64_t i = 0; i < count && ok_; ++i)
        out.append(string());
    return out;
}

std::vector<float> Reader::floats()
{
    const std::uint64_t count = u64();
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

void FrameBuffer::append(const QByteArray &bytes)
{
    if (!broken_)
        pending_.append(bytes);
}

std::optional<Frame> FrameBuffer::next()
{
    if (broken_ || pending_.size() < lengthBytes)
        return std::nullopt;
    std::uint32_t length = 0;
    std::memcpy(&length, pending_.constData(), lengthBytes);
    length = qFromLittleEndian(length);
    if (length == 0 || qsizetype(length) > limit_) {
        broken_ = true;
        pending_.clear();
        return std::nullopt;
    }
    if (pending_.size() - lengthBytes < qsizetype(length))
        return std::nullopt;
    Frame f;
    f.kind = Kind(std::uint8_t(pending_[lengthBytes]));
    f.payload = pending_.mid(lengthBytes + 1, qsizetype(length) - 1);
    pending_.remove(0, lengthBytes + qsizetype(length));
    return f;
}

} // namespace RecogniserProtocol
