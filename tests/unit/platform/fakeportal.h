#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QMap>
#include <QSet>

#include "platform/portal/portalshortcut.h"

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
    // Sends ShortcutsChanged for the latest session, as when the user picks
    // other triggers in the desktop's settings: id to trigger description.
    void changeTriggers(const QMap<QString, QString> &descriptions);

    QSet<QString> refuse; // ids left out of the bound list
    // The trigger description the desktop reports for an id; by default the
    // preferred trigger.
    QMap<QString, QString> assign;
    uint bindResponse = 0; // 1: the user cancelled the dialogue
    // Keeps BindShortcuts' answer back, as a desktop that asks the user in a
    // dialog does, until answerBinding().
    bool holdBinding = false;
    [[nodiscard]] bool bindingHeld() const { return !heldRequest_.isEmpty(); }
    // Answers the held BindShortcuts with `response` (0: approved).
    void answerBinding(uint response);
    PortalShortcutList lastBound;
    QString lastSession;
    int sessionsCreated = 0;
    int sessionsClosed = 0;

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    void respond(const QString &requestPath, uint response, const QVariantMap &results);
    [[nodiscard]] QVariantMap bindResults(uint response) const;

    Offers offers_;
    QDBusConnection bus_;
    bool registered_ = false;
    QString heldRequest_;
};
