#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

// Which kind of desktop session the user runs, told apart from the platform Qt
// runs on: under a Wayland session the application normally runs on XWayland,
// where Qt says "xcb" but X11 key grabs only see keys while an X11 window has
// the focus.
namespace DesktopSession {

enum class Kind { X11, Wayland };

// A Wayland session is one with WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland.
[[nodiscard]] Kind kindOf(const QProcessEnvironment &env);
// Whether the desktop is GNOME (or built on it, as Ubuntu's is): XDG_CURRENT_DESKTOP
// names it among its colon-separated names. Its portal asks the user in a
// dialog before it binds global shortcuts.
[[nodiscard]] bool isGnome(const QProcessEnvironment &env);
[[nodiscard]] bool isGnome();
// "x11" or "wayland".
[[nodiscard]] QString name(Kind kind);

// The Qt platform to ask for before QApplication exists. On a Wayland session
// whose compositor offers layer surfaces (`layerShell`), native Wayland first:
// the panel is then a layer surface, above every window and never focused.
// Otherwise, with XWayland, X11 first (the compositor honours above, sticky
// and no-focus for X11 windows only) with native Wayland as Qt's fallback.
// Empty: leave Qt's own choice, either because the user set QT_QPA_PLATFORM
// or because there is neither to prefer.
[[nodiscard]] QByteArray preferredPlatform(const QProcessEnvironment &env, bool layerShell = false);

// Records the session of this process, asks a Wayland compositor whether it
// offers layer surfaces, and sets QT_QPA_PLATFORM when preferredPlatform()
// asks for one. Call once, before QApplication.
void prepare();
// Takes back the QT_QPA_PLATFORM prepare() set, so that programs started from
// here (a browser, a mail client) choose their own platform. Call once the
// QApplication exists.
void forgetPreferredPlatform();

// The session recorded by prepare() (or read from the environment if it was
// never called).
[[nodiscard]] Kind current();
// Whether the user's own QT_QPA_PLATFORM decided the platform.
[[nodiscard]] bool userChosePlatform();
// Whether the panel is a layer surface: this build can make one, the
// compositor offers them (as prepare() found) and Qt runs on native Wayland.
[[nodiscard]] bool panelIsLayer();

// What the panel can and cannot do on this session and platform, in plain
// words for the settings; empty on an X11 session.
[[nodiscard]] QString panelNote(Kind session, const QString &qtPlatform, bool userChose,
                                bool layer = false);

} // namespace DesktopSession
