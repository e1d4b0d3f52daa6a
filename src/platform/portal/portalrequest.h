#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include <functional>

// One call to the desktop portal that answers through a Request object: the
// call returns the request's path at once, the result comes later as its
// Response signal. `done` runs exactly once, with the portal's response code
// (0 success, 1 cancelled by the user, 2 other) and results; a failed call
// counts as 2, and `vanished` (3) means the portal left the bus before it
// answered. The object deletes itself afterwards.
class PortalRequest final : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(uint response, const QVariantMap &results)>;
    static constexpr uint failed = 2;
    static constexpr uint vanished = 3;

    // `call` must carry a "handle_token" equal to `token` in its options.
    static void send(QDBusConnection bus, const QDBusMessage &call, const QString &token,
                     QObject *context, Done done);
    // The path a request with this token will have on this connection.
    [[nodiscard]] static QString expectedPath(const QDBusConnection &bus, const QString &token);

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap &results);

private:
    PortalRequest(QDBusConnection bus, QObject *context, Done done);
    void listen(const QString &path);
    void finish(uint response, const QVariantMap &results);

    QDBusConnection bus_;
    QString path_;
    Done done_;
};
