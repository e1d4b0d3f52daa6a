/*
 * Listens on the given addresses, answers plain GETs from a fixed table of built-in pages and
 * turns a checked /socket request into a paired connection. A new socket passes makeRoom, joins
 * connections_ and from then on reports back by signal: a request head, a text, its end. A newly
 * paired phone gets the greeting at once, and its texts leave as commandReceived. When the server
 * itself drops a listed connection it cuts that connection's signals first, so onFinished handles
 * only ends that came from the connection.
 */
#include "webremote/webremoteserver.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "webremote/httprequesthead.h"
#include "webremote/pairingtoken.h"
#include "webremote/remoteconnection.h"
#include "webremote/websocketframes.h"

// Debug and info messages of this category stay off unless logging rules enable them.
Q_LOGGING_CATEGORY(lcWebRemote, "solvane.webremote", QtWarningMsg)

namespace {
// One servable path with its built-in resource and content type; a request can only pick a row, it
// never names a file.
struct PageFile {
    const char *path;
    const char *resource;
    const char *type;
};
constexpr PageFile pageFiles[] = {
    {"/", ":/webremote/index.html", "text/html; charset=utf-8"},
    {"/remote.css", ":/webremote/remote.css", "text/css; charset=utf-8"},
    {"/pairing.js", ":/webremote/pairing.js", "text/javascript; charset=utf-8"},
    {"/litwords.js", ":/webremote/litwords.js", "text/javascript; charset=utf-8"},
    {"/remote.js", ":/webremote/remote.js", "text/javascript; charset=utf-8"},
    {"/view", ":/webremote/view.html", "text/html; charset=utf-8"},
    {"/view.css", ":/webremote/view.css", "text/css; charset=utf-8"},
    {"/view.js", ":/webremote/view.js", "text/javascript; charset=utf-8"},
};

// Gives empty bytes when the resource cannot be opened, the same as for an empty one.
QByteArray resourceBytes(const char *path)
{
    QFile f{QString::fromLatin1(path)};
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// IPv6 addresses need brackets to keep their colons apart from the port's: ::1 and 8080 give
// [::1]:8080, the form browsers use in an Origin header.
QString hostPort(const QHostAddress &address, quint16 port)
{
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : address.toString();
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

const QList<QPair<QByteArray, QByteArray>> &pageHeaders()
{
    // The page fetches nothing from elsewhere and tells no one where it came from.
    static const QList<QPair<QByteArray, QByteArray>> headers{
        {"Content-Security-Policy",
         "default-src 'self'; connect-src 'self'; img-src 'self'; style-src 'self'; "
         "script-src 'self'; frame-ancestors 'none'"},
        {"Referrer-Policy", "no-referrer"},
        {"X-Content-Type-Options", "nosniff"},
        {"Cache-Control", "no-cache"},
    };
    return headers;
}

// After running out of descriptors a listener stops accepting; it tries again this soon.
constexpr int resumeAcceptingMs = 200;
// A connection that once held this much for its peer leaves the allocator with
// free memory it keeps unless asked to return it.
constexpr qint64 releaseAfterBytes = 256 * 1024;
// Single-shot and restarted by each such departure, so several phones leaving together cause one
// trim, a second after the last.
constexpr int releaseMemoryMs = 1000;

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
} // namespace

// The page lives in a static library: its resources need registering by hand.
static void registerPage()
{
    // The macro cannot be used inside a namespace, which is why this function stands outside the
    // anonymous one.
    Q_INIT_RESOURCE(webremote);
}

// Only sets the timers up; none runs yet. Two fire once per start, while the guessing summary
// repeats until logGuessingSummary stops it.
WebRemoteServer::WebRemoteServer(QObject *parent)
    : QObject(parent)
{
    registerPage();
    resumeAccepting_.setSingleShot(true);
    resumeAccepting_.setInterval(resumeAcceptingMs);
    connect(&resumeAccepting_, &QTimer::timeout, this, [this] {
        for (auto &listener : listeners_)
            listener->resumeAccepting();
    });
    guessingSummary_.setInterval(guessingSummaryMs);
    connect(&guessingSummary_, &QTimer::timeout, this, &WebRemoteServer::logGuessingSummary);
    releaseMemory_.setSingleShot(true);
    releaseMemory_.setInterval(releaseMemoryMs);
    connect(&releaseMemory_, &QTimer::timeout, this, &releaseFreedMemory);
}

// May still emit clientsChanged, when paired phones are closed, so a connected slot can run during
// destruction.
WebRemoteServer::~WebRemoteServer()
{
    stop();
}

// All or nothing: the earlier listeners are gone before the arguments are even checked, so after
// an error nothing listens, and the previous token_ stays.
QString WebRemoteServer::start(const QList<QHostAddress> &addresses, quint16 port,
                               const QString &token)
{
    stop();
    if (addresses.isEmpty())
        return tr("This computer is not on a local network. Connect it to the same Wi-Fi "
                  "or network as your phone.");
    // Port 0 would have the system pick a free port, a different one for each address.
    if (port == 0)
        return tr("Choose a port between 1024 and 65535.");
    // Held locally until every address listens. If the second of two fails, returning destroys the
    // first listener and closes its port.
    std::vector<std::unique_ptr<QTcpServer>> listeners;
    for (const QHostAddress &address : addresses) {
        auto tcp = std::make_unique<QTcpServer>();
        if (!tcp->listen(address, port)) {
            const bool taken = tcp->serverError() == QAbstractSocket::AddressInUseError;
            return taken ? tr("Port %1 is already in use by another program. Choose another "
                              "port.")
                               .arg(port)
                         : tr("Cannot listen on port %1: %2").arg(port).arg(tcp->errorString());
        }
        listeners.push_back(std::move(tcp));
    }
    // Connecting the signals this late loses nothing: newConnection comes from the event loop,
    // which does not run in between.
    listeners_ = std::move(listeners);
    for (auto &listener : listeners_) {
        QTcpServer *tcp = listener.get();
        connect(tcp, &QTcpServer::newConnection, this, [this, tcp] { onNewConnections(tcp); });
        // The listeners share one timer, and its timeout resumes all of them; a retry that fails
        // raises the error again and arms the next try.
        connect(tcp, &QTcpServer::acceptError, this, [this] { resumeAccepting_.start(); });
    }
    addresses_ = addresses;
    port_ = port;
    token_ = token;
    return {};
}

// Does nothing visible when already stopped. closeAll may emit clientsChanged, and a slot then
// finds listening() false but addresses() and port() still at their old values.
void WebRemoteServer::stop()
{
    resumeAccepting_.stop();
    listeners_.clear();
    // Going away, not refused: phones try again until the remote is back.
    closeAll(WebSocketFrames::GoingAway, false);
    addresses_.clear();
    port_ = 0;
}

int WebRemoteServer::clientCount() const
{
    return int(std::count_if(connections_.begin(), connections_.end(),
                             [](const RemoteConnection *c) { return c->paired(); }));
}

void WebRemoteServer::onNewConnections(QTcpServer *listener)
{
    // Takes every waiting socket; a null pointer ends the loop.
    while (QTcpSocket *socket = listener->nextPendingConnection()) {
        auto *connection =
            new RemoteConnection(socket, nextSerial_++, RemoteMessage::maxBytes, keepAlive_, this);
        // Asked before the new connection is listed, so the counts leave it out and it cannot be
        // picked as the one to give way.
        if (!makeRoom(connection->address())) {
            // No signal is connected yet, so onFinished never hears of this one.
            connection->abort();
            continue;
        }
        // Appending keeps the list oldest first, which makeRoom's search relies on.
        connections_.push_back(connection);
        connect(connection, &RemoteConnection::requestReceived, this, &WebRemoteServer::onRequest);
        connect(connection, &RemoteConnection::textReceived, this, &WebRemoteServer::onMessage);
        connect(connection, &RemoteConnection::finished, this, &WebRemoteServer::onFinished);
    }
}

// Checks the limit per address, then the total. With 8 connections from one address, 3 of them
// unpaired, the oldest of the 3 goes and the newcomer takes its place; with all 8 paired the
// newcomer is refused. A drop for the first limit also counts for the second: 64 in all become 63,
// and nobody else has to leave.
bool WebRemoteServer::makeRoom(const QHostAddress &address)
{
    // The oldest connection not yet paired gives way; paired phones are never pushed out.
    auto dropOldestUnpaired = [this](const std::function<bool(const RemoteConnection *)> &among) {
        const auto it =
            std::find_if(connections_.begin(), connections_.end(),
                         [&](const RemoteConnection *c) { return among(c) && !c->paired(); });
        if (it == connections_.end())
            return false;
        RemoteConnection *oldest = *it;
        connections_.erase(it);
        // Already off the list and never paired, so neither onFinished nor clientsChanged is
        // needed.
        oldest->disconnect(this);
        oldest->abort();
        return true;
    };
    auto fromAddress = [&address](const RemoteConnection *c) { return c->address() == address; };
    if (std::count_if(connections_.begin(), connections_.end(), fromAddress) >=
            maxConnectionsPerAddress &&
        !dropOldestUnpaired(fromAddress))
        return false;
    if (int(connections_.size()) >= maxConnections &&
        !dropOldestUnpaired([](const RemoteConnection *) { return true; }))
        return false;
    return true;
}

// A /socket request without the upgrade token falls through to the page table, which has no such
// row, and ends as 404.
void WebRemoteServer::onRequest(RemoteConnection *connection, const HttpRequestHead &head)
{
    if (head.method != "GET") {
        connection->respond(405, "Method Not Allowed", {{"Allow", "GET"}});
        return;
    }
    const QUrl url = QUrl::fromEncoded(head.target);
    if (url.path() == QLatin1String("/socket") && head.headerHasToken("upgrade", "websocket")) {
        onSocketRequest(connection, head);
        return;
    }
    // The prompter view takes its letter size and width in the query.
    const qsizetype query = head.target.indexOf('?');
    const QByteArray path = query < 0 ? head.target : head.target.first(query);
    // Compared byte for byte without decoding: "/view?a=1" was cut to "/view" and matches,
    // "/view/" does not.
    for (const PageFile &file : pageFiles) {
        if (path == file.path) {
            // A copy, since the shared list must not collect each file's content type.
            QList<QPair<QByteArray, QByteArray>> headers = pageHeaders();
            headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(file.type)));
            connection->respond(200, "OK", headers, resourceBytes(file.resource));
            return;
        }
    }
    connection->respond(404, "Not Found");
}

