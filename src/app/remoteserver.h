#pragma once

#include <QJsonObject>
#include <QLocalServer>
#include <QObject>

#include <functional>

class QLocalSocket;

// Answers the command line of later `solvane` runs on a local socket that only
// this user can open. Each request line gets one reply line.
class RemoteServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<QJsonObject(const QJsonObject &request)>;

    explicit RemoteServer(Handler handler, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(RemoteServer)

    // Listens on the socket path; a stale socket left by a crashed instance is replaced.
    bool listen(const QString &path);
    [[nodiscard]] QString errorString() const { return server_.errorString(); }

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    Handler handler_;
    QLocalServer server_;
};
