/*
 * Asks the desktop portal, over the session bus, to register the application, open links and start
 * a mail with an attachment. Registering and opening links send their request and return without
 * waiting for the answer, while composeMail() blocks for its reply. Opening a link has fallbacks:
 * without a running portal, or when the portal reports a failure, it goes to `gio open`, and to
 * Qt's opener if gio cannot be run. Failures reach the caller through the `failed` callback or a
 * false result; a failed registration is only logged.
 */
#include "platform/desktopportal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

#include "platform/platformlog.h"
#include "platform/portal/portalrequest.h"

namespace DesktopPortal {

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
constexpr int callTimeoutMs = 3000;

// Only builds the message, so the blocking and the asynchronous callers can share it. The order
// and types of `args` must match the portal method's signature.
QDBusMessage portalCall(const QString &interface, const QString &method, const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    return message;
}

// Holds the calling thread until the reply or the timeout; a failure comes back as an error
// message, so callers have to check the reply's type.
QDBusMessage call(const QString &interface, const QString &method, const QVariantList &args)
{
    return QDBusConnection::sessionBus().call(portalCall(interface, method, args), QDBus::Block,
                                              callTimeoutMs);
}
} // namespace

void registerApplication(const QString &appId)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QDBusMessage message = portalCall(QStringLiteral("org.freedesktop.host.portal.Registry"),
                                            QStringLiteral("Register"), {appId, QVariantMap()});
    // The watcher has no parent and outlives this function; its finished handler deletes it, on
    // success and on error alike.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, callTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher *w) {
        if (w->isError())
            qCDebug(lcPlatform) << "the portal's application registry:" << w->error().name()
                                << w->error().message();
        w->deleteLater();
    });
}

namespace {
// Runs `gio open`, which returns once the program for the link has started, or
// fails at once when there is none; then Qt's opener when gio is missing.
void openWithoutPortal(const QUrl &url, std::function<void()> failed)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty()) {
        if (!QDesktopServices::openUrl(url) && failed)
            failed();
        return;
    }
    // Owned by the application because it must outlive this function; whichever handler below ends
    // the run deletes it earlier.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs once gio has started and ended. A crash or a non-zero exit code counts as failure and
    // is reported without trying Qt's opener.
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((status != QProcess::NormalExit || code != 0) && failed)
                             failed();
                     });
    // QProcess does not emit finished() when a program fails to start, so that case is handled
    // here. Other errors return early: a crash also emits finished(), and `failed` would otherwise
    // be called twice.
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, url, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         if (!QDesktopServices::openUrl(url) && failed)
                             failed();
                     });
    // The link goes as one argument to a program, never through a shell.
    process->start(gio, {QStringLiteral("open"), url.toString(QUrl::FullyEncoded)});
}

// Counts up so that each request has its own token: solvane_open_1, then solvane_open_2.
QString nextRequestToken()
{
    static int count = 0;
    return QStringLiteral("solvane_open_%1").arg(++count);
}
} // namespace

// `failed` may be empty. It can run before this function returns, when there is neither a portal
// nor gio and Qt's opener refuses the link, or later from the event loop.
void openUrl(const QUrl &url, std::function<void()> failed)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A desktop with a portal runs it from the start of the session, and the portal
    // itself tells the user when nothing opens the link. A portal that is only
    // installed is not started for this: without the desktop's part of it, nothing
    // would ever answer.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(service)) {
        openWithoutPortal(url, std::move(failed));
        return;
    }
    // The same token goes into the options and to PortalRequest::send(), since the portal builds
    // the request's object path from it and the answer arrives on that path.
    const QString token = nextRequestToken();
    QDBusMessage message =
        portalCall(QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenURI"),
                   {QString(), url.toString(QUrl::FullyEncoded),
                    QVariantMap{{QStringLiteral("handle_token"), token}}});
    PortalRequest::send(bus, message, token, QCoreApplication::instance(),
                        [url, failed = std::move(failed)](uint response, const QVariantMap &) {
                            constexpr uint cancelledByUser = 1;
                            // A cancelled request is not a failure: falling back here would open a
                            // link the user has just declined. Any other response, such as 2,
                            // takes the fallback.
                            if (response == 0 || response == cancelledByUser)
                                return;
                            qCDebug(lcPlatform) << "OpenURI portal: response" << response;
                            openWithoutPortal(url, failed);
                        });
}

// True means the portal accepted the call, not that a mail was sent: what the user does with the
// draft is not awaited. Any failure on the way returns false.
bool composeMail(const QString &subject, const QString &body, const QString &attachmentName,
                 const QString &attachmentText)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return false;
    // QtDBus can only marshal a list of descriptors inside a variant once the type is registered;
    // repeating this on later calls does no harm.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
    // The attachment is a file of its own in a private folder, handed over by descriptor.
    QTemporaryDir dir;
    // The folder and its file are deleted when `dir` leaves scope, on every return path. A
    // descriptor already open can still read the contents after that.
    if (!dir.isValid())
        return false;
    QFile file(dir.filePath(attachmentName));
    if (!file.open(QIODevice::WriteOnly) || file.write(attachmentText.toUtf8()) < 0)
        return false;
    // Closing writes out what QFile still buffers, so it must come before the file is opened again
    // for reading and handed over.
    file.close();
    // Opened read-only, so the receiver cannot write through it, and close-on-exec, so programs
    // started meanwhile do not inherit it.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QDBusUnixFileDescriptor descriptor(fd);
    ::close(fd); // the wrapper keeps its own duplicate
    QVariantMap options{{QStringLiteral("subject"), subject}, {QStringLiteral("body"), body}};
    options.insert(QStringLiteral("attachment_fds"),
                   QVariant::fromValue(QList<QDBusUnixFileDescriptor>{descriptor}));
    const QDBusMessage reply = call(QStringLiteral("org.freedesktop.portal.Email"),
                                    QStringLiteral("ComposeEmail"), {QString(), options});
    // An error reply and a timeout both end up here, as neither is a ReplyMessage.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCDebug(lcPlatform) << "Email portal:" << reply.errorMessage();
        return false;
    }
    return true;
}

} // namespace DesktopPortal
