#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>

#include "pairingtoken.h"
#include "webremoteserver.h"

// The phone remote's server on the loopback address, against real WebSocket
// and HTTP clients: who gets in, what a refusal looks like, and when nothing listens.
class TestWebRemoteServer : public QObject {
    Q_OBJECT
    const QHostAddress loopback{QHostAddress::LocalHost};
    QString token_;
    quint16 port_ = 0;
    std::unique_ptr<WebRemoteServer> server_;

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
    QUrl socketUrl(const QString &token) const
    {
        return QUrl(QStringLiteral("ws://127.0.0.1:%1/socket?token=%2").arg(port_).arg(token));
    }

    struct Phone {
        std::unique_ptr<QWebSocket> socket;
        QStringList received;
        bool closed = false;
    };
    // Opens a WebSocket and waits until it is paired (a greeting arrives) or dropped.
    std::unique_ptr<Phone> connectPhone(const QUrl &url, const QString &origin)
    {
        auto phone = std::make_unique<Phone>();
        phone->socket = std::make_unique<QWebSocket>(origin);
        Phone *p = phone.get();
        connect(p->socket.get(), &QWebSocket::textMessageReceived, this,
                [p](const QString &m) { p->received << m; });
        connect(p->socket.get(), &QWebSocket::disconnected, this, [p] { p->closed = true; });
        p->socket->open(url);
        [[maybe_unused]] const bool settled =
            QTest::qWaitFor([p] { return !p->received.isEmpty() || p->closed; }, 5000);
        return phone;
    }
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
        server_->setGreeting([] { return QStringList{QStringLiteral(R"({"type":"state"})")}; });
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
            return std::make_pair(
                reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->rawHeader("Content-Security-Policy") + '|' + reply->readAll());
        };
        const auto [status, page] = get(QStringLiteral("/"));
        QCOMPARE(status, 200);
        QVERIFY(page.contains("default-src 'self'"));
        QVERIFY(page.contains("aria-label=\"Back to the start\""));
        QCOMPARE(get(QStringLiteral("/remote.js")).first, 200);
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
        const QString code = token.isEmpty() ? token_ : token == u'-' ? QString() : token;
        const QString from = origin.isEmpty() ? this->origin()
                             : origin == u'-' ? QString()
                                              : origin;
        QUrl url = socketUrl(code);
        url.setPath(path);
        if (token == u'-')
            url.setQuery(QString());
        QSignalSpy commands(server_.get(), &WebRemoteServer::commandReceived);
        auto phone = connectPhone(url, from);
        if (paired) {
            QCOMPARE(phone->received, QStringList{QStringLiteral(R"({"type":"state"})")});
            QCOMPARE(server_->clientCount(), 1);
            phone->socket->sendTextMessage(QStringLiteral(R"({"command":"faster"})"));
            QTRY_COMPARE(commands.size(), 1);
        } else {
            QTRY_VERIFY(phone->closed);
            QVERIFY(phone->received.isEmpty()); // a refusal and nothing else
            QCOMPARE(server_->clientCount(), 0);
            phone->socket->sendTextMessage(QStringLiteral(R"({"command":"faster"})"));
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
        phone->socket->sendBinaryMessage(QByteArray(R"({"command":"faster"})"));
        QTRY_COMPARE(phone->received.size(), 2);
        QCOMPARE(phone->received.last(), QStringLiteral(R"({"type":"refused"})"));
        // Far beyond any command: the connection is dropped rather than read.
        phone->socket->sendTextMessage(QString(64 * 1024, u'x'));
        QTRY_VERIFY(phone->closed);
        QCOMPARE(commands.size(), 0);
    }

    void guessingLocksTheAddressOutEvenForTheRightCode()
    {
        for (int i = 0; i <= AttemptLimiter::freeFailures; ++i)
            QVERIFY(connectPhone(socketUrl(PairingToken::generate()), origin())->closed);
        auto phone = connectPhone(socketUrl(token_), origin());
        QTRY_VERIFY(phone->closed);
        QVERIFY(phone->received.isEmpty());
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
        QVERIFY(connectPhone(socketUrl(old), origin())->closed);
    }

    void broadcastsReachEveryPairedPhone()
    {
        auto first = connectPhone(socketUrl(token_), origin());
        auto second = connectPhone(socketUrl(token_), origin());
        server_->broadcast(QStringLiteral("hello"));
        QTRY_COMPARE(first->received.last(), QStringLiteral("hello"));
        QTRY_COMPARE(second->received.last(), QStringLiteral("hello"));
    }

    void stoppedMeansNothingListens()
    {
        auto phone = connectPhone(socketUrl(token_), origin());
        QVERIFY(listening(port_));
        server_->stop();
        QTRY_VERIFY(phone->closed);
        QVERIFY(!listening(port_));
    }

    void aTakenPortIsNamed()
    {
        WebRemoteServer second;
        const QString problem = second.start({loopback}, port_, token_);
        QVERIFY2(problem.contains(QString::number(port_)), qPrintable(problem));
        QVERIFY(problem.contains(QLatin1String("in use")));
        QVERIFY(!second.listening());
        QVERIFY(!second.start({}, port_, token_).isEmpty()); // no network: said, not silent
        QVERIFY(!second.listening());
    }
};

QTEST_MAIN(TestWebRemoteServer)
#include "tst_webremoteserver.moc"
