/*
 * Runs a RemoteServer in the test's own event loop and talks to it over a local socket, with raw
 * bytes or through RemoteClient on a second thread. A fresh server and a zeroed counter precede
 * each test row, so the counter tells whether a request got as far as the handler or was turned
 * away before it. After a client has misbehaved or the socket was lost, a plain ping shows that
 * the server still serves others. Server and raw client share one thread, so waits for a reply
 * have to keep events running.
 */
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <optional>
#include <vector>

#include <unistd.h>

#include "remoteclient.h"
#include "remoteprotocol.h"
#include "remoteserver.h"

// The server side of the remote control against a raw socket client that
// misbehaves in the ways a stray script might.
class TestRemote : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path_;
    // Counts the requests that reached the handler of the server made in init(); junk refused
    // earlier leaves it at 0.
    int handled_ = 0;
    std::unique_ptr<RemoteServer> server_;

    // Sends the bytes and returns the first line of the reply as an object. A failed connection, a
    // hang-up without a reply or three seconds of silence all give an empty object, in which "ok"
    // reads as false.
    QJsonObject roundTrip(const QByteArray &bytes)
    {
        QLocalSocket s;
        s.connectToServer(path_);
        if (!s.waitForConnected(2000))
            return {};
        s.write(bytes);
        s.flush();
        QDeadlineTimer deadline(3000);
        // The server lives in this thread, so a blocking wait on the socket would keep it from
        // ever reading the request. qWait() runs the event loop in between.
        while (!s.canReadLine() && s.state() == QLocalSocket::ConnectedState &&
               !deadline.hasExpired())
            QTest::qWait(5);
        return QJsonDocument::fromJson(s.readLine()).object();
    }

