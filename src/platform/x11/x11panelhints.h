#pragma once

#include <xcb/xcb.h>

// The X11 half of PanelWindowHints.
namespace X11PanelHints {

// Writes the hints into an unmapped window's properties, or asks the window
// manager to change a mapped one.
void apply(xcb_connection_t *connection, xcb_window_t window, bool mapped);
[[nodiscard]] bool compositorActive(xcb_connection_t *connection);
// Gives `window` and every window above it up to the root (the window manager's
// frame) an empty input region, so that the pointer reaches what lies below; or
// the ordinary one again.
void setClickThrough(xcb_connection_t *connection, xcb_window_t window, bool through);

} // namespace X11PanelHints
