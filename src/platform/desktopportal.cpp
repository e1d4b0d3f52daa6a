/*
 * Sends requests to the desktop portal over the session bus. Opening a link and composing a mail
 * block until the portal replies or the timeout passes, while registration is sent without
 * waiting. A reply means that the portal took the request, not that the user finished with it.
 * Links have local fallbacks when the portal fails; mail has none and reports false.
 */
#include "desktopportal.h"

#include <QDBusConnection>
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

#include "platformlog.h"

namespace DesktopPortal {

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
constexpr int callTimeoutMs = 3000;

// QtDBus derives the call's signature from the types in `args`, so their order and exact types
// must match the portal method: a QString travels as a string, a QVariantMap as a dictionary of
// variants.
QDBusMessage portalCall(const QString &interface, const QString &method, const QVariantList &args)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    return message;
}

QDBusMessage call(const QString &interface, const QString &method, const QVariantList &args)
{
    // Block handles no events while waiting, so nothing re-enters the caller, but its thread
    // stands still for up to callTimeoutMs. A failure or timeout comes back as an error message,
    // which callers detect by its type.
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
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, callTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [](QDBusPendingCallWatcher *w) {
        if (w->isError())
            qCDebug(lcPlatform) << "the portal's application registry:" << w->error().name()
                                << w->error().message();
        // The watcher has no parent, so it must free itself here, and only later, because it is
        // still emitting this signal.
        w->deleteLater();
    });
}

void openUrl(const QUrl &url)
{
    if (QDBusConnection::sessionBus().isConnected()) {
        // Fully encoded, a space in a mailto subject travels as %20 and the address stays plain
        // ASCII. The fallback below passes the same form.
        const QDBusMessage reply =
            call(QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenURI"),
                 {QString(), url.toString(QUrl::FullyEncoded), QVariantMap()});
        if (reply.type() == QDBusMessage::ReplyMessage)
            return;
        qCDebug(lcPlatform) << "OpenURI portal:" << reply.errorMessage();
    }
    // The link goes as one argument to a program, never through a shell.
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    // True says only that gio started; how it fares with the link is not known here.
    if (!gio.isEmpty() &&
        QProcess::startDetached(gio, {QStringLiteral("open"), url.toString(QUrl::FullyEncoded)}))
        return;
    QDesktopServices::openUrl(url);
}

bool composeMail(const QString &subject, const QString &body, const QString &attachmentName,
                 const QString &attachmentText)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return false;
    // QtDBus must know how to marshal a list of descriptors before one can travel inside the
    // options.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
    // The attachment is a file of its own in a private folder, handed over by descriptor.
    QTemporaryDir dir;
    // The folder and its file are deleted when this function returns. The portal can still read
    // the text, because an open descriptor outlives the file's name.
    if (!dir.isValid())
        return false;
    QFile file(dir.filePath(attachmentName));
    if (!file.open(QIODevice::WriteOnly) || file.write(attachmentText.toUtf8()) < 0)
        return false;
    // Closing writes out the buffered text, which the descriptor opened next has to find complete.
    file.close();
    // A new read-only descriptor starts at the beginning of the file and gives the receiver no way
    // to write; O_CLOEXEC keeps it out of programs started meanwhile.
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
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCDebug(lcPlatform) << "Email portal:" << reply.errorMessage();
        return false;
    }
    return true;
}

} // namespace DesktopPortal
