#include "webremote/remoteconnection.h"

#include <QTcpSocket>

#include <algorithm>

namespace {
QHostAddress plainAddress(const QHostAddress &address)
{
    // An IPv4 peer on an IPv6 socket is the same address as on an IPv4 one.
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}
} // namespace

RemoteConnection::RemoteConnection(QTcpSocket *socket, quint64 serial, qsizetype maxMessageBytes,
                                   KeepAlive keepAlive, QObject *parent)
    : QObject(parent)
    , socket_(socket)
    , address_(plainAddress(socket->peerAddress()))
    , serial_(serial)
    , frames_(maxMessageBytes)
{
    socket_->setParent(this);
    socket_->setReadBufferSize(readBufferBytes);
    idle_.setSingleShot(true);
    idle_.setInterval(idleMs);
    connect(&idle_, &QTimer::timeout, this, &RemoteConnection::abort);
    idle_.start();
    ping_.setInterval(keepAlive.pingMs);
    connect(&ping_, &QTimer::timeout, this, [this] {
        send(Outbox::Kind::Ping, WebSocketFrames::frame(WebSocketFrames::Ping, {}));
    });
    silence_.setSingleShot(true);
    silence_.setInterval(keepAlive.silentMs);
    // Going away rather than refused: a phone that is still there pairs again by itself.
    connect(&silence_, &QTimer::timeout, this, [this] { close(WebSocketFrames::GoingAway); });
    connect(socket_, &QTcpSocket::readyRead, this, &RemoteConnection::onReadyRead);
    connect(socket_, &QTcpSocket::bytesWritten, this, &RemoteConnection::flush);
    connect(socket_, &QTcpSocket::disconnected, this, &RemoteConnection::finish);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] {
        if (socket_->state() == QAbstractSocket::UnconnectedState)
            finish();
    });
    if (socket_->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &RemoteConnection::onReadyRead, Qt::QueuedConnection);
}

RemoteConnection::~RemoteConnection()
{
    // Without this, abort() could signal disconnected and run finish() on an object being
    // destroyed.
    socket_->disconnect(this);
    socket_->abort();
}

void RemoteConnection::onReadyRead()
{
    if (state_ == State::ReadingHead)
        readHead();
    else if (state_ == State::Paired) {
        silence_.start();
        readFrames();
    }
    // Anything else is not read at all: Qt's buffer is capped, so the peer stalls.
}

void RemoteConnection::readHead()
{
    // Never more than one byte past the cap: that byte is enough to refuse.
    const qint64 room = HttpRequestHead::maxBytes + 1 - head_.size();
    head_.append(socket_->read(std::max<qint64>(0, room)));
    HttpRequestHead head;
    switch (HttpRequestHead::parse(head_, head)) {
    case HttpRequestHead::Status::Incomplete:
        return;
    case HttpRequestHead::Status::TooLarge:
        respond(431, "Request Header Fields Too Large");
        return;
    case HttpRequestHead::Status::Malformed:
        respond(400, "Bad Request");
        return;
    case HttpRequestHead::Status::Complete:
        break;
    }
    // Nothing here takes a body: refused before a byte of it is read.
    if (head.announcesBody() || head_.size() > head.length) {
        respond(413, "Content Too Large");
        return;
    }
    head_.clear();
    // The state changes before the signal because a slot may call pair() or refuseSocket() at
    // once, and both require Answered. The head is a local, so a directly connected slot must copy
    // what it wants to keep.
    state_ = State::Answered;
    Q_EMIT requestReceived(this, head);
}

void RemoteConnection::readFrames()
{
    const QByteArray bytes = socket_->readAll();
    for (const WebSocketFrames::Message &m : frames_.feed(bytes)) {
        switch (m.opcode) {
        case WebSocketFrames::Text:
            Q_EMIT textReceived(this, QString::fromUtf8(m.payload));
            break;
        case WebSocketFrames::Ping:
            // Only the newest ping needs its answer: a flood of them costs one pong.
            send(Outbox::Kind::Pong, WebSocketFrames::frame(WebSocketFrames::Pong, m.payload));
            break;
        case WebSocketFrames::Close:
            close(WebSocketFrames::NormalClosure);
            return;
        default: // binary messages and unasked pongs mean nothing here
            break;
        }
        if (state_ != State::Paired)
            return;
    }
    if (frames_.failed())
        close(frames_.failure());
}

void RemoteConnection::respond(int status, const QByteArray &reason,
                               const QList<QPair<QByteArray, QByteArray>> &headers,
                               const QByteArray &body)
{
    if (state_ == State::Closing || state_ == State::Finished)
        return;
    state_ = State::Closing;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    for (const auto &[name, value] : headers)
        out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    out += body;
    socket_->write(out);
    // The idle timer still runs: a peer that never reads its answer is cut off.
    socket_->disconnectFromHost();
}

void RemoteConnection::writeHandshake(const HttpRequestHead &head)
{
    socket_->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                   "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                   WebSocketFrames::acceptKey(head.header("sec-websocket-key")) + "\r\n\r\n");
}

void RemoteConnection::pair(const HttpRequestHead &head)
{
    if (state_ != State::Answered)
        return;
    writeHandshake(head);
    state_ = State::Paired;
    idle_.stop();
    ping_.start();
    silence_.start();
    if (socket_->bytesAvailable() > 0)
        readFrames();
}

void RemoteConnection::refuseSocket(const HttpRequestHead &head, quint16 code)
{
    if (state_ != State::Answered)
        return;
    writeHandshake(head);
    // close() writes a close frame only in the Paired state, so the connection passes through it
    // briefly.
    state_ = State::Paired;
    close(code);
}

void RemoteConnection::sendText(Outbox::Kind kind, const QString &message)
{
    send(kind, WebSocketFrames::frame(WebSocketFrames::Text, message.toUtf8()));
}

void RemoteConnection::send(Outbox::Kind kind, const QByteArray &frame)
{
    if (state_ != State::Paired)
        return;
    outbox_.put(kind, frame);
    flush();
}

qint64 RemoteConnection::queuedBytes() const
{
    return socket_->bytesToWrite() + outbox_.bytes();
}

void RemoteConnection::flush()
{
    if (state_ != State::Paired || outbox_.isEmpty())
        return;
    if (socket_->bytesToWrite() <= lowWaterBytes)
        for (const QByteArray &frame : outbox_.takeAll())
            socket_->write(frame);
    mostQueued_ = std::max(mostQueued_, queuedBytes());
    // A peer this far behind is not reading; it would only hold its memory longer.
    if (queuedBytes() > maxQueuedBytes)
        abort();
}

void RemoteConnection::close(quint16 code)
{
    if (state_ == State::Paired) {
        // What still waits is of no use to a peer that is leaving.
        outbox_.clear();
        socket_->write(WebSocketFrames::closeFrame(code));
    }
    if (state_ == State::Finished || state_ == State::Closing)
        return;
    state_ = State::Closing;
    stopKeepAlive();
    // The close frame goes out first; a peer that never takes it is cut off.
    idle_.start();
    socket_->disconnectFromHost();
}

void RemoteConnection::stopKeepAlive()
{
    ping_.stop();
    silence_.stop();
}

void RemoteConnection::abort()
{
    socket_->abort();
    // The socket's abort() may already have led to finish() through disconnected; the second call
    // then does nothing. It is needed when the socket was unconnected and signals nothing.
    finish();
}

void RemoteConnection::finish()
{
    if (state_ == State::Finished)
        return;
    state_ = State::Finished;
    idle_.stop();
    stopKeepAlive();
    outbox_.clear();
    Q_EMIT finished(this);
    deleteLater();
}
