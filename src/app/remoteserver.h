#pragma once

#include <QHash>
#include <QJsonObject>
#include <QLocalServer>
#include <QObject>
#include <QTimer>

#include <functional>

class QLocalSocket;

// Answers the command line of later `solvane` runs on a local socket that only
// this user can open. Each request line gets one reply line; a long command
// (an import) gets two: {"ok":true,"accepted":true} at once, and its own answer,
// marked "finished", whenever it is done.
class RemoteServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<QJsonObject(const QJsonObject &request)>;
    using Finish = std::function<void(const QJsonObject &reply)>;
    using LongHandler = std::function<void(const QJsonObject &request, Finish finish)>;

    explicit RemoteServer(Handler handler, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(RemoteServer)

    // How often it checks that it still listens.
    static constexpr int watchMs = 1000;

    // Listens on the socket path; a stale socket left by a crashed instance is replaced.
    // Should it stop listening later (Qt's server closes itself when it runs out of
    // descriptors) or the socket file go, it listens again, until close().
    bool listen(const QString &path);
    [[nodiscard]] QString errorString() const { return server_.errorString(); }
    // Stops listening and hangs up on every client (a quitting instance).
    void close();
    // Handles `command` as a long command: `handler` calls `finish` once, at any later time.
    void setLongCommand(const QString &command, LongHandler handler);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);
    void keepListening();

    Handler handler_;
    QHash<QString, LongHandler> longHandlers_;
    QLocalServer server_;
    QString path_;
    QTimer watch_;
};
