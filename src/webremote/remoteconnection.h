#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include "webremote/httprequesthead.h"
#include "webremote/outbox.h"
#include "webremote/websocketframes.h"

class QTcpSocket;

// One TCP connection to the phone remote, from its first byte to its close:
// reads one request head (capped, never a body), then either answers it and
// hangs up or, once the server has paired it, speaks WebSocket. Whoever has not
// paired within `idleMs` — a silent connection, a slow head, a reply the peer
// will not read — is cut off. A paired phone is pinged, and closed once it has
// been silent for `KeepAlive::silentMs` (a phone that dropped off the network
// says nothing of it). What waits to go out to a phone that reads slowly is
// bounded: Qt's buffer is kept short, the rest waits in an outbox that keeps the
// newest message of each kind, and a phone with more than `maxQueuedBytes`
// waiting is dropped.
class RemoteConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int idleMs = 10000;
    // What Qt may buffer from the network before we read it.
    static constexpr qint64 readBufferBytes = 16 * 1024;
    // Messages go straight to Qt's buffer while it holds no more than this;
    // beyond it they wait in the outbox, where a newer one replaces them.
    static constexpr qint64 lowWaterBytes = 64 * 1024;
    static constexpr qint64 maxQueuedBytes = 1024 * 1024;

    struct KeepAlive {
        int pingMs = 20000;
        int silentMs = 60000;
    };

    RemoteConnection(QTcpSocket *socket, quint64 serial, qsizetype maxMessageBytes,
                     KeepAlive keepAlive, QObject *parent = nullptr);
    ~RemoteConnection() override;
    Q_DISABLE_COPY_MOVE(RemoteConnection)

    [[nodiscard]] const QHostAddress &address() const { return address_; }
    [[nodiscard]] quint64 serial() const { return serial_; }
    [[nodiscard]] bool paired() const { return state_ == State::Paired; }
    [[nodiscard]] bool closing() const { return state_ == State::Closing; }

    // Answers the request and hangs up.
    void respond(int status, const QByteArray &reason,
                 const QList<QPair<QByteArray, QByteArray>> &headers = {},
                 const QByteArray &body = {});
    // Completes the WebSocket handshake and takes messages from now on.
    void pair(const HttpRequestHead &head);
    // Completes the handshake only to close at once with `code`, as a browser expects
    // of a refusal it should not retry.
    void refuseSocket(const HttpRequestHead &head, quint16 code);
    // Sends a ready-made frame once paired; an older one of its kind still waiting gives way.
    void send(Outbox::Kind kind, const QByteArray &frame);
    void sendText(Outbox::Kind kind, const QString &message);
    // Bytes held for the peer, in Qt's buffer and the outbox; the most ever held.
    [[nodiscard]] qint64 queuedBytes() const;
    [[nodiscard]] qint64 mostQueuedBytes() const { return mostQueued_; }
    // Closes a WebSocket with `code`, or hangs up on an HTTP connection.
    void close(quint16 code);
    // Hangs up at once, with nothing more said.
    void abort();

Q_SIGNALS:
    // A whole request head arrived (no body: one is refused here).
    void requestReceived(RemoteConnection *connection, const HttpRequestHead &head);
    void textReceived(RemoteConnection *connection, const QString &message);
    // The connection is gone; it deletes itself later.
    void finished(RemoteConnection *connection);

private:
    enum class State { ReadingHead, Answered, Paired, Closing, Finished };

    void onReadyRead();
    void readHead();
    void readFrames();
    void writeHandshake(const HttpRequestHead &head);
    // Moves the outbox to Qt's buffer when that has room; drops a peer that takes too little.
    void flush();
    void stopKeepAlive();
    void finish();

    QTcpSocket *socket_;
    QHostAddress address_;
    quint64 serial_;
    State state_ = State::ReadingHead;
    QByteArray head_;
    WebSocketFrames::Reader frames_;
    Outbox outbox_;
    qint64 mostQueued_ = 0;
    QTimer idle_;
    QTimer ping_;
    QTimer silence_;
};
