#include "fakeportal.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QTimer>

namespace {

QVariantMap toMap(const QVariant &v)
{
    if (v.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(v.value<QDBusArgument>());
    return v.toMap();
}

QString senderPart(const QDBusMessage &message)
{
    QString sender = message.service();
    return sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
}

} // namespace

FakePortal::FakePortal(Offers offers)
    : offers_(offers)
    , bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakeportal")))
{
    Portal::registerTypes();
    registered_ =
        bus_.registerVirtualObject(QLatin1String(Portal::path), this, QDBusConnection::SubPath) &&
        bus_.registerService(QLatin1String(Portal::service));
}

FakePortal::~FakePortal()
{
    bus_.unregisterService(QLatin1String(Portal::service));
    bus_.unregisterObject(QLatin1String(Portal::path), QDBusConnection::UnregisterTree);
}

QString FakePortal::introspect(const QString &) const
{
    return {};
}

void FakePortal::respond(const QString &requestPath, uint response, const QVariantMap &results)
{
    // After the method's reply, as the real portal does.
    QTimer::singleShot(0, this, [this, requestPath, response, results] {
        QDBusMessage signal = QDBusMessage::createSignal(
            requestPath, QLatin1String(Portal::request), QStringLiteral("Response"));
        signal << response << results;
        bus_.send(signal);
    });
}

bool FakePortal::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    const QString member = message.member();
    if (message.interface() == QLatin1String(Portal::session) && member == QLatin1String("Close")) {
        ++sessionsClosed;
        connection.send(message.createReply());
        return true;
    }
    if (message.interface() != QLatin1String(Portal::globalShortcuts))
        return false;
    if (offers_ == Offers::Nothing) {
        connection.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                     QStringLiteral("No such interface")));
        return true;
    }

    const QList<QVariant> args = message.arguments();
    const QVariantMap options = toMap(args.value(args.size() - 1));
    const QString requestPath = QStringLiteral("%1/request/%2/%3")
                                    .arg(QLatin1String(Portal::path), senderPart(message),
                                         options.value(QStringLiteral("handle_token")).toString());
    if (member == QLatin1String("CreateSession")) {
        ++sessionsCreated;
        lastSession = QStringLiteral("%1/session/%2/%3")
                          .arg(QLatin1String(Portal::path), senderPart(message),
                               options.value(QStringLiteral("session_handle_token")).toString());
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(requestPath))));
        respond(requestPath, 0, {{QStringLiteral("session_handle"), lastSession}});
        return true;
    }
    if (member == QLatin1String("BindShortcuts")) {
        lastBound = qdbus_cast<PortalShortcutList>(args.value(1).value<QDBusArgument>());
        PortalShortcutList bound;
        for (PortalShortcut s : lastBound) {
            if (refuse.contains(s.id))
                continue;
            s.properties.insert(QStringLiteral("trigger_description"),
                                assign.value(s.id, QStringLiteral("Ctrl+Alt+") + s.id));
            bound.append(s);
        }
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(requestPath))));
        respond(requestPath, bindResponse,
                bindResponse == 0
                    ? QVariantMap{{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}}
                    : QVariantMap{});
        return true;
    }
    return false;
}

void FakePortal::activate(const QString &shortcutId, const QString &session)
{
    QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(Portal::path),
                                                     QLatin1String(Portal::globalShortcuts),
                                                     QStringLiteral("Activated"));
    signal << QVariant::fromValue(QDBusObjectPath(session.isEmpty() ? lastSession : session))
           << shortcutId << qulonglong(0) << QVariantMap{};
    bus_.send(signal);
}
