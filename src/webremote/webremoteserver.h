#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "webremote/attemptlimiter.h"
#include "webremote/outbox.h"
#include "webremote/remoteconnection.h"
#include "webremote/remotemessage.h"

struct HttpRequestHead;
class QTcpServer;
class QTcpSocket;

// The phone remote's network side: serves the page over HTTP and takes paired
// phones over a WebSocket at /socket?token=…, checking the page's origin and the
// pairing code (constant-time, slowed down per address after wrong codes, which
// are logged as a summary once a minute rather than one line each).
// Everything a peer can send is capped: connections in all and per address, the
// time an unpaired one may stay, the bytes of a request, the size of a message,
// what waits for a phone that reads slowly, how long a paired phone may be silent.
// It knows nothing of the prompter: commands go out as a signal, and what phones
// should see comes in as ready-made text messages.
class WebRemoteServer : public QObject {
    Q_OBJECT
public:
    static constexpr int maxConnections = 64;
    static constexpr int maxConnectionsPerAddress = 8;

    explicit WebRemoteServer(QObject *parent = nullptr);
    ~WebRemoteServer() override;
    Q_DISABLE_COPY_MOVE(WebRemoteServer)

    // Listens on every address at `port`; the user-facing reason when it cannot
    // (nothing listens then), or an empty string.
    QString start(const QList<QHostAddress> &addresses, quint16 port, const QString &token);
    // Closes every phone and every listening socket.
    void stop();
    [[nodiscard]] bool listening() const { return !listeners_.empty(); }
    [[nodiscard]] quint16 port() const { return port_; }
    [[nodiscard]] const QList<QHostAddress> &addresses() const { return addresses_; }

    // A new pairing code: every phone paired with the old one is disconnected.
    void setToken(const QString &token);
    // Paired phones.
    [[nodiscard]] int clientCount() const;
    // Every open connection, paired or not.
    [[nodiscard]] int connectionCount() const { return int(connections_.size()); }

    struct Message {
        Outbox::Kind kind;
        QString text;
    };
    // Sends a text message to every paired phone; a phone still waiting for an
    // older one of the same kind gets only this one.
    void broadcast(Outbox::Kind kind, const QString &message);
    // The messages a phone gets the moment it is paired (the whole state).
    void setGreeting(std::function<QList<Message>()> greeting) { greeting_ = std::move(greeting); }
    // How often paired phones are pinged and how long one may be silent (tests shorten them).
    void setKeepAlive(RemoteConnection::KeepAlive keepAlive) { keepAlive_ = keepAlive; }
    // Whether what pages send is taken as commands; when not (a view that only
    // shows), every message gets a refusal and nothing else.
    void setTakesCommands(bool takes) { takesCommands_ = takes; }
    // Bytes waiting to go out to every phone together.
    [[nodiscard]] qint64 queuedBytes() const;

    // Wrong-code attempts are limited per address; tests reach in with a clock.
    static constexpr int guessingSummaryMs = 60000;
    [[nodiscard]] AttemptLimiter &limiter() { return limiter_; }

Q_SIGNALS:
    void commandReceived(const RemoteMessage::Command &command);
    void clientsChanged();

private:
    void onNewConnections(QTcpServer *listener);
    // Makes room for one more connection from `address`; false when there is none to make.
    bool makeRoom(const QHostAddress &address);
    void onRequest(RemoteConnection *connection, const HttpRequestHead &head);
    void onSocketRequest(RemoteConnection *connection, const HttpRequestHead &head);
    [[nodiscard]] bool originAllowed(const QString &origin) const;
    void onMessage(RemoteConnection *connection, const QString &message);
    void onFinished(RemoteConnection *connection);
    void closeAll(quint16 code, bool pairedOnly);
    void logGuessingSummary();

    std::vector<std::unique_ptr<QTcpServer>> listeners_;
    QList<QHostAddress> addresses_;
    quint16 port_ = 0;
    QString token_;
    AttemptLimiter limiter_;
    std::vector<RemoteConnection *> connections_; // oldest first; each deletes itself
    quint64 nextSerial_ = 0;
    QTimer resumeAccepting_;
    QTimer guessingSummary_;
    // Gives the memory a backed-up phone held back to the system once it is gone.
    QTimer releaseMemory_;
    RemoteConnection::KeepAlive keepAlive_;
    std::function<QList<Message>()> greeting_;
    bool takesCommands_ = true;
};