// Goes from cheap to costly: a malformed handshake gets 400 and does not count as an attempt, then
// the limiter is asked, and only then are origin and code compared. An address being held off is
// therefore refused even with the right code.
void WebRemoteServer::onSocketRequest(RemoteConnection *connection, const HttpRequestHead &head)
{
    if (!head.headerHasToken("connection", "upgrade") ||
        head.header("sec-websocket-version") != "13" ||
        QByteArray::fromBase64(head.header("sec-websocket-key")).size() != 16) {
        connection->respond(400, "Bad Request");
        return;
    }
    const QString peer = connection->address().toString();
    // A refusal says nothing of why: the socket just closes.
    if (!limiter_.allowed(peer)) {
        limiter_.turnedAway(peer);
        // Started only when idle: restarting it on each attempt would push the summary back for as
        // long as attempts kept coming.
        if (!guessingSummary_.isActive())
            guessingSummary_.start();
        connection->refuseSocket(head, WebSocketFrames::PolicyViolated);
        return;
    }
    const QUrl url = QUrl::fromEncoded(head.target);
    const QString given = QUrlQuery(url).queryItemValue(QStringLiteral("token"));
    if (url.path() != QLatin1String("/socket") ||
        !originAllowed(QString::fromUtf8(head.header("origin"))) ||
        !PairingToken::matches(token_, given)) {
        // A foreign origin counts as a failed attempt just like a wrong code, and both get the
        // same refusal.
        limiter_.failed(peer);
        if (!guessingSummary_.isActive())
            guessingSummary_.start();
        connection->refuseSocket(head, WebSocketFrames::PolicyViolated);
        return;
    }
    limiter_.succeeded(peer);
    connection->pair(head);
    // The greeting goes out before clientsChanged, so a slot that broadcasts on that signal sends
    // after the phone has its starting state.
    if (greeting_)
        for (const Message &message : greeting_())
            connection->sendText(message.kind, message.text);
    Q_EMIT clientsChanged();
}

