#include "app/remoteserver.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>

#include <utility>

#include <sys/socket.h>
#include <unistd.h>

#include "app/remoteprotocol.h"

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
    turn_.setSingleShot(true);
    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, &RemoteServer::nextTurn);
}

RemoteServer::~RemoteServer()
{
    // Clients hung up on as the server goes must not call back into what is gone.
    for (QLocalSocket *socket : server_.findChildren<QLocalSocket *>())
        socket->disconnect(this);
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
    watch_.stop();
    turn_.stop();
    waiting_.clear();
    input_.clear();
    server_.close();
    // Requests not handled yet are dropped with their clients: nothing is carried
    // out while the instance shuts down.
    for (QLocalSocket *socket : server_.findChildren<QLocalSocket *>()) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void RemoteServer::setLongCommand(const QString &command, LongHandler handler)
{
    longHandlers_.insert(command, std::move(handler));
}

void RemoteServer::onNewConnection()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        if (!peerIsThisUser(socket)) {
            qCWarning(lcRemote) << "refused a connection from another user";
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->abort();
            continue;
        }
        // Qt reads no more than this ahead of what was taken from the socket;
        // beyond it the kernel holds the client's writes.
        socket->setReadBufferSize(readAheadBytes);
        connect(socket, &QObject::destroyed, this, [this, socket] { input_.remove(socket); });
        connect(socket, &QLocalSocket::disconnected, this,
                [this, socket] { onDisconnected(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        // Answers being read may let its next requests through.
        connect(socket, &QLocalSocket::bytesWritten, this, [this, socket] { serve(socket); });
        if (socket->bytesAvailable() > 0)
            serve(socket);
    }
}

bool RemoteServer::hasRequestToHandle(QLocalSocket *socket)
{
    // A client gone needs no answers; what it asked for is still done.
    if (socket->state() == QLocalSocket::ConnectedState &&
        socket->bytesToWrite() >= unreadAnswerBytes)
        return false;
    QByteArray &input = input_[socket];
    if (input.contains('\n'))
        return true;
    // Room for the longest request line and no more. Reading through read()
    // is also what lets Qt read from the socket again once it stopped.
    if (input.size() <= RemoteProtocol::maxLineBytes && socket->bytesAvailable() > 0)
        input += socket->read(RemoteProtocol::maxLineBytes + 1 - input.size());
    return input.contains('\n');
}

QByteArray RemoteServer::takeLine(QLocalSocket *socket)
{
    QByteArray &input = input_[socket];
    const qsizetype end = input.indexOf('\n') + 1;
    QByteArray line = input.left(end);
    input.remove(0, end);
    return line;
}

bool RemoteServer::handleOne(QLocalSocket *socket)
{
    if (!hasRequestToHandle(socket))
        return false;
    // A request may open a dialog, whose event loop serves the others meanwhile;
    // this client's next request waits until this one is answered.
    busy_.insert(socket);
    answer(socket, takeLine(socket));
    busy_.remove(socket);
    ++handledThisTurn_;
    // The turn ends with the loop's next round, whoever asked.
    if (!turn_.isActive())
        turn_.start();
    return true;
}

void RemoteServer::serve(QLocalSocket *socket)
{
    // Busy: the loop up the stack goes on with it. Waiting: its turn comes.
    if (busy_.contains(socket) || waiting_.contains(socket))
        return;
    while (handledThisTurn_ < requestsPerTurn && handleOne(socket)) {
    }
    if (hasRequestToHandle(socket))
        wait(socket);
    else
        settle(socket);
}

void RemoteServer::wait(QLocalSocket *socket)
{
    if (!waiting_.contains(socket))
        waiting_.append(socket);
    if (!turn_.isActive())
        turn_.start();
}

void RemoteServer::nextTurn()
{
    handledThisTurn_ = 0;
    // One request from each waiting client in turn, so none waits for another's flood.
    bool handledAny = true;
    while (handledAny && handledThisTurn_ < requestsPerTurn && !waiting_.isEmpty()) {
        handledAny = false;
        const QList<QPointer<QLocalSocket>> round = std::exchange(waiting_, {});
        for (const QPointer<QLocalSocket> &socket : round) {
            if (!socket || busy_.contains(socket))
                continue;
            if (handledThisTurn_ < requestsPerTurn && handleOne(socket))
                handledAny = true;
            if (hasRequestToHandle(socket))
                wait(socket);
            else
                settle(socket);
        }
    }
    if (!waiting_.isEmpty() && !turn_.isActive())
        turn_.start();
}

void RemoteServer::settle(QLocalSocket *socket)
{
    if (busy_.contains(socket))
        return; // settled once its request is answered
    const QByteArray &input = input_[socket];
    if (socket->state() != QLocalSocket::ConnectedState) {
        if (!input.contains('\n'))
            socket->deleteLater();
        return;
    }
    // A line longer than any request is junk: say so once and hang up.
    if (input.size() > RemoteProtocol::maxLineBytes && !input.contains('\n')) {
        socket->write(RemoteProtocol::encode(
            RemoteProtocol::reply(false, QStringLiteral("The request is too long."))));
        socket->flush();
        socket->disconnectFromServer();
    }
}

void RemoteServer::onDisconnected(QLocalSocket *socket)
{
    // What it asked for before leaving is still done; then it goes.
    serve(socket);
}

void RemoteServer::answer(QLocalSocket *socket, const QByteArray &line)
{
    const auto send = [socket](const QJsonObject &reply) {
        if (socket->state() != QLocalSocket::ConnectedState)
            return;
        socket->write(RemoteProtocol::encode(reply));
        socket->flush();
    };
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        send(RemoteProtocol::reply(false, QStringLiteral("The request is not a JSON object.")));
        return;
    }
    const auto it =
        longHandlers_.constFind(doc.object().value(QLatin1String("command")).toString());
    if (it == longHandlers_.cend()) {
        send(handler_(doc.object()));
        return;
    }
    QJsonObject accepted = RemoteProtocol::reply(true);
    accepted.insert(QStringLiteral("accepted"), true);
    send(accepted);
    // The client may be gone by the time the command is done.
    (*it)(doc.object(), [socket = QPointer<QLocalSocket>(socket)](QJsonObject done) {
        if (!socket || socket->state() != QLocalSocket::ConnectedState)
            return;
        done.insert(QStringLiteral("finished"), true);
        socket->write(RemoteProtocol::encode(done));
        socket->flush();
    });
}
