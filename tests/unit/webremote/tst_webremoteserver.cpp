/*
 * Drives a WebRemoteServer over real loopback sockets, with server and clients in one thread and
 * one event loop. init() makes a new code, port and server before each test or data row, and
 * cleanup() destroys the server afterwards. Well-behaved clients come from connectPhone(), which
 * uses QWebSocket; those that stall, flood or send bad frames come from rawConnect() and
 * rawPhone(), where the test writes the bytes itself. Waiting is done mainly with qWaitFor and the
 * QTRY macros, because they keep the event loop turning so that both sides progress. Results are
 * read from what a client received, whether it was closed, the commandReceived signal and the
 * server's counters.
 */
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>

#include "webremote/httprequesthead.h"
#include "webremote/pairingtoken.h"
#include "webremote/remoteconnection.h"
#include "webremote/webremoteserver.h"

// The phone remote's server on the loopback address, against real WebSocket
// and HTTP clients: who gets in, what a refusal looks like, and when nothing listens.
class TestWebRemoteServer : public QObject {
    Q_OBJECT
    const QHostAddress loopback{QHostAddress::LocalHost};
    // Set anew by init() for each row. The helpers that build URLs, origins and handshakes read
    // token_ and port_ at call time, so they are only useful once init() has run.
    QString token_;
    quint16 port_ = 0;
    std::unique_ptr<WebRemoteServer> server_;

