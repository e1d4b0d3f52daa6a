/*
 * Cuts a client's byte stream into WebSocket messages and builds the frames that go back. feed
 * adds what arrived to buffer_ and lets takeFrame peel frames off the front until no whole one is
 * left. Data frames gather in fragments_ until a final one, while control frames pass straight
 * through, even between fragments. A failure is never reset, so a Reader that has failed stays
 * unusable.
 */
#include "webremote/websocketframes.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QtEndian>

namespace WebSocketFrames {

namespace {
constexpr qsizetype maxControlPayload = 125;

// True for 0x8 to 0xF; takeFrame turns down those above Pong.
bool isControl(quint8 opcode)
{
    return opcode & 0x8;
}

// Stateless makes a character cut off at the end an error, instead of one that waits for more
// bytes.
bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode returns a proxy: building the string is what runs the decoder and lets hasError
    // answer.
    [[maybe_unused]] const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}
} // namespace

void Reader::fail(quint16 code)
{
    failure_ = code;
    buffer_.clear();
    fragments_.clear();
}

std::vector<Message> Reader::feed(QByteArrayView bytes)
{
    std::vector<Message> out;
    if (failed())
        return out;
    buffer_.append(bytes);
    while (!failed() && takeFrame(out)) {
    }
    // Messages completed before the fault in the same call are dropped too; the caller is left
    // with failure().
    if (failed())
        out.clear();
    return out;
}

// False means either that more bytes are needed or that reading failed; feed tells them apart with
// failed(). An incomplete frame stays in the buffer and its header is parsed again next time.
bool Reader::takeFrame(std::vector<Message> &out)
{
    if (buffer_.size() < 2)
        return false;
    const auto *b = reinterpret_cast<const uchar *>(buffer_.constData());
    const bool fin = b[0] & 0x80;
    const quint8 opcode = b[0] & 0x0f;
    const bool masked = b[1] & 0x80;
    quint64 length = b[1] & 0x7f;
    qsizetype headerBytes = 2;
    // Reserved bits mean extensions we never agreed to; a client must mask every frame.
    if ((b[0] & 0x70) != 0 || !masked) {
        fail(ProtocolError);
        return false;
    }
    if (length == 126) {
        if (buffer_.size() < 4)
            return false;
        length = qFromBigEndian<quint16>(b + 2);
        headerBytes = 4;
    } else if (length == 127) {
        if (buffer_.size() < 10)
            return false;
        length = qFromBigEndian<quint64>(b + 2);
        headerBytes = 10;
    }
    if (isControl(opcode)) {
        if (!fin || length > maxControlPayload || opcode > Pong) {
            fail(ProtocolError);
            return false;
        }
    } else if (opcode != Continuation && opcode != Text && opcode != Binary) {
        fail(ProtocolError);
        return false;
    } else if (length > quint64(maxMessageBytes_ - fragments_.size())) {
        // Refused from the header alone: the payload is never read.
        fail(TooMuchData);
        return false;
    }
    // The 4 is the masking key. The size check above keeps this sum small; it compares with the
    // room left, so with a limit of 1000 and 600 gathered, a frame of 401 is refused.
    const qsizetype frameBytes = headerBytes + 4 + qsizetype(length);
    if (buffer_.size() < frameBytes)
        return false;

    // Points into buffer_, so the payload is copied out before the frame is removed.
    const uchar *mask = b + headerBytes;
    QByteArray payload(qsizetype(length), Qt::Uninitialized);
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = char(b[headerBytes + 4 + i] ^ mask[i % 4]);
    buffer_.remove(0, frameBytes);

    if (isControl(opcode)) {
        out.push_back({Opcode(opcode), payload});
        return true;
    }
    if (opcode == Continuation) {
        if (!inFragments_) {
            fail(ProtocolError);
            return false;
        }
        fragments_.append(payload);
    } else {
        if (inFragments_) {
            fail(ProtocolError);
            return false;
        }
        // Kept because continuation frames do not repeat the message's type.
        fragmentsOpcode_ = Opcode(opcode);
        fragments_ = payload;
    }
    inFragments_ = !fin;
    if (fin) {
        // Checked whole: a character may be split between two frames.
        if (fragmentsOpcode_ == Text && !isUtf8(fragments_)) {
            fail(InvalidPayload);
            return false;
        }
        out.push_back({fragmentsOpcode_, fragments_});
        fragments_.clear();
    }
    return true;
}

// The length takes the shortest form: 5 fits the second byte, 300 becomes 126 and two bytes, 70000
// becomes 127 and eight, hence at most 10 header bytes.
QByteArray frame(Opcode opcode, QByteArrayView payload)
{
    QByteArray bytes;
    bytes.reserve(payload.size() + 10);
    bytes.append(char(0x80 | opcode));
    const quint64 n = quint64(payload.size());
    if (n < 126) {
        bytes.append(char(n));
    } else if (n <= 0xffff) {
        bytes.append(char(126));
        uchar len[2];
        qToBigEndian<quint16>(quint16(n), len);
        bytes.append(reinterpret_cast<const char *>(len), 2);
    } else {
        bytes.append(char(127));
        uchar len[8];
        qToBigEndian<quint64>(n, len);
        bytes.append(reinterpret_cast<const char *>(len), 8);
    }
    bytes.append(payload);
    return bytes;
}

QByteArray closeFrame(quint16 code)
{
    uchar payload[2];
    qToBigEndian<quint16>(code, payload);
    return frame(Close, QByteArrayView(reinterpret_cast<const char *>(payload), 2));
}

QByteArray acceptKey(QByteArrayView clientKey)
{
    QByteArray input = clientKey.toByteArray();
    // Fixed by RFC 6455 and appended to the key as sent, not decoded; a client rejects any other
    // result.
    input.append("258EAFA5-E914-47DA-95CA-C5AB0DC85B11");
    return QCryptographicHash::hash(input, QCryptographicHash::Sha1).toBase64();
}

} // namespace WebSocketFrames
