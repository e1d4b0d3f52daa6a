#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// One entry of the GlobalShortcuts portal's shortcut lists: D-Bus type (sa{sv}),
// an id and its properties ("description", "preferred_trigger", "trigger_description").
struct PortalShortcut {
    QString id;
    QVariantMap properties;

    friend bool operator==(const PortalShortcut &, const PortalShortcut &) = default;
};
using PortalShortcutList = QList<PortalShortcut>;

Q_DECLARE_METATYPE(PortalShortcut)

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut);
const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut);

namespace Portal {
inline constexpr const char *service = "org.freedesktop.portal.Desktop";
inline constexpr const char *path = "/org/freedesktop/portal/desktop";
inline constexpr const char *globalShortcuts = "org.freedesktop.portal.GlobalShortcuts";
inline constexpr const char *request = "org.freedesktop.portal.Request";
inline constexpr const char *session = "org.freedesktop.portal.Session";

// Registers the shortcut types with QtDBus; safe to call more than once.
void registerTypes();
} // namespace Portal
