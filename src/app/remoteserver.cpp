/*
 * Serves the remote control on a local socket, one JSON object per line. Each new connection is
 * checked for its user, then onReadyRead() answers every complete line, either at once through
 * handler_ or, for a command registered with setLongCommand(), with an acceptance first and the
 * result later. A timer started by listen() restores the socket if it disappears, until close()
 * stops it.
 */
#include "remoteserver.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>

#include <sys/socket.h>
#include <unistd.h>

#include "remoteprotocol.h"

Q_LOGGING_CATEGORY(lcRemote, "solvane.remote", QtWarningMsg)

namespace {
// The socket file is private already; the peer's credentials make sure of it.
bool peerIsThisUser(QLocalSocket *socket)
{
    struct ucred cred = {};
    socklen_t len = sizeof(cred);
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
}
} // namespace

RemoteServer::RemoteServer(Handler handler, QObject *parent)
    : QObject(parent)
    , handler_(std::move(handler))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &RemoteServer::onNewConnection);
    watch_.setInterval(watchMs);
    connect(&watch_, &QTimer::timeout, this, &RemoteServer::keepListening);
}

bool RemoteServer::listen(const QString &path)
{
    path_ = path;
    // Started before the first attempt and whatever its outcome, so a failed listen is tried again
    // at the next tick.
    watch_.start();
    // A socket file left by a crash would make listen() fail. This removes a live server's file
    // just as well, so only the one running instance may call it.
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void RemoteServer::keepListening()
{
    // Hot keys and pedals run the command line: without this socket they stop working.
    if (server_.isListening() && QFileInfo::exists(path_))
        return;
    qCWarning(lcRemote) << "the remote-control socket was gone; listening again";
    // A server whose file was deleted still counts as listening, and listen() fails on such a
    // server. Clients already connected are not affected.
    server_.close();
    QLocalServer::removeServer(path_);
    if (!server_.listen(path_))
        qCWarning(lcRemote) << "cannot listen on" << path_ << server_.errorString();
}

void RemoteServer::close()
{
    // Stopped first, or the next tick would find the server closed and open it again.
    watch_.stop();
    server_.close();
    // Closing the server leaves accepted connections open; they are its children, so they are
    // found and ended here.
    for (QLocalSocket *socket : server_.findChildren<QLocalSocket *>())
        socket->abort();
}

void RemoteServer::setLongCommand(const QString &command, LongHandler handler)
{
    longHandlers_.insert(command, std::move(handler));
}

void RemoteServer::onNewConnection()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket)) {
            qCWarning(lcRemote) << "refused a connection from another user";
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        // Data that came before readyRead was connected raises no further signal, so it is read
        // now.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void RemoteServer::onReadyRead(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(RemoteProtocol::maxLineBytes + 1);
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        QJsonObject reply;
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            reply =
                RemoteProtocol::reply(false, QStringLiteral("The request is not a JSON object."));
        } else if (const auto it = longHandlers_.constFind(
                       doc.object().value(QLatin1String("command")).toString());
                   it != longHandlers_.cend()) {
            // The acceptance goes out before the handler runs, as it ends the client's time limit,
            // and stays ahead of the result even if the handler finishes at once.
            QJsonObject accepted = RemoteProtocol::reply(true);
            accepted.insert(QStringLiteral("accepted"), true);
            socket->write(RemoteProtocol::encode(accepted));
            socket->flush();
            // The client may be gone by the time the command is done.
            (*it)(doc.object(), [socket = QPointer<QLocalSocket>(socket)](QJsonObject done) {
                if (!socket || socket->state() != QLocalSocket::ConnectedState)
                    return;
                done.insert(QStringLiteral("finished"), true);
                socket->write(RemoteProtocol::encode(done));
                socket->flush();
            });
            // The callback sends the result, so the common reply below is skipped.
            continue;
        } else {
            reply = handler_(doc.object());
        }
        socket->write(RemoteProtocol::encode(reply));
        socket->flush();
    }
    // A line longer than any request is junk: say so once and hang up.
    if (socket->bytesAvailable() > RemoteProtocol::maxLineBytes) {
        // No complete line is left after the loop, so the bytes counted belong to one unfinished
        // line. disconnectFromServer() lets the refusal go out first, where abort() would drop it.
        socket->write(RemoteProtocol::encode(
            RemoteProtocol::reply(false, QStringLiteral("The request is too long."))));
        socket->flush();
        socket->disconnectFromServer();
    }
}
