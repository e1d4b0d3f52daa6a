/*
 * Ties one asynchronous portal call to the Response signal that answers it. send() creates a
 * request as a child of the caller's context, subscribes it to the predicted path and only then
 * makes the call. A call error, the service leaving the bus and the Response signal all lead to
 * finish(), which empties done_, so the first of them wins. path_ is the path currently
 * subscribed: listen() moves the subscription, finish() drops it. If the context is destroyed
 * first, the request goes with it and done does not run.
 */
#include "platform/portal/portalrequest.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include "platform/platformlog.h"
#include "platform/portal/portalshortcut.h"

PortalRequest::PortalRequest(QDBusConnection bus, QObject *context, Done done)
    : QObject(context)
    , bus_(std::move(bus))
    , done_(std::move(done))
{}

QString PortalRequest::expectedPath(const QDBusConnection &bus, const QString &token)
{
    QString sender = bus.baseService();
    // The unique name ":1.42" becomes "1_42", so the token "abc" gives
    // /org/freedesktop/portal/desktop/request/1_42/abc.
    sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0)
        .replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/request/%2/%3").arg(QLatin1String(Portal::path), sender, token);
}

void PortalRequest::send(QDBusConnection bus, const QDBusMessage &call, const QString &token,
                         QObject *context, Done done)
{
    auto *request = new PortalRequest(bus, context, std::move(done));
    // Listen before calling, so a quick Response cannot slip past.
    request->listen(expectedPath(bus, token));
    // A portal that goes away (a crash, a logout) never answers.
    auto *gone = new QDBusServiceWatcher(call.service(), bus,
                                         QDBusServiceWatcher::WatchForUnregistration, request);
    connect(gone, &QDBusServiceWatcher::serviceUnregistered, request,
            [request] { request->finish(vanished, {}); });
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
    connect(watcher, &QDBusPendingCallWatcher::finished, request, [request, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            qCDebug(lcPlatform) << "portal call failed:" << reply.error().message();
            request->finish(failed, {});
        } else if (reply.value().path() != request->path_) {
            request->listen(reply.value().path()); // an older portal chose its own path
        }
    });
}

void PortalRequest::listen(const QString &path)
{
    // The first call finds path_ empty and has nothing to drop; a later one must leave the old
    // path before path_ is overwritten.
    if (!path_.isEmpty())
        bus_.disconnect(QLatin1String(Portal::service), path_, QLatin1String(Portal::request),
                        QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
    path_ = path;
    bus_.connect(QLatin1String(Portal::service), path_, QLatin1String(Portal::request),
                 QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
}

void PortalRequest::onResponse(uint response, const QVariantMap &results)
{
    finish(response, results);
}

void PortalRequest::finish(uint response, const QVariantMap &results)
{
    // The object lives on until deleteLater() takes effect, so a second outcome can still arrive;
    // the empty done_ turns it away.
    if (!done_)
        return;
    Done done = std::move(done_);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
    // check above.
    done_ = nullptr;
    bus_.disconnect(QLatin1String(Portal::service), path_, QLatin1String(Portal::request),
                    QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
    deleteLater();
    done(response, results);
}
