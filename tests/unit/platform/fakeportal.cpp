/*
 * Answers D-Bus calls as a virtual object: handleMessage() reads interface and member names and
 * builds the replies by hand. CreateSession and BindShortcuts first return a request path, and the
 * outcome follows as a Response signal on that path through respond(). CreateSession sets
 * lastSession, which changeTriggers() and, by default, activate() send their signals for, so a
 * session has to exist before them. BindShortcuts stores what was asked in lastBound, and
 * bindResults() forms the answer from it, at once or when answerBinding() releases a held request.
 */
#include "fakeportal.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QTimer>

#include <utility>

namespace {

QVariantMap toMap(const QVariant &v)
{
    // A map nested in a message arrives still marshalled, as a QDBusArgument, and toMap() on such
    // a variant would give an empty map.
    if (v.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(v.value<QDBusArgument>());
    return v.toMap();
}

QString senderPart(const QDBusMessage &message)
{
    // Unique names become path elements by the portal's convention: ":1.42" loses its colon and
    // turns into "1_42".
    QString sender = message.service();
    return sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
}

} // namespace

FakePortal::FakePortal(Offers offers)
    : offers_(offers)
    , bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakeportal")))
{
    Portal::registerTypes();
    // The object goes up before the name, so whoever sees the name finds it answering, and a
    // failed object means the name is not requested. SubPath also routes calls on paths below,
    // such as a session's, to handleMessage().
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

// The lambda holds copies, since the caller's arguments are gone by the time it runs. It needs a
// running event loop, and is dropped if this object is destroyed first.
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
    // Close is called on the session's own path; whichever session it names, it is counted.
    if (message.interface() == QLatin1String(Portal::session) && member == QLatin1String("Close")) {
        ++sessionsClosed;
        connection.send(message.createReply());
        return true;
    }
    if (message.interface() != QLatin1String(Portal::globalShortcuts))
        return false;
    // The error is itself the reply, so the call still counts as handled.
    if (offers_ == Offers::Nothing) {
        connection.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                     QStringLiteral("No such interface")));
        return true;
    }

    const QList<QVariant> args = message.arguments();
    // Both methods take their options last: CreateSession as its single argument, BindShortcuts as
    // its fourth.
    const QVariantMap options = toMap(args.value(args.size() - 1));
    // With handle_token "t1" from ":1.42" the path ends in "/request/1_42/t1", which the caller
    // can work out beforehand to listen for Response.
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
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(requestPath))));
        // There is room for one held request; a second BindShortcuts replaces the first, which
        // then gets no Response.
        if (holdBinding)
            heldRequest_ = requestPath;
        else
            respond(requestPath, bindResponse, bindResults(bindResponse));
        return true;
    }
    return false;
}

QVariantMap FakePortal::bindResults(uint response) const
{
    // A refused id is left out of the list altogether, while the call as a whole still succeeds.
    if (response != 0)
        return {};
    PortalShortcutList bound;
    for (const PortalShortcut &s : lastBound) {
        if (refuse.contains(s.id))
            continue;
        const QString trigger = s.properties.value(QStringLiteral("preferred_trigger")).toString();
        bound.append({s.id,
                      {{QStringLiteral("description"), s.properties.value("description")},
                       {QStringLiteral("trigger_description"), assign.value(s.id, trigger)}}});
    }
    return {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}};
}

void FakePortal::answerBinding(uint response)
{
    // Emptied before answering, so a second call sends nothing. The results are built now, so
    // changes to refuse or assign made while the request was held count.
    const QString request = std::exchange(heldRequest_, QString());
    if (!request.isEmpty())
        respond(request, response, bindResults(response));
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

void FakePortal::changeTriggers(const QMap<QString, QString> &descriptions)
{
    PortalShortcutList shortcuts;
    for (auto it = descriptions.cbegin(); it != descriptions.cend(); ++it)
        shortcuts.append({it.key(), {{QStringLiteral("trigger_description"), it.value()}}});
    QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(Portal::path),
                                                     QLatin1String(Portal::globalShortcuts),
                                                     QStringLiteral("ShortcutsChanged"));
    signal << QVariant::fromValue(QDBusObjectPath(lastSession)) << QVariant::fromValue(shortcuts);
    bus_.send(signal);
}