// Runs once a minute while the timer is active. The first tick without a summary stops it, and the
// next refused attempt starts it again.
void WebRemoteServer::logGuessingSummary()
{
    const std::optional<AttemptLimiter::Summary> summary = limiter_.takeSummary();
    if (!summary) {
        guessingSummary_.stop();
        return;
    }
    const QString addresses = summary->addresses >= AttemptLimiter::maxAddresses
                                  ? QStringLiteral("%1 or more").arg(summary->addresses)
                                  : QString::number(summary->addresses);
    qCWarning(lcWebRemote).noquote()
        << QStringLiteral("in the last minute: %1 wrong pairing codes, %2 attempts turned away "
                          "unheard, from %3 addresses")
               .arg(summary->wrongCodes)
               .arg(summary->turnedAway)
               .arg(addresses);
}

bool WebRemoteServer::originAllowed(const QString &origin) const
{
    for (const QHostAddress &address : addresses_) {
        if (origin == QStringLiteral("http://") + hostPort(address, port_))
            return true;
        // "localhost" names this computer only: a page opened so (a browser
        // source given that address) is ours; any other name is another site's,
        // even one that resolves to this computer.
        if (address.isLoopback() && origin == QStringLiteral("http://localhost:%1").arg(port_))
            return true;
    }
    return false;
}

