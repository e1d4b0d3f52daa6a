#pragma once

#include <QString>
#include <QStringList>

#include "app/desktopnote.h"

// How the hot keys reach this application on the desktop it runs on: the system's
// hot-key service, the keyboard shortcuts of GNOME's settings that run the remote
// control, or nothing; and what the settings tell the user about it.
namespace DesktopHotKeys {

// The hot-key service in effect: "x11", "portal", "desktop-shortcuts" (GNOME
// keyboard shortcuts that run the remote control) or "none".
[[nodiscard]] QString inUse();
// How desktop shortcuts call this application: "solvane" when installed, the full
// path of the `solvane` beside this program in a build tree.
[[nodiscard]] QString commandProgram();
// Runs --add-desktop-shortcuts or --remove-desktop-shortcuts; the exit code.
int runShortcutsOption(const QString &option);
// The desktop's side of the hot keys, for the note in the hot-key settings.
[[nodiscard]] DesktopNote::State noteState();
// The hot keys the system did not give, by their labels; none where the desktop
// offers no hot keys at all or has not approved the list (the note says so).
[[nodiscard]] QStringList unregisteredNames();

} // namespace DesktopHotKeys
