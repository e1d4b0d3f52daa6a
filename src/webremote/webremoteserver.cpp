#include "webremoteserver.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QUrlQuery>
#include <QWebSocket>

#include "pairingtoken.h"

namespace {
struct PageFile {
    const char *path;
    const char *resource;
    const char *type;
};
constexpr PageFile pageFiles[] = {
    {"/", ":/webremote/index.html", "text/html; charset=utf-8"},
    {"/remote.css", ":/webremote/remote.css", "text/css; charset=utf-8"},
    {"/remote.js", ":/webremote/remote.js", "text/javascript; charset=utf-8"},
};

QByteArray resourceBytes(const char *path)
{
    QFile f{QString::fromLatin1(path)};
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString hostPort(const QHostAddress &address, quint16 port)
{
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : address.toString();
    return QStringLiteral("%1:%2").arg(host).arg(port);
}
} // namespace

// The page lives in a static library: its resources need registering by hand.
static void registerPage()
{
    Q_INIT_RESOURCE(webremote);
}

WebRemoteServer::WebRemoteServer(QObject *parent)
    : QObject(parent)
{
    registerPage();
}

WebRemoteServer::~WebRemoteServer()
{
    stop();
}

QString WebRemoteServer::start(const QList<QHostAddress> &addresses, quint16 port,
                               const QString &token)
{
    stop();
    if (addresses.isEmpty())
        return tr("This computer is not on a local network. Connect it to the same Wi-Fi "
                  "or network as your phone.");
    if (port == 0)
        return tr("Choose a port between 1024 and 65535.");
    auto http = std::make_unique<QHttpServer>();
    QList<QTcpServer *> servers;
    for (const QHostAddress &address : addresses) {
        auto *tcp = new QTcpServer(http.get());
        if (!tcp->listen(address, port)) {
            const bool taken = tcp->serverError() == QAbstractSocket::AddressInUseError;
            return taken ? tr("Port %1 is already in use by another program. Choose another "
                              "port.")
                               .arg(port)
                         : tr("Cannot listen on port %1: %2").arg(port).arg(tcp->errorString());
        }
        servers.append(tcp);
    }
    http_ = std::move(http);
    for (QTcpServer *tcp : servers)
        http_->bind(tcp);
    addresses_ = addresses;
    port_ = port;
    token_ = token;
    addRoutes();
    connect(http_.get(), &QHttpServer::newWebSocketConnection, this, &WebRemoteServer::onWebSocket);
    return {};
}

void WebRemoteServer::stop()
{
    // Going away, not refused: phones try again until the remote is back.
    dropAll(QWebSocketProtocol::CloseCodeGoingAway);
    http_.reset();
    addresses_.clear();
    port_ = 0;
}

void WebRemoteServer::addRoutes()
{
    for (const PageFile &file : pageFiles) {
        const QByteArray body = resourceBytes(file.resource);
        const QByteArray type = file.type;
        http_->route(QString::fromLatin1(file.path), [body, type] {
            QHttpServerResponse response(type, body);
            // The page fetches nothing from elsewhere and tells no one where it came from.
            response.setHeader("Content-Security-Policy",
                               "default-src 'self'; connect-src 'self'; img-src 'self'; "
                               "style-src 'self'; script-src 'self'; frame-ancestors 'none'");
            response.setHeader("Referrer-Policy", "no-referrer");
            response.setHeader("X-Content-Type-Options", "nosniff");
            response.setHeader("Cache-Control", "no-cache");
            return response;
        });
    }
    // Qt hands a connection to its WebSocket side only when a route took the
    // request and wrote nothing back; a plain request for the socket finds nothing.
    http_->route(QStringLiteral("/socket"),
                 [](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                     if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
                         responder.write(QHttpServerResponder::StatusCode::NotFound);
                 });
}

bool WebRemoteServer::originAllowed(const QString &origin) const
{
    for (const QHostAddress &address : addresses_)
        if (origin == QStringLiteral("http://") + hostPort(address, port_))
            return true;
    return false;
}

void WebRemoteServer::onWebSocket()
{
    while (http_ && http_->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = http_->nextPendingWebSocketConnection();
        if (!socket)
            continue;
        const QString peer = socket->peerAddress().toString();
        // A refusal says nothing of why: the socket just closes.
        auto refuse = [&socket] {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            socket.release()->deleteLater();
        };
        if (!limiter_.allowed(peer)) {
            refuse();
            continue;
        }
        const QUrl url = socket->requestUrl();
        const QString given = QUrlQuery(url).queryItemValue(QStringLiteral("token"));
        if (url.path() != QLatin1String("/socket") || !originAllowed(socket->origin()) ||
            !PairingToken::matches(token_, given)) {
            limiter_.failed(peer);
            refuse();
            continue;
        }
        limiter_.succeeded(peer);
        QWebSocket *s = socket.get();
        s->setMaxAllowedIncomingMessageSize(RemoteMessage::maxBytes);
        s->setMaxAllowedIncomingFrameSize(RemoteMessage::maxBytes);
        connect(s, &QWebSocket::textMessageReceived, this,
                [this, s](const QString &message) { onMessage(s, message); });
        connect(s, &QWebSocket::disconnected, this, [this, s] { drop(s); });
        clients_.push_back(std::move(socket));
        if (greeting_)
            for (const QString &message : greeting_())
                s->sendTextMessage(message);
        Q_EMIT clientsChanged();
    }
}

void WebRemoteServer::onMessage(QWebSocket *socket, const QString &message)
{
    const std::optional<RemoteMessage::Command> command = RemoteMessage::parse(message);
    if (!command) {
        socket->sendTextMessage(QStringLiteral(R"({"type":"refused"})"));
        return;
    }
    Q_EMIT commandReceived(*command);
}

void WebRemoteServer::drop(QWebSocket *socket)
{
    for (auto it = clients_.begin(); it != clients_.end(); ++it) {
        if (it->get() == socket) {
            it->release()->deleteLater();
            clients_.erase(it);
            Q_EMIT clientsChanged();
            return;
        }
    }
}

void WebRemoteServer::dropAll(QWebSocketProtocol::CloseCode code)
{
    if (clients_.empty())
        return;
    std::vector<std::unique_ptr<QWebSocket>> closing;
    closing.swap(clients_);
    for (auto &socket : closing) {
        socket->disconnect(this);
        socket->close(code);
        socket.release()->deleteLater();
    }
    Q_EMIT clientsChanged();
}

void WebRemoteServer::setToken(const QString &token)
{
    token_ = token;
    // Refused: the page tells its user to pair again rather than retrying.
    dropAll(QWebSocketProtocol::CloseCodePolicyViolated);
}

void WebRemoteServer::broadcast(const QString &message)
{
    for (auto &socket : clients_)
        socket->sendTextMessage(message);
}
