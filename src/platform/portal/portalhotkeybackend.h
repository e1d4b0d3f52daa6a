#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QMap>
#include <QVariantMap>

#include "platform/hotkeybackend.h"
#include "platform/portal/portalshortcut.h"

// Hot keys through the XDG desktop portal's GlobalShortcuts interface, for
// Wayland desktops that offer it. The portal binds a whole list at once and
// lets the desktop (or the user) decide the final triggers, so registrations
// made in one turn of the event loop are bound together; a later registration
// binds the full list again in a fresh session. Where no portal offers the
// interface every id is refused. Some desktops (GNOME) ask the user to approve
// the list first; approval() tells where that stands.
class PortalHotKeyBackend final : public HotKeyBackend {
    Q_OBJECT

public:
    explicit PortalHotKeyBackend(QDBusConnection bus, QObject *parent = nullptr);
    ~PortalHotKeyBackend() override;

    [[nodiscard]] QString name() const override { return QStringLiteral("portal"); }
    void reserve(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods) override;

    // The trigger the portal is asked for, in the shortcuts format: "CTRL+ALT+p".
    // The key is the one at that position on a US layout.
    // What the desktop says it bound, "trigger_description" in the portal's words.
    [[nodiscard]] QString assignedTrigger(quint32 id) const override { return assigned_.value(id); }
    [[nodiscard]] HotKeyApproval approval() const override { return approval_; }
    void askAgain() override;

    [[nodiscard]] static QString preferredTrigger(const QString &xkbKeyName,
                                                  Qt::KeyboardModifiers mods);

private Q_SLOTS:
    void onActivated(const QDBusObjectPath &session, const QString &shortcutId,
                     qulonglong timestamp, const QVariantMap &options);
    // Spelled out: QtDBus finds the slot by its normalised signature.
    void onShortcutsChanged(const QDBusObjectPath &session, const QList<PortalShortcut> &shortcuts);

private:
    void listenForActivations();
    void scheduleBind();
    void bindAll();
    void onSessionCreated(uint response, const QVariantMap &results);
    void onBound(uint response, const QVariantMap &results);
    void closeSession();
    void setApproval(HotKeyApproval approval);
    void finishAll(const QList<quint32> &ids, bool ok);
    // Takes the descriptions of `shortcuts`; true when one changed.
    bool takeDescriptions(const PortalShortcutList &shortcuts);
    [[nodiscard]] static QString nextToken();
    [[nodiscard]] static QString nextSessionToken();

    QDBusConnection bus_;
    QMap<quint32, QString> triggers_; // every id registered so far and its trigger
    QMap<quint32, QString> assigned_; // what the desktop reports it bound
    QString session_;                 // the session handle once created
    bool bound_ = false;              // session_ has had its shortcuts bound
    bool busy_ = false;               // a session or bind request is in flight
    bool scheduled_ = false;          // a bind is queued for the next event-loop turn
    bool again_ = false;              // registrations arrived while busy_
    HotKeyApproval approval_ = HotKeyApproval::NotAsked;
    bool listening_ = false;
};
