#pragma once

#include <QString>
#include <Qt>

#include <functional>

// Reserves system-wide key combinations for the whole process and runs their
// actions on the main thread. Keys are named by physical position with their
// XKB names ("AC06" is where H sits on a US layout), whatever the user's layout.
class HotKeyRegistrar {
public:
    virtual ~HotKeyRegistrar() = default;
    // Registering an id again replaces its action; a combination the system
    // refuses stays silent while the others work.
    virtual void registerHotKey(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods,
                                std::function<void()> action) = 0;
};