    static quint16 freePort()
    {
        // Port 0 lets the system choose an unused port. The probe's destructor releases it on
        // return, which leaves the number free for the server to bind in init().
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
    // The origin a page loaded from this server would have. The port is part of it, so a page on
    // another port of the same machine counts as a different origin.
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QUrl socketUrl(const QString &token) const
    {
        return QUrl(QStringLiteral("ws://127.0.0.1:%1/socket?token=%2").arg(port_).arg(token));
    }

    // Held on the heap because the signal handlers in connectPhone() keep a raw pointer to it;
    // handing the unique_ptr to the caller does not move the object they write to.
    struct Phone {
        std::unique_ptr<QWebSocket> socket;
        QStringList received;
        bool closed = false;
    };
    // Opens a WebSocket and waits until it is paired (a greeting arrives) or dropped.
    std::unique_ptr<Phone> connectPhone(const QUrl &url, const QString &origin)
    {
        auto phone = std::make_unique<Phone>();
        // The origin becomes the Origin header of the handshake. With an empty string QWebSocket
        // sends no such header, which is how the "no origin" row is made.
        phone->socket = std::make_unique<QWebSocket>(origin);
        Phone *p = phone.get();
        connect(p->socket.get(), &QWebSocket::textMessageReceived, this,
                [p](const QString &m) { p->received << m; });
        connect(p->socket.get(), &QWebSocket::disconnected, this, [p] { p->closed = true; });
        p->socket->open(url);
        // The result is not checked here: after 5 seconds the phone is returned even if it was
        // neither greeted nor dropped, and the caller's checks on received and closed then fail.
        [[maybe_unused]] const bool settled =
            QTest::qWaitFor([p] { return !p->received.isEmpty() || p->closed; }, 5000);
        return phone;
    }
    // A bare TCP connection from `from` (any 127.x.y.z is this machine).
    std::unique_ptr<QTcpSocket> rawConnect(const QHostAddress &from = QHostAddress::LocalHost)
    {
        auto s = std::make_unique<QTcpSocket>();
        // Binding before connecting fixes the source address, so that one machine can appear to
        // the server as many different clients.
        s->bind(from);
        s->connectToHost(loopback, port_);
        // Waiting in the event loop, so that the server takes each one as it comes.
        [[maybe_unused]] const bool connected =
            QTest::qWaitFor([&s] { return s->state() == QAbstractSocket::ConnectedState; }, 2000);
        return s;
    }
    static bool closedByServer(QTcpSocket &s, int ms = 2000)
    {
        return QTest::qWaitFor(
            [&s] {
                // Draining is part of the wait. A socket with a limited read buffer stops reading
                // when that is full and would not notice the end of the connection, so the state
                // would stay connected until the timeout.
                s.readAll();
                return s.state() == QAbstractSocket::UnconnectedState;
            },
            ms);
    }
    QByteArray handshake(const QString &token) const
    {
        // The head must end with the empty line, or the server would go on waiting for more
        // headers. The key can be the same each time because the tests look only at the 101
        // status, not at the accept value computed from the key.
        return QStringLiteral("GET /socket?token=%1 HTTP/1.1\r\nHost: 127.0.0.1:%2\r\n"
                              "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                              "Sec-WebSocket-Version: 13\r\nOrigin: %3\r\n\r\n")
            .arg(token)
            .arg(port_)
            .arg(origin())
            .toLatin1();
    }
    // Completes the WebSocket handshake by hand, as a client that breaks the rules would;
    // `reading` false: one that soon stops taking what the server sends.
    std::unique_ptr<QTcpSocket> rawPhone(bool reading = true)
    {
        auto s = rawConnect();
        // Once 16 KiB are waiting unread, Qt stops taking data from the kernel. The kernel's
        // buffers then fill up and the server's writes stall, which is the state the queue tests
        // need. The limit is set before the handshake so that it holds from the first answer on.
        if (!reading)
            s->setReadBufferSize(16 * 1024);
        s->write(handshake(token_));
        [[maybe_unused]] const bool answered = QTest::qWaitFor(
            [&s] {
                // peek leaves the bytes in place, so a caller can still read the answer's head
                // itself. A refusal that closes the connection also ends the wait.
                return s->peek(4096).contains("\r\n\r\n") ||
                       s->state() != QAbstractSocket::ConnectedState;
            },
            2000);
        return s;
    }
    // A client's text frame (masked unless told otherwise; the mask is all zeros then).
    static QByteArray textFrame(const QByteArray &payload, bool masked = true)
    {
        // 0x81 marks a final frame with the text opcode. The ping test overwrites just this byte,
        // as length and masking are laid out the same way for a ping.
        QByteArray out(1, char(0x81));
        // Lengths up to 125 fit in the second byte. From 126 on, that byte holds the marker 126
        // and two bytes follow, high one first: 300 is sent as 126, 0x01, 0x2c. The 64-bit form is
        // not written, so a payload must not exceed 65535 bytes.
        if (payload.size() < 126) {
            out.append(char((masked ? 0x80 : 0) | payload.size()));
        } else {
            out.append(char((masked ? 0x80 : 0) | 126));
            out.append(char(payload.size() >> 8));
            out.append(char(payload.size() & 0xff));
        }
        if (!masked)
            return out + payload;
        const char key[4] = {0x12, 0x34, 0x56, 0x78};
        out.append(key, 4);
        // Each byte is XORed with the key byte at its position modulo 4, so the fifth byte uses
        // 0x12 again. The receiver undoes it with the same operation and the key sent just before
        // the payload.
        for (qsizetype i = 0; i < payload.size(); ++i)
            out.append(char(payload[i] ^ key[i % 4]));
        return out;
    }
    // The blocking wait works although the server shares this thread: the kernel completes a
    // connection to a listening port by itself, before the server accepts it. A port without a
    // listener makes the wait return false.
    bool listening(quint16 port) const
    {
        QTcpSocket probe;
        probe.connectToHost(loopback, port);
        return probe.waitForConnected(1000);
    }

private Q_SLOTS:
    void init()
    {
        token_ = PairingToken::generate();
        port_ = freePort();
        server_ = std::make_unique<WebRemoteServer>();
        // Set before start() so that the first phone already gets it. connectPhone() takes the
        // arrival of a message as the sign of being paired, so without a greeting it would run
        // into its timeout.
        server_->setGreeting([] {
            return QList<WebRemoteServer::Message>{
                {Outbox::Kind::State, QStringLiteral(R"({"type":"state"})")}};
        });
        // start() reports a problem as text, so an empty string means that the server is
        // listening.
        QCOMPARE(server_->start({loopback}, port_, token_), QString());
    }
    void cleanup() { server_.reset(); }

    void servesThePageAndNothingElse()
    {
        QNetworkAccessManager net;
        auto get = [&](const QString &path) {
            std::unique_ptr<QNetworkReply> reply(net.get(QNetworkRequest(QUrl(origin() + path))));
            [[maybe_unused]] const bool done =
                QTest::qWaitFor([&] { return reply->isFinished(); }, 5000);
            // Returns the status and, in one byte array, the policy header, a '|' and the body, so
            // that a caller can search both with contains().
            return std::make_pair(
                reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->rawHeader("Content-Security-Policy") + '|' + reply->readAll());
        };
        const auto [status, page] = get(QStringLiteral("/"));
        QCOMPARE(status, 200);
        QVERIFY(page.contains("default-src 'self'"));
        QVERIFY(page.contains("aria-label=\"Back to the start\""));
        QCOMPARE(get(QStringLiteral("/remote.js")).first, 200);
        QCOMPARE(get(QStringLiteral("/pairing.js")).first, 200);
        // The prompter view, with its letter size and width in the query.
        const auto [viewStatus, view] = get(QStringLiteral("/view?size=60&width=1200"));
        QCOMPARE(viewStatus, 200);
        QVERIFY(view.contains("default-src 'self'") && view.contains("src=\"view.js\""));
        // A query does not change which file is served, but the path must match as a whole:
        // "/view.js?x" is found while "/views" is not. "/socket" asked for as a plain page,
        // without an upgrade, is a 404 too.
        QCOMPARE(get(QStringLiteral("/view.js?x")).first, 200);
        QCOMPARE(get(QStringLiteral("/views")).first, 404);
        QCOMPARE(get(QStringLiteral("/../scripts.json")).first, 404);
        QCOMPARE(get(QStringLiteral("/socket")).first, 404);
    }

    void pairing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("paired");
        QTest::newRow("right code, page's origin") << "/socket"
                                                   << ""
                                                   << "" << true;
        QTest::newRow("wrong code") << "/socket" << PairingToken::generate() << "" << false;
        QTest::newRow("no code") << "/socket"
                                 << "-"
                                 << "" << false;
        QTest::newRow("other site's origin") << "/socket"
                                             << ""
                                             << "http://evil.example" << false;
        QTest::newRow("other port's origin") << "/socket"
                                             << ""
                                             << "http://127.0.0.1:1" << false;
        // A loopback server's page may have been opened as localhost, which
        // only this computer resolves; any other name is another site.
        QTest::newRow("localhost's origin") << "/socket"
                                            << ""
                                            << "localhost" << true;
        QTest::newRow("localhost, other port") << "/socket"
                                               << ""
                                               << "http://localhost:1" << false;
        QTest::newRow("no origin") << "/socket"
                                   << ""
                                   << "-" << false;
        QTest::newRow("other path") << "/other"
                                    << ""
                                    << "" << false;
    }
    void pairing()
    {
        QFETCH(QString, path);
        QFETCH(QString, token);
        QFETCH(QString, origin);
        QFETCH(bool, paired);
        // For "no code" the token is "-", so code becomes empty here and the whole query is
        // removed below, since socketUrl() would still leave "?token=" in the address. For "wrong
        // code" the generated token passes through unchanged.
        const QString code = token.isEmpty() ? token_ : token == u'-' ? QString() : token;
        const QString from = origin.isEmpty() ? this->origin()
                             : origin == u'-' ? QString()
                             : origin == QLatin1String("localhost")
                                 ? QStringLiteral("http://localhost:%1").arg(port_)
                                 : origin;
        QUrl url = socketUrl(code);
        url.setPath(path);
        if (token == u'-')
            url.setQuery(QString());
        QSignalSpy commands(server_.get(), &WebRemoteServer::commandReceived);
        auto phone = connectPhone(url, from);
        if (paired) {
            // Comparing the whole list shows that the greeting came exactly once and that nothing
            // else was sent with it.
            QCOMPARE(phone->received, QStringList{QStringLiteral(R"({"type":"state"})")});
            QCOMPARE(server_->clientCount(), 1);
            phone->socket->sendTextMessage(QStringLiteral(R"({"command":"faster"})"));
            QTRY_COMPARE(commands.size(), 1);
        } else {
            QTRY_VERIFY(phone->closed);
            QVERIFY(phone->received.isEmpty()); // a refusal and nothing else
            QCOMPARE(server_->clientCount(), 0);
            phone->socket->sendTextMessage(QStringLiteral(R"({"command":"faster"})"));
            // A command that must not arrive gives no signal to wait for, so the event loop runs
            // for a short while to give a stray one the chance to show up.
            QTest::qWait(50);
            QCOMPARE(commands.size(), 0);
        }
    }

    void malformedMessagesAreRefusedAndChangeNothing()
    {
        QSignalSpy commands(server_.get(), &WebRemoteServer::commandReceived);
        auto phone = connectPhone(socketUrl(token_), origin());
        QCOMPARE(server_->clientCount(), 1);
        phone->socket->sendTextMessage(QStringLiteral(R"({"command":"quit"})"));
        // The text inside is a valid command, so only the binary frame type can keep it from
        // running. The count of 2 below is the greeting plus one refusal.
        phone->socket->sendBinaryMessage(QByteArray(R"({"command":"faster"})"));
        QTRY_COMPARE(phone->received.size(), 2);
        QCOMPARE(phone->received.last(), QStringLiteral(R"({"type":"refused"})"));
        // Far beyond any command: the connection is dropped rather than read.
        phone->socket->sendTextMessage(QString(64 * 1024, u'x'));
        QTRY_VERIFY(phone->closed);
        QCOMPARE(commands.size(), 0);
    }

    // A server that only shows (the prompter view) runs nothing a page sends,
    // not even a command the phone may send.
    void aViewOnlyServerTakesNoCommands()
    {
        // Changed while the server is already listening but before the page connects, so the
        // setting takes effect without a restart.
        server_->setTakesCommands(false);
        QSignalSpy commands(server_.get(), &WebRemoteServer::commandReceived);
        auto view = connectPhone(socketUrl(token_), origin());
        QCOMPARE(server_->clientCount(), 1);
        view->socket->sendTextMessage(QStringLiteral(R"({"command":"play-pause"})"));
        QTRY_COMPARE(view->received.size(), 2);
        QCOMPARE(view->received.last(), QStringLiteral(R"({"type":"refused"})"));
        QCOMPARE(commands.size(), 0);
        // A refused command costs the page nothing but the reply: unlike the oversized message in
        // the test above, it does not end the connection.
        QCOMPARE(server_->clientCount(), 1);
    }

    void guessingLocksTheAddressOutEvenForTheRightCode()
    {
        for (int i = 0; i <= AttemptLimiter::freeFailures; ++i)
            QVERIFY(connectPhone(socketUrl(PairingToken::generate()), origin())->closed);
        auto phone = connectPhone(socketUrl(token_), origin());
        QTRY_VERIFY(phone->closed);
        QVERIFY(phone->received.isEmpty());
    }

    void guessesFromManyAddressesShutOutNoPhone()
    {
        int paired = 0;
        for (int round = 0; round < 5; ++round) {
            // Wrong codes from 40 addresses at once, as fast as the server takes them.
            std::vector<std::unique_ptr<QTcpSocket>> guesses;
            for (int i = 0; i < 40; ++i) {
                // Each guess has its own address: the last part runs from 1 to 200, for example 2
                // * 40 + 5 + 1 = 86 for round 2, guess 5. No address fails twice, so this tests
                // what failures add up to across addresses, not the lockout of a single one.
                guesses.push_back(
                    rawConnect(QHostAddress(QStringLiteral("127.0.3.%1").arg(round * 40 + i + 1))));
                guesses.back()->write(handshake(PairingToken::generate()));
            }
            for (auto &guess : guesses)
                QVERIFY(closedByServer(*guess));
            auto phone = connectPhone(socketUrl(token_), origin());
            // The phone goes out of scope at the end of each round, so it has to pair again after
            // every burst. Counting instead of checking at once lets all five rounds run and shows
            // how many succeeded.
            paired += phone->received.isEmpty() ? 0 : 1;
        }
        QCOMPARE(paired, 5);
    }

    void aNewCodeDisconnectsEveryPhone()
    {
        auto first = connectPhone(socketUrl(token_), origin());
        auto second = connectPhone(socketUrl(token_), origin());
        QCOMPARE(server_->clientCount(), 2);
        const QString old = token_;
        server_->setToken(PairingToken::generate());
        QTRY_VERIFY(first->closed && second->closed);
        QCOMPARE(server_->clientCount(), 0);
        // Dropping the phones is not enough: the old code must also be useless for coming back.
        QVERIFY(connectPhone(socketUrl(old), origin())->closed);
    }

    void broadcastsReachEveryPairedPhone()
    {
        auto first = connectPhone(socketUrl(token_), origin());
        auto second = connectPhone(socketUrl(token_), origin());
        // Both greeted, so that last() below always has an element to read.
        QVERIFY(!first->received.isEmpty() && !second->received.isEmpty());
        server_->broadcast(Outbox::Kind::State, QStringLiteral("hello"));
        QTRY_COMPARE(first->received.last(), QStringLiteral("hello"));
        QTRY_COMPARE(second->received.last(), QStringLiteral("hello"));
    }

    void stoppedMeansNothingListens()
    {
        auto phone = connectPhone(socketUrl(token_), origin());
        QVERIFY(listening(port_));
        server_->stop();
        QTRY_VERIFY(phone->closed);
        // Checked with a new connection, since a closed phone alone would not show that the port
        // was given up.
        QVERIFY(!listening(port_));
    }

    void connectionsAreCappedOldestUnpairedFirst()
    {
        auto phone = connectPhone(socketUrl(token_), origin());
        QCOMPARE(server_->clientCount(), 1);
        // One address: the oldest idle connection gives way, the paired phone stays.
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < WebRemoteServer::maxConnectionsPerAddress + 3; ++i)
            idle.push_back(rawConnect());
        // The paired phone counts towards the cap as well. With it there were
        // maxConnectionsPerAddress + 4 connections, so four had to go: idle[0] to idle[3], the
        // oldest unpaired ones. That is why idle[3] is checked as the last to give way.
        QTRY_COMPARE(server_->connectionCount(), WebRemoteServer::maxConnectionsPerAddress);
        QVERIFY(closedByServer(*idle.front()));
        QVERIFY(closedByServer(*idle[3]));
        QCOMPARE(idle.back()->state(), QAbstractSocket::ConnectedState);
        QVERIFY(!phone->closed);
        QCOMPARE(server_->clientCount(), 1);
        // Many addresses: no more than the cap in all, the oldest unpaired dropped first.
        for (int i = 0; i < WebRemoteServer::maxConnections + 10; ++i)
            idle.push_back(rawConnect(QHostAddress(QStringLiteral("127.0.1.%1").arg(i + 1))));
        QTRY_COMPARE(server_->connectionCount(), WebRemoteServer::maxConnections);
        // The first batch filled indexes 0 to maxConnectionsPerAddress + 2, so this is the first
        // connection of the second batch. More new ones were opened than the total allows, so even
        // the oldest of these must be gone.
        QVERIFY(closedByServer(*idle[WebRemoteServer::maxConnectionsPerAddress + 3]));
        QCOMPARE(idle.back()->state(), QAbstractSocket::ConnectedState);
        QVERIFY(!phone->closed);
        phone->socket->sendTextMessage(QStringLiteral(R"({"command":"faster"})"));
        // The spy can be attached after the send because the server reads the command only when
        // the event loop runs, and that first happens in the wait below.
        QSignalSpy commands(server_.get(), &WebRemoteServer::commandReceived);
        QTRY_COMPARE(commands.size(), 1);
    }

