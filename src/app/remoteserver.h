#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>

class QLocalSocket;

// Answers the command line of later `solvane` runs on a local socket that only
// this user can open. Each request line gets one reply line; a long command
// (an import) gets two: {"ok":true,"accepted":true} at once, and its own answer,
// marked "finished", whenever it is done.
//
// A client cannot hold the event loop or the memory: at most `requestsPerTurn`
// requests are handled in one turn of the loop, taken from the clients in turn,
// and a client whose answers pile up unread is not read from until it reads
// them, so its own writes block in the kernel instead of growing the buffers here.
class RemoteServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<QJsonObject(const QJsonObject &request)>;
    using Finish = std::function<void(const QJsonObject &reply)>;
    using LongHandler = std::function<void(const QJsonObject &request, Finish finish)>;

    explicit RemoteServer(Handler handler, QObject *parent = nullptr);
    ~RemoteServer() override;
    Q_DISABLE_COPY_MOVE(RemoteServer)

    // How often it checks that it still listens.
    static constexpr int watchMs = 1000;
    // Requests handled in one turn of the event loop, from all clients together.
    static constexpr int requestsPerTurn = 16;
    // Unread answers a client may have waiting before its requests wait too.
    static constexpr qint64 unreadAnswerBytes = 64 * 1024;
    // What Qt may read from a client ahead of the requests taken from it.
    static constexpr qint64 readAheadBytes = 64 * 1024;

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
    // Handles the client's requests as far as this turn allows; the rest wait for the next.
    void serve(QLocalSocket *socket);
    void onDisconnected(QLocalSocket *socket);
    void nextTurn();
    // Whether a whole request of the client may be handled now; reads ahead as far as allowed.
    bool hasRequestToHandle(QLocalSocket *socket);
    [[nodiscard]] QByteArray takeLine(QLocalSocket *socket);
    // Handles one request line of the client, if it has one that may be handled now.
    bool handleOne(QLocalSocket *socket);
    void answer(QLocalSocket *socket, const QByteArray &line);
    void wait(QLocalSocket *socket);
    // What is left of a client once it has no request to handle this turn.
    void settle(QLocalSocket *socket);
    void keepListening();

    Handler handler_;
    QHash<QString, LongHandler> longHandlers_;
    QLocalServer server_;
    QString path_;
    QTimer watch_;
    // Clients with requests left over from an earlier turn, in the order they are served.
    QList<QPointer<QLocalSocket>> waiting_;
    QTimer turn_;
    // What was read of each client and not yet handled: at most one request line's worth.
    QHash<const QLocalSocket *, QByteArray> input_;
    // Clients whose request is being answered.
    QSet<const QLocalSocket *> busy_;
    int handledThisTurn_ = 0;
};
