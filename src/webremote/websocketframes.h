#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// The server's side of RFC 6455 framing, no more than the phone remote needs.
// The reader takes the bytes as they arrive and hands back whole messages; it
// never holds more than one message of at most `maxMessageBytes` (plus a frame
// header), and stops for good at the first fault, naming the close code to send.
// A text message it hands back is valid UTF-8.
namespace WebSocketFrames {

enum Opcode : quint8 {
    Continuation = 0x0,
    Text = 0x1,
    Binary = 0x2,
    Close = 0x8,
    Ping = 0x9,
    Pong = 0xA,
};

// Close codes the server sends.
enum CloseCode : quint16 {
    NormalClosure = 1000,
    GoingAway = 1001,
    ProtocolError = 1002,
    InvalidPayload = 1007,
    PolicyViolated = 1008,
    TooMuchData = 1009,
};

struct Message {
    Opcode opcode = Text; // Text, Binary, Close, Ping or Pong
    QByteArray payload;
};

class Reader {
public:
    explicit Reader(qsizetype maxMessageBytes)
        : maxMessageBytes_(maxMessageBytes)
    {}

    // The whole messages completed by `bytes`; empty once failed.
    std::vector<Message> feed(QByteArrayView bytes);
    [[nodiscard]] bool failed() const { return failure_ != 0; }
    // The close code that says why reading stopped (0 while it has not).
    [[nodiscard]] quint16 failure() const { return failure_; }

private:
    // Takes one frame off the front of the buffer, if all of it is there.
    bool takeFrame(std::vector<Message> &out);
    void fail(quint16 code);

    qsizetype maxMessageBytes_;
    QByteArray buffer_;
    QByteArray fragments_; // a message begun in earlier frames
    Opcode fragmentsOpcode_ = Text;
    bool inFragments_ = false;
    quint16 failure_ = 0;
};

// One unmasked, final frame, as a server sends it.
[[nodiscard]] QByteArray frame(Opcode opcode, QByteArrayView payload);
[[nodiscard]] QByteArray closeFrame(quint16 code);
// The Sec-WebSocket-Accept value for a client's Sec-WebSocket-Key.
[[nodiscard]] QByteArray acceptKey(QByteArrayView clientKey);

} // namespace WebSocketFrames
