#include "remoteclient.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocalSocket>

#include "remoteprotocol.h"

namespace RemoteClient {

std::optional<QJsonObject> send(const QJsonObject &request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(RemoteProtocol::socketPath());
    if (!socket.waitForConnected(timeoutMs))
        return std::nullopt;
    socket.write(RemoteProtocol::encode(request));
    if (!socket.waitForBytesWritten(timeoutMs))
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    while (!socket.canReadLine()) {
        const int left = timeoutMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return std::nullopt;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(socket.readLine());
    if (!doc.isObject())
        return std::nullopt;
    if (!doc.object().value(QLatin1String("accepted")).toBool())
        return doc.object();
    // Accepted: the command takes as long as it takes (a large file, a slow disk).
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(-1)) {
            if (socket.canReadLine())
                break;
            return RemoteProtocol::reply(
                false, QStringLiteral("Solvane quit before the command finished."));
        }
    }
    const QJsonDocument done = QJsonDocument::fromJson(socket.readLine());
    if (!done.isObject())
        return RemoteProtocol::reply(false,
                                     QStringLiteral("Solvane sent an answer that cannot be read."));
    return done.object();
}

} // namespace RemoteClient
