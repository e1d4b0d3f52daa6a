#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/remoteclient.h"
#include "app/remoteprotocol.h"
#include "app/remoteserver.h"

namespace {
const QByteArray ping = "{\"command\":\"ping\"}\n";

// A client on a plain socket that never blocks: it writes as much as the kernel
// takes and reads only when told, as a script that floods the socket would.
class RawClient {
public:
    explicit RawClient(const QString &path)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        qstrncpy(address.sun_path, name.constData(), sizeof(address.sun_path));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    }
    ~RawClient() { close(); }
    Q_DISABLE_COPY_MOVE(RawClient)

    [[nodiscard]] bool connected() const { return connected_; }
    // How many bytes of `bytes` the kernel took.
    qsizetype send(const QByteArray &bytes)
    {
        const ssize_t n = ::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        return n > 0 ? n : 0;
    }
    // Reads what has arrived; gives how many lines it held.
    int readLines()
    {
        char buffer[64 * 1024];
        int lines = 0;
        for (ssize_t n; (n = ::recv(fd_, buffer, sizeof(buffer), 0)) > 0;)
            lines += int(std::count(buffer, buffer + n, '\n'));
        return lines;
    }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    bool connected_ = false;
};
} // namespace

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

    // A client that sends and never reads: once its answers pile up the server
    // stops reading it, so its writes stall in the kernel instead of the server's
    // buffers growing; when it reads at last, every request is answered.
    void clientThatDoesNotReadIsNotReadFrom()
    {
        RawClient flood(path_);
        QVERIFY(flood.connected());
        const QByteArray requests = ping.repeated(3000);
        constexpr qsizetype enough = 16 << 20; // far beyond what the server may hold for it
        qsizetype sent = 0;
        QElapsedTimer stalled;
        stalled.start();
        // The kernel keeps refusing once the server no longer reads.
        while (sent < enough && stalled.elapsed() < 1000) {
            if (const qsizetype n = flood.send(requests); n > 0) {
                sent += n;
                stalled.restart();
            } else {
                QTest::qWait(10);
            }
        }
        QCOMPARE_LT(sent, 4 << 20);
        const int asked = int(sent / ping.size());
        QCOMPARE_LT(handled_, asked);
        int answered = 0;
        QDeadlineTimer deadline(20000);
        while (answered < asked && !deadline.hasExpired()) {
            answered += flood.readLines();
            QTest::qWait(1);
        }
        QCOMPARE(answered, asked);
        QCOMPARE(handled_, asked);
    }

    // 10,000 requests in one write are answered a few at a time, with the event
    // loop turning in between, and a second client is answered meanwhile.
    void floodLetsTheLoopTurn()
    {
        constexpr int flooded = 10000;
        int sinceTick = 0;
        int mostBetweenTicks = 0;
        int handledWhenOtherAnswered = -1;
        server_ = std::make_unique<RemoteServer>([&](const QJsonObject &) {
            ++handled_;
            mostBetweenTicks = std::max(mostBetweenTicks, ++sinceTick);
            return RemoteProtocol::reply(true);
        });
        QVERIFY(server_->listen(path_));
        QTimer tick;
        tick.setInterval(0);
        connect(&tick, &QTimer::timeout, this, [&] { sinceTick = 0; });
        tick.start();

        RawClient flood(path_);
        RawClient other(path_);
        QVERIFY(flood.connected() && other.connected());
        const QByteArray requests = ping.repeated(flooded);
        qsizetype sent = flood.send(requests);
        QTest::qWait(1);
        QCOMPARE(other.send(ping), ping.size());
        int answered = 0;
        QDeadlineTimer deadline(20000);
        while (answered < flooded && !deadline.hasExpired()) {
            if (sent < requests.size())
                sent += flood.send(requests.mid(sent));
            answered += flood.readLines();
            if (handledWhenOtherAnswered < 0 && other.readLines() == 1)
                handledWhenOtherAnswered = handled_;
            QTest::qWait(1);
        }
        QCOMPARE(answered, flooded);
        // A turn's share may straddle the tick: two turns at most between ticks.
        QCOMPARE_LE(mostBetweenTicks, 2 * RemoteServer::requestsPerTurn);
        QVERIFY(handledWhenOtherAnswered > 0);
        QCOMPARE_LT(handledWhenOtherAnswered, flooded);
    }

    // A script that writes its requests and hangs up at once still has them carried out.
    void requestsOfAClientThatLeftAreCarriedOut()
    {
        {
            RawClient leaving(path_);
            QVERIFY(leaving.connected());
            QCOMPARE(leaving.send(ping.repeated(500)), 500 * ping.size());
        }
        QTRY_COMPARE_WITH_TIMEOUT(handled_, 500, 5000);
    }

    // A quitting instance hangs up from within a request (--quit): the requests
    // still waiting are dropped, not carried out while it shuts down.
    void closingDropsWaitingRequests()
    {
        constexpr int quitAt = 100;
        server_ = std::make_unique<RemoteServer>([this](const QJsonObject &) {
            if (++handled_ == quitAt)
                server_->close();
            return RemoteProtocol::reply(true);
        });
        QVERIFY(server_->listen(path_));
        RawClient flood(path_);
        QVERIFY(flood.connected());
        QCOMPARE(flood.send(ping.repeated(2000)), 2000 * ping.size());
        QTRY_COMPARE(handled_, quitAt);
        QTest::qWait(100);
        QCOMPARE(handled_, quitAt);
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
