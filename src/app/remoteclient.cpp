#include "app/remoteclient.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

#include "app/remoteprotocol.h"

namespace RemoteClient {

namespace {
// The socket's folder is private, but a socket there is only trusted when the
// process behind it is this user's, as the server checks of its clients.
bool serverIsThisUser(const QLocalSocket &socket)
{
    struct ucred cred = {};
    socklen_t len = sizeof(cred);
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
}

Reply answered(const QJsonObject &answer)
{
    return {Reply::Status::Answered, answer};
}
} // namespace

Reply send(const QJsonObject &request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(RemoteProtocol::socketPath());
    if (!socket.waitForConnected(timeoutMs))
        // A full queue of connections means an instance too busy to take this one.
        return {socket.error() == QLocalSocket::SocketTimeoutError ? Reply::Status::NoAnswer
                                                                   : Reply::Status::NotRunning,
                {}};
    if (!serverIsThisUser(socket))
        return {Reply::Status::NotOurs, {}};
    socket.write(RemoteProtocol::encode(request));
    if (!socket.waitForBytesWritten(timeoutMs))
        return {Reply::Status::NoAnswer, {}};
    QElapsedTimer clock;
    clock.start();
    while (!socket.canReadLine()) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return {Reply::Status::NoAnswer, {}};
    }
    const QJsonDocument doc = QJsonDocument::fromJson(socket.readLine());
    if (!doc.isObject())
        return answered(RemoteProtocol::reply(
            false, QStringLiteral("Solvane sent an answer that cannot be read.")));
    if (!doc.object().value(QLatin1String("accepted")).toBool())
        return answered(doc.object());
    // Accepted: the command takes as long as it takes (a large file, a slow disk).
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(-1)) {
            if (socket.canReadLine())
                break;
            return answered(RemoteProtocol::reply(
                false, QStringLiteral("Solvane quit before the command finished.")));
        }
    }
    const QJsonDocument done = QJsonDocument::fromJson(socket.readLine());
    if (!done.isObject())
        return answered(RemoteProtocol::reply(
            false, QStringLiteral("Solvane sent an answer that cannot be read.")));
    return answered(done.object());
}

QJsonObject activateRequest()
{
    return {{QStringLiteral("command"), QStringLiteral("activate")},
            {QStringLiteral("activationToken"), qEnvironmentVariable("XDG_ACTIVATION_TOKEN")}};
}

} // namespace RemoteClient