void WebRemoteServer::onMessage(RemoteConnection *connection, const QString &message)
{
    // With commands switched off the text is not even parsed; the sender sees the same refusal as
    // for an unknown message.
    const std::optional<RemoteMessage::Command> command =
        takesCommands_ ? RemoteMessage::parse(message) : std::nullopt;
    if (!command) {
        connection->sendText(Outbox::Kind::Reply, QStringLiteral(R"({"type":"refused"})"));
        return;
    }
    Q_EMIT commandReceived(*command);
}

void WebRemoteServer::onFinished(RemoteConnection *connection)
{
    const auto it = std::find(connections_.begin(), connections_.end(), connection);
    if (it == connections_.end())
        return;
    // Read while the connection still exists; the signal waits until after the erase, so
    // clientCount() is right in its slots.
    const bool wasPaired = connection->paired();
    connections_.erase(it);
    if (connection->mostQueuedBytes() >= releaseAfterBytes)
        releaseMemory_.start();
    if (wasPaired)
        Q_EMIT clientsChanged();
}

// Closes all connections or just the paired ones, keeping the rest in order. However many phones
// go, clientsChanged comes once, after the list is replaced.
void WebRemoteServer::closeAll(quint16 code, bool pairedOnly)
{
    bool anyPaired = false;
    std::vector<RemoteConnection *> keep;
    for (RemoteConnection *connection : connections_) {
        if (pairedOnly && !connection->paired()) {
            keep.push_back(connection);
            continue;
        }
        anyPaired = anyPaired || connection->paired();
        // Without this, a finished signal during close would make onFinished erase from the list
        // this loop walks.
        connection->disconnect(this);
        connection->close(code);
    }
    connections_ = std::move(keep);
    if (anyPaired)
        Q_EMIT clientsChanged();
}

// Setting the same token again still disconnects every paired phone.
void WebRemoteServer::setToken(const QString &token)
{
    token_ = token;
    // Refused: the page tells its user to pair again rather than retrying.
    closeAll(WebSocketFrames::PolicyViolated, true);
}

void WebRemoteServer::broadcast(Outbox::Kind kind, const QString &message)
{
    // Framed once: every phone's queue shares the same bytes.
    const QByteArray frame = WebSocketFrames::frame(WebSocketFrames::Text, message.toUtf8());
    // A copy: a phone too far behind is dropped, and leaves the list, while it is sent to.
    const std::vector<RemoteConnection *> connections = connections_;
    for (RemoteConnection *connection : connections)
        connection->send(kind, frame);
}

// A broadcast frame counts once for each phone it waits for, although the queues share its bytes:
// 1000 bytes waiting for three phones add 3000.
qint64 WebRemoteServer::queuedBytes() const
{
    qint64 bytes = 0;
    for (const RemoteConnection *connection : connections_)
        bytes += connection->queuedBytes();
    return bytes;
}
