/*
 * Carries Unix signals into the Qt event loop through a socket pair: onSignal() writes to one end,
 * and a notifier on the other runs onReadable(). The pair is global because a signal handler
 * receives no object. Handlers are installed after the pair is open and removed before it closes.
 */
#include "platform/quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int pipeEnds[2] = {-1, -1};
constexpr int watched[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int number)
{
    // Only async-signal-safe calls here; errno belongs to whatever was interrupted.
    const int saved = errno;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}
} // namespace

QuitSignals::QuitSignals(QObject *parent)
    : QObject(parent)
{
    // Non-blocking, so a full buffer cannot hang the interrupted thread. On failure notifier_
    // stays null, which tells the destructor that no handler was installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::onReadable);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : watched)
        ::sigaction(number, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    if (!notifier_)
        return;
    for (int number : watched)
        ::signal(number, SIG_DFL);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void QuitSignals::onReadable()
{
    char bytes[16];
    const ssize_t n = ::read(pipeEnds[1], bytes, sizeof(bytes));
    // Signals read together give one emission, for the newest: bytes 2 and 15 emit 15.
    if (n > 0)
        Q_EMIT received(int(bytes[n - 1]));
}
