#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QHash>
#include <QSet>

#include "portal/portalshortcut.h"

// A stand-in for the desktop portal's GlobalShortcuts interface on the test's
// private session bus, with its own connection, so a test can refuse
// shortcuts, cancel a binding and press shortcuts on demand.
class FakePortal final : public QDBusVirtualObject {
    Q_OBJECT

public:
    enum class Offers { GlobalShortcuts, Nothing };
    explicit FakePortal(Offers offers = Offers::GlobalShortcuts);
    ~FakePortal() override;

    [[nodiscard]] bool isRegistered() const { return registered_; }
    // Sends Activated for `shortcutId` in `session` (the latest session when empty).
    void activate(const QString &shortcutId, const QString &session = {});

    QSet<QString> refuse;           // ids left out of the bound list
    QHash<QString, QString> assign; // ids the desktop binds to other keys, and their wording
    uint bindResponse = 0;          // 1: the user cancelled the dialogue
    PortalShortcutList lastBound;
    QString lastSession;
    int sessionsCreated = 0;
    int sessionsClosed = 0;

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    void respond(const QString &requestPath, uint response, const QVariantMap &results);

    Offers offers_;
    QDBusConnection bus_;
    bool registered_ = false;
};
