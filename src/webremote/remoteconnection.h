#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include "httprequesthead.h"
#include "websocketframes.h"

class QTcpSocket;

// One TCP connection to the phone remote, from its first byte to its close:
// reads one request head (capped, never a body), then either answers it and
// hangs up or, once the server has paired it, speaks WebSocket. Whoever has not
// paired within `idleMs` — a silent connection, a slow head, a reply the peer
// will not read — is cut off. It holds at most a few kilobytes at any time.
class RemoteConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int idleMs = 10000;
    // What Qt may buffer from the network before we read it.
    static constexpr qint64 readBufferBytes = 16 * 1024;

    RemoteConnection(QTcpSocket *socket, quint64 serial, qsizetype maxMessageBytes,
                     QObject *parent = nullptr);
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
    void sendText(const QString &message);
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
    void finish();

    QTcpSocket *socket_;
    QHostAddress address_;
    quint64 serial_;
    State state_ = State::ReadingHead;
    QByteArray head_;
    WebSocketFrames::Reader frames_;
    QTimer idle_;
};
