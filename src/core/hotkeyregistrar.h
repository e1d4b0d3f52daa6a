#pragma once

#include <QString>
#include <Qt>

#include <functional>

// Reserves system-wide key combinations and runs their actions on the main
// thread. Keys are named by physical position with their XKB names ("AC06" is
// where H sits on a US layout), whatever the user's layout.
class HotKeyRegistrar {
public:
    virtual ~HotKeyRegistrar() = default;
    // Registering an id again replaces its action; a combination the system
    // refuses stays silent while the others work.
    virtual void registerHotKey(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods,
                                std::function<void()> action) = 0;
    // Runs `action` when the key of an id is let go after a press, where the
    // system reports that (X11 does); elsewhere it never runs. Registering the
    // id again keeps it; releasing the id drops it.
    virtual void setReleaseAction(quint32 id, std::function<void()> action) = 0;
    // Gives the combination of an id back to the system at once, so other
    // programs receive the key again; its action no longer runs.
    virtual void releaseHotKey(quint32 id) = 0;
    // Whether combinations can be taken and given back while running without
    // the desktop asking the user each time.
    [[nodiscard]] virtual bool canReleaseHotKeys() const = 0;
    // Whether the system confirmed the latest registration of an id.
    [[nodiscard]] virtual bool isHotKeyHeld(quint32 id) const = 0;
};
