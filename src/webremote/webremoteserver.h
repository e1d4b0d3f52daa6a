#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QWebSocketProtocol>

#include <functional>
#include <memory>
#include <vector>

#include "attemptlimiter.h"
#include "remotemessage.h"

class QHttpServer;
class QWebSocket;

// The phone remote's network side: serves the page over HTTP and takes paired
// phones over a WebSocket at /socket?token=…, checking the page's origin and the
// pairing code (constant-time, slowed down per address after wrong codes).
// It knows nothing of the prompter: commands go out as a signal, and what phones
// should see comes in as ready-made text messages.
class WebRemoteServer : public QObject {
    Q_OBJECT
public:
    explicit WebRemoteServer(QObject *parent = nullptr);
    ~WebRemoteServer() override;
    Q_DISABLE_COPY_MOVE(WebRemoteServer)

    // Listens on every address at `port`; the user-facing reason when it cannot
    // (nothing listens then), or an empty string.
    QString start(const QList<QHostAddress> &addresses, quint16 port, const QString &token);
    // Closes every phone and every listening socket.
    void stop();
    [[nodiscard]] bool listening() const { return http_ != nullptr; }
    [[nodiscard]] quint16 port() const { return port_; }
    [[nodiscard]] const QList<QHostAddress> &addresses() const { return addresses_; }

    // A new pairing code: every phone paired with the old one is disconnected.
    void setToken(const QString &token);
    [[nodiscard]] int clientCount() const { return int(clients_.size()); }

    // Sends a text message to every paired phone.
    void broadcast(const QString &message);
    // The messages a phone gets the moment it is paired (the whole state).
    void setGreeting(std::function<QStringList()> greeting) { greeting_ = std::move(greeting); }

    // Wrong-code attempts are limited per address; tests reach in with a clock.
    [[nodiscard]] AttemptLimiter &limiter() { return limiter_; }

Q_SIGNALS:
    void commandReceived(const RemoteMessage::Command &command);
    void clientsChanged();

private:
    void addRoutes();
    void onWebSocket();
    [[nodiscard]] bool originAllowed(const QString &origin) const;
    void onMessage(QWebSocket *socket, const QString &message);
    void drop(QWebSocket *socket);
    void dropAll(QWebSocketProtocol::CloseCode code);

    std::unique_ptr<QHttpServer> http_;
    QList<QHostAddress> addresses_;
    quint16 port_ = 0;
    QString token_;
    AttemptLimiter limiter_;
    std::vector<std::unique_ptr<QWebSocket>> clients_;
    std::function<QStringList()> greeting_;
};
