#pragma once

class QWidget;

// The prompter panel as a layer of the desktop, where the compositor offers the
// layer-shell protocol (KDE's and the wlroots compositors, not GNOME's). The
// compositor then keeps it at the top centre of its screen, above every window,
// and never gives it the keyboard: what XWayland's window hints promise
// elsewhere, without XWayland.
namespace LayerShell {

// Whether this build can make layer surfaces (the library was found at build time).
[[nodiscard]] bool built();

// Whether the Wayland compositor named by the environment offers the protocol.
// Asks it directly, in well under a second; call before QApplication exists,
// while the Qt platform can still be chosen. False without a compositor.
[[nodiscard]] bool compositorOffers();

// Makes `window` (a top-level not yet shown) a layer surface above every window,
// anchored to the top edge of its screen and horizontally centred, that never
// takes the keyboard. Call again with `fullScreen` to cover the whole screen.
void makePanel(QWidget *window, bool fullScreen);

} // namespace LayerShell
