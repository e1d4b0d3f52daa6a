// Streams a request without end at the phone remote's server, in the request
// line, in one header and in a body, from a second thread, and prints for each
// the bytes the server took before it hung up, the growth of this process's
// resident memory, and the longest gap between ticks of a 16 ms timer on the
// main thread (where the prompter draws its frames).
//
//   bench_remotestream [megabytes]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "../support/residentmemory.h"
#include "webremote/pairingtoken.h"
#include "webremote/webremoteserver.h"

namespace {
// Writes `start` and then `megabytes` of `filler` until the server stops taking them.
qint64 stream(quint16 port, const QByteArray &start, char filler, int megabytes)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0)
        return -1;
    // A stalled server must not stall the benchmark: give up after a few seconds of no progress.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    qint64 sent = ::send(fd, start.constData(), size_t(start.size()), MSG_NOSIGNAL);
    const QByteArray chunk(64 * 1024, filler);
    const qint64 total = qint64(megabytes) * 1024 * 1024;
    while (sent < total) {
        const ssize_t n = ::send(fd, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
    ::close(fd);
    return sent;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::atoi(argv[1]) : 200;
    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    WebRemoteServer server;
    if (!server.start({QHostAddress(QHostAddress::LocalHost)}, port, PairingToken::generate())
             .isEmpty())
        return 1;

    struct Case {
        const char *name;
        QByteArray start;
        char filler;
    };
    const Case cases[] = {
        {"request line", "GET /", 'a'},
        {"one header", "GET / HTTP/1.1\r\nX-Long: ", 'a'},
        {"body", "GET / HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n", 'a'},
    };
    std::printf("%-14s %14s %12s %12s %12s\n", "streamed in", "bytes sent", "RSS +KiB", "took ms",
                "max gap ms");
    for (const Case &c : cases) {
        const double before = Bench::residentKilobytes();
        qint64 sent = 0;
        std::unique_ptr<QThread> client(
            QThread::create([&] { sent = stream(port, c.start, c.filler, megabytes); }));
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 maxGap = 0;
        QTimer frame;
        frame.setTimerType(Qt::PreciseTimer);
        frame.setInterval(16);
        QObject::connect(&frame, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            maxGap = std::max(maxGap, now - last);
            last = now;
        });
        clock.start();
        frame.start();
        client->start();
        while (!client->isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        // The gap counts the time since the last tick too: a stall at the end is one.
        maxGap = std::max(maxGap, clock.elapsed() - last);
        std::printf("%-14s %14lld %12.0f %12lld %12lld\n", c.name, static_cast<long long>(sent),
                    Bench::residentKilobytes() - before, static_cast<long long>(clock.elapsed()),
                    static_cast<long long>(maxGap));
    }
    return 0;
}
