#pragma once

class QWidget;

// What the prompter panel's window needs from the window system beyond Qt's
// own flags. Qt::WindowStaysOnTopHint gives "above" only; on X11 the panel
// must also be sticky on every desktop and stay out of the taskbar and pager.
namespace PanelWindowHints {

// Marks `window` (its top-level) as above, sticky, skip-taskbar and skip-pager
// on every desktop. Call before the window is first shown; the hints are
// applied again at each later show, since a window manager may drop them
// when the window is withdrawn. Does nothing off X11.
void apply(QWidget *window);

// Where the panel is a layer surface (see DesktopSession::panelIsLayer), makes
// `window` one: at the top centre, or over its whole screen when `fullScreen`.
// Call before each show and whenever full screen changes. Does nothing elsewhere.
void place(QWidget *window, bool fullScreen);

// Whether the window has to be unmapped and mapped again to move to another
// screen: a layer surface is given its screen once, when it is made.
[[nodiscard]] bool remapsForScreen();

// Whether the panel can move itself to a position of its choosing: on X11; a
// Wayland compositor places every window (and layer surface) itself.
[[nodiscard]] bool movable();

// Whether a compositor runs, so that translucent pixels blend with what lies
// below. Without one, rounded corners need a shape mask (QWidget::setMask).
// Always true on Wayland; false offscreen.
[[nodiscard]] bool compositorActive();

// Lets clicks on `window` pass through to the window below, or takes them again.
// Qt::WindowTransparentForInput empties the window's own input region (on X11
// and Wayland); on X11 the window manager's frame around it needs the same,
// also each time the window is mapped into a new frame. Call after setting the flag.
void setClickThrough(QWidget *window, bool through);

// Whether this desktop can keep a window out of screenshots, screen sharing
// and recordings. Neither X11 nor today's Wayland compositors offer a way.
[[nodiscard]] bool canExcludeFromCapture();

// Asks for `window` to be left out of screen capture, or included again;
// returns whether the request could be honoured (today never: see above).
bool applyCaptureExclusion(QWidget *window, bool exclude);

} // namespace PanelWindowHints