    void unpairedConnectionsAreCutOffWhenIdle()
    {
        auto silent = rawConnect();
        auto slowHead = rawConnect();
        // The empty line that ends a request is left out, so the server has part of a head and no
        // complete request. Having sent something must not exempt a connection from the time
        // limit.
        slowHead->write("GET / HTTP/1.1\r\nHost: x\r\n");
        auto phone = connectPhone(socketUrl(token_), origin());
        QElapsedTimer clock;
        clock.start();
        QVERIFY(closedByServer(*silent, RemoteConnection::idleMs + 3000));
        QVERIFY(closedByServer(*slowHead, 1000));
        // The clock starts only after all three connections are made, so the idle time may already
        // be partly used up. The allowance of one second covers that and still catches a cut-off
        // that comes much too early.
        QVERIFY(clock.elapsed() >= RemoteConnection::idleMs - 1000);
        QVERIFY(!phone->closed); // a paired phone may stay quiet between commands
        QCOMPARE(server_->connectionCount(), 1);
    }

    void requestsAreCappedBeforeTheyAreHeld_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<char>("filler");
        // The filler is repeated after the start until 64 KiB have been added. The letter 'h' is a
        // marker instead: the test replaces it with complete header lines, so that the number of
        // headers grows rather than the length of one.
        QTest::newRow("endless request line") << QByteArray("GET /") << 'a';
        QTest::newRow("endless header") << QByteArray("GET / HTTP/1.1\r\nX-Long: ") << 'a';
        QTest::newRow("many headers") << QByteArray("GET / HTTP/1.1\r\n") << 'h';
        QTest::newRow("body on a page")
            << QByteArray("GET / HTTP/1.1\r\nContent-Length: 100000000\r\n\r\n") << 'a';
        QTest::newRow("body without a length") << QByteArray("GET / HTTP/1.1\r\n\r\n") << 'a';
        QTest::newRow("post to the socket")
            << QByteArray("POST /socket HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") << 'a';
    }
    void requestsAreCappedBeforeTheyAreHeld()
    {
        QFETCH(QByteArray, start);
        QFETCH(char, filler);
        auto s = rawConnect();
        QByteArray chunk(4096, filler);
        // One line is 8 bytes, so 512 of them make 4096 bytes, the same chunk size as in the other
        // rows.
        if (filler == 'h')
            chunk = QByteArray("X-A: b\r\n").repeated(512);
        // Sent in one go, as a flood would: the server answers and hangs up mid-stream.
        s->write(start + chunk.repeated(16));
        QVERIFY(closedByServer(*s, 3000));
        // The server must also have let go of its own side, not merely closed the socket towards
        // the client.
        QCOMPARE(server_->connectionCount(), 0);
    }

    void faultyFramesCloseWithTheirCode_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("masked");
        QTest::addColumn<int>("code");
        const QByteArray command = R"({"command":"faster"})";
        QTest::newRow("unmasked") << command << false << int(WebSocketFrames::ProtocolError);
        // Takes off the closing quote and brace, inserts two bytes that are not valid UTF-8 and
        // puts the ending back. The message keeps the shape of a command, so the encoding is the
        // only thing wrong with it.
        QTest::newRow("not UTF-8") << command.chopped(2) + QByteArray::fromHex("c0af") + "\"}"
                                   << true << int(WebSocketFrames::InvalidPayload);
    }
    void faultyFramesCloseWithTheirCode()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, masked);
        QFETCH(int, code);
        QSignalSpy commands(server_.get(), &WebRemoteServer::commandReceived);
        auto s = rawPhone();
        // readAll() also takes away whatever arrived along with the 101 answer, such as the
        // greeting. The later answer is compared as a whole, so bytes left over from here would
        // make it fail.
        QVERIFY(s->readAll().startsWith("HTTP/1.1 101"));
        QTRY_COMPARE(server_->clientCount(), 1);
        s->write(textFrame(payload, masked));
        QByteArray answer;
        QVERIFY(QTest::qWaitFor(
            [&] {
                answer += s->readAll();
                return s->state() == QAbstractSocket::UnconnectedState;
            },
            2000));
        // A close frame with the code, and nothing before it (no "refused" reply).
        QCOMPARE(answer.toHex(), WebSocketFrames::closeFrame(quint16(code)).toHex());
        QCOMPARE(commands.size(), 0);
        QCOMPARE(server_->clientCount(), 0);
    }

    void aPhoneThatDoesNotReadIsSentOnlyTheNewest()
    {
        auto s = rawPhone(false);
        QTRY_COMPARE(server_->clientCount(), 1);
        const QString filler(100 * 1024, u'x');
        qint64 mostQueued = 0;
        for (int i = 0; i < 200; ++i) {
            // The space after the number keeps searches exact: "script 19 " is not found inside
            // "script 199 ".
            server_->broadcast(Outbox::Kind::Script, QStringLiteral("script %1 ").arg(i) + filler);
            server_->broadcast(Outbox::Kind::Position, QStringLiteral("position %1 ").arg(i));
            // Gives the server a turn to write after each pair of messages. The queue is measured
            // after that, and the highest value is kept, since a check at the end would miss a
            // peak in between.
            QCoreApplication::processEvents();
            mostQueued = std::max(mostQueued, server_->queuedBytes());
        }
        // 20 MB were sent; what waits stays within one message of each kind past Qt's buffer.
        QVERIFY2(mostQueued < RemoteConnection::lowWaterBytes + 4 * filler.size(),
                 qPrintable(QString::number(mostQueued)));
        QCOMPARE(server_->clientCount(), 1);
        // Once it reads again it gets the newest of each, in order, and then nothing more.
        s->setReadBufferSize(0);
        QByteArray got;
        QVERIFY(QTest::qWaitFor(
            [&] {
                got += s->readAll();
                return got.endsWith("position 199 ");
            },
            10000));
        QVERIFY(got.contains("script 199 "));
        QVERIFY(got.indexOf("script 199 ") < got.indexOf("position 199 "));
        // What the kernel's buffers took before it stalled got through; the rest was skipped.
        QVERIFY(got.count("script ") < 100);
        QCOMPARE(server_->queuedBytes(), 0);
    }

    void aPingFloodCostsOnePong()
    {
        auto s = rawPhone(false);
        QTRY_COMPARE(server_->clientCount(), 1);
        QSignalSpy commands(server_.get(), &WebRemoteServer::commandReceived);
        // 125 bytes is the most a control frame may carry, and it still fits the short length
        // form. With 2 header and 4 key bytes, one ping is 131 bytes.
        QByteArray ping = textFrame(QByteArray(125, 'p'));
        ping[0] = char(0x89);
        // 12 MB of pings whose pongs are never read, then a command to know they were all taken.
        s->write(ping.repeated(100000) + textFrame(R"({"command":"faster"})"));
        qint64 mostQueued = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                mostQueued = std::max(mostQueued, server_->queuedBytes());
                return commands.size() == 1;
            },
            30000));
        // The room above the low-water mark is 2 * 131 = 262 bytes, enough for a few short frames
        // but not for a queue that grows with the number of pings.
        QVERIFY2(mostQueued <= RemoteConnection::lowWaterBytes + 2 * ping.size(),
                 qPrintable(QString::number(mostQueued)));
        QCOMPARE(server_->clientCount(), 1);
    }

    void aPhoneTooFarBehindIsDropped()
    {
        auto s = rawPhone(false);
        QTRY_COMPARE(server_->clientCount(), 1);
        // Two kinds of message this large cannot both wait without passing the cap.
        const QString big(int(RemoteConnection::maxQueuedBytes * 2 / 3), u'x');
        // The kernel's buffers swallow some of the data before anything has to queue, so several
        // rounds may be needed. The loop ends as soon as the phone has been dropped.
        for (int i = 0; i < 40 && server_->clientCount() == 1; ++i) {
            server_->broadcast(Outbox::Kind::Script, big);
            server_->broadcast(Outbox::Kind::State, big);
            QTest::qWait(10);
        }
        QCOMPARE(server_->clientCount(), 0);
        // What was queued for the dropped phone must no longer be counted.
        QCOMPARE(server_->queuedBytes(), 0);
        QVERIFY(closedByServer(*s, 5000));
    }

    void silentPhonesAreClosedAndAnsweringOnesStay()
    {
        server_->setKeepAlive({100, 2000});
        // This client reads everything but writes nothing after its handshake, so pings reach it
        // and get no pong. The QWebSocket phone beside it answers pings by itself.
        auto silent = rawPhone();
        auto phone = connectPhone(socketUrl(token_), origin());
        QTRY_COMPARE(server_->clientCount(), 2);
        QByteArray heard;
        QVERIFY(QTest::qWaitFor(
            [&] {
                heard += silent->readAll();
                return silent->state() == QAbstractSocket::UnconnectedState;
            },
            5000));
        // Pinged, then told the server is going away.
        QVERIFY(heard.contains(QByteArray::fromHex("8900")));
        QVERIFY(heard.endsWith(WebSocketFrames::closeFrame(WebSocketFrames::GoingAway)));
        // A phone's browser answers every ping: it stays for as long as it is there.
        QTest::qWait(3000);
        QVERIFY(!phone->closed);
        QCOMPARE(server_->clientCount(), 1);
    }

    void aTakenPortIsNamed()
    {
        WebRemoteServer second;
        // The server from init() still holds this port, so the second one cannot bind it. The
        // message must name the port, and listening() must stay false after the failed start.
        const QString problem = second.start({loopback}, port_, token_);
        QVERIFY2(problem.contains(QString::number(port_)), qPrintable(problem));
        QVERIFY(problem.contains(QLatin1String("in use")));
        QVERIFY(!second.listening());
        QVERIFY(!second.start({}, port_, token_).isEmpty()); // no network: said, not silent
        QVERIFY(!second.listening());
    }
};

// Supplies main() with an application object, which the sockets need for their event loop. The moc
// output is included after the class because Q_OBJECT is used in a .cpp file, where the generated
// code needs the full class definition above it.
QTEST_MAIN(TestWebRemoteServer)
#include "tst_webremoteserver.moc"