private Q_SLOTS:
    void init()
    {
        path_ = dir_.filePath(QStringLiteral("s.socket"));
        handled_ = 0;
        // The assignment destroys the previous row's server, so it is gone before listen() takes
        // the same path again.
        server_ = std::make_unique<RemoteServer>([this](const QJsonObject &req) {
            ++handled_;
            if (req.value(QLatin1String("command")).toString() == QLatin1String("ping"))
                return RemoteProtocol::reply(true);
            return RemoteProtocol::reply(false, QStringLiteral("Unknown command"));
        });
        QVERIFY(server_->listen(path_));
    }

    // An unknown command is still a JSON object, so it reaches the handler and counts as 1. The
    // last three rows must be refused with an error before that and count as 0.
    void requestsAndJunk_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("handled");
        QTest::newRow("good") << QByteArray("{\"command\":\"ping\"}\n") << true << 1;
        QTest::newRow("unknown") << QByteArray("{\"command\":\"format-disk\"}\n") << false << 1;
        QTest::newRow("not JSON") << QByteArray("play please\n") << false << 0;
        QTest::newRow("JSON array") << QByteArray("[1,2]\n") << false << 0;
        // The length is given because the bytes start with a NUL, which would otherwise end the
        // string at once.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\n", 5) << false << 0;
    }
    void requestsAndJunk()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(int, handled);
        const QJsonObject reply = roundTrip(bytes);
        QCOMPARE(reply.value(QLatin1String("ok")).toBool(), ok);
        if (!ok)
            QVERIFY(!reply.value(QLatin1String("error")).toString().isEmpty());
        QCOMPARE(handled_, handled);
    }

    void hugeLineIsRefused()
    {
        QLocalSocket s;
        s.connectToServer(path_);
        QVERIFY(s.waitForConnected(2000));
        const QByteArray chunk(64 * 1024, 'x');
        // Up to 20 chunks of 64 KiB make 1,310,720 bytes without a line end. The loop stops early
        // if the server hangs up in the middle.
        for (int i = 0; i < 20 && s.state() == QLocalSocket::ConnectedState; ++i) {
            s.write(chunk);
            s.waitForBytesWritten(1000);
        }
        // Either outcome will do: the connection is closed or a reply line arrives.
        QTRY_VERIFY_WITH_TIMEOUT(s.state() != QLocalSocket::ConnectedState || s.canReadLine(),
                                 5000);
        QCOMPARE(handled_, 0);
        // The server still answers the next client.
        QCOMPARE(roundTrip("{\"command\":\"ping\"}\n").value(QLatin1String("ok")).toBool(), true);
    }

    // The inner block destroys the socket with half a request sent, and the short wait lets the
    // server notice that before the count is checked.
    void clientLeavingHalfWay()
    {
        {
            QLocalSocket s;
            s.connectToServer(path_);
            QVERIFY(s.waitForConnected(2000));
            s.write("{\"command\":\"pi");
            s.flush();
        }
        QTest::qWait(50);
        QCOMPARE(handled_, 0);
        QCOMPARE(roundTrip("{\"command\":\"ping\"}\n").value(QLatin1String("ok")).toBool(), true);
    }

    void longCommandIsAnsweredWhenDone_data()
    {
        QTest::addColumn<bool>("serverStays");
        QTest::addColumn<QString>("error");
        QTest::newRow("answered after the client's timeout") << true << QString();
        QTest::newRow("instance gone meanwhile")
            << false << QStringLiteral("Solvane quit before the command finished.");
    }
    // The client waits for a long command's own answer, however long it takes
    // (an import of a large file), and says so when the instance goes away first.
    void longCommandIsAnsweredWhenDone()
    {
        QFETCH(bool, serverStays);
        QFETCH(QString, error);
        // send() is given no path, so server and client meet at the protocol's own socket path.
        // The variable is set before either needs it, to keep the test inside its temporary
        // folder.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
        RemoteServer server([](const QJsonObject &) { return RemoteProtocol::reply(true); });
        QVERIFY(server.listen(RemoteProtocol::socketPath()));
        constexpr int clientTimeoutMs = 200;
        server.setLongCommand(QStringLiteral("import"),
                              [&](const QJsonObject &, const RemoteServer::Finish &finish) {
                                  if (!serverStays)
                                      return; // never answers; the server closes below
                                  // The answer comes after 600 ms, well past the client's 200 ms.
                                  // The lambda keeps its own copy of finish, as the reference ends
                                  // with the call, and having the server as context drops the
                                  // timer if the server goes first.
                                  QTimer::singleShot(3 * clientTimeoutMs, &server, [finish] {
                                      QJsonObject done = RemoteProtocol::reply(true);
                                      done.insert(QStringLiteral("imported"), 2);
                                      finish(done);
                                  });
                              });
        std::optional<QJsonObject> reply;
        // The client waits for its answer and so needs its own thread, while the server goes on in
        // this one. The reply is written there and read here only once the thread has finished, so
        // it needs no lock.
        std::unique_ptr<QThread> client(QThread::create([&reply] {
            const RemoteClient::Reply sent = RemoteClient::send(
                QJsonObject{{QStringLiteral("command"), QStringLiteral("import")}},
                clientTimeoutMs);
            if (sent.status == RemoteClient::Reply::Status::Answered)
                reply = sent.answer;
        }));
        client->start();
        if (!serverStays) {
            // By now the request has been pending longer than the client's timeout, so closing the
            // server tests the long wait and not the first one.
            QTest::qWait(3 * clientTimeoutMs);
            server.close();
        }
        QTRY_VERIFY_WITH_TIMEOUT(client->isFinished(), 5000);
        // A vanished instance must count as answered too, with "ok" false and the reason in
        // "error".
        QVERIFY(reply.has_value());
        QCOMPARE(reply->value(QLatin1String("ok")).toBool(), serverStays);
        QCOMPARE(reply->value(QLatin1String("error")).toString(), error);
        if (serverStays) {
            QVERIFY(reply->value(QLatin1String("finished")).toBool());
            QCOMPARE(reply->value(QLatin1String("imported")).toInt(), 2);
        }
    }

    void listensAgainAfterLosingTheSocket_data()
    {
        QTest::addColumn<bool>("exhaustDescriptors");
        QTest::newRow("socket file removed") << false;
        QTest::newRow("out of descriptors") << true;
    }
    void listensAgainAfterLosingTheSocket()
    {
        QFETCH(bool, exhaustDescriptors);
        auto ping = [this] {
            return roundTrip("{\"command\":\"ping\"}\n").value(QLatin1String("ok")).toBool();
        };
        QVERIFY(ping());
        if (!exhaustDescriptors) {
            // The server keeps its open socket, but without the file no client can find it.
            QVERIFY(QFile::remove(path_));
        } else {
            // Every descriptor taken but one, which the next client uses: the
            // server cannot accept it and Qt's server closes itself.
            std::vector<int> taken;
            // dup() returns -1 once the process has reached its descriptor limit, which ends the
            // loop.
            for (int fd = ::dup(0); fd >= 0; fd = ::dup(0))
                taken.push_back(fd);
            ::close(taken.back());
            taken.pop_back();
            {
                QLocalSocket s;
                s.connectToServer(path_);
                [[maybe_unused]] const bool connected = s.waitForConnected(1000);
                // Gives the server time to try to accept while the descriptors are still taken.
                QTest::qWait(100);
            }
            // Released before the retry, since both a new client and the server's side of the
            // connection need descriptors.
            for (int fd : taken)
                ::close(fd);
        }
        QTRY_VERIFY_WITH_TIMEOUT(ping(), 3 * RemoteServer::watchMs);
    }

    void socketIsPrivate()
    {
        // Linux asks for write permission on the socket file to connect, so these bits decide
        // which other users could send commands. The owner's bits are not looked at.
        const QFileInfo info(path_);
        QCOMPARE(info.permissions() &
                     (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
    }
};

QTEST_GUILESS_MAIN(TestRemote)
#include "tst_remote.moc"
