/*
 * Gives a window the behaviour of a panel under X11: above others, on all desktops, out of taskbar
 * and pager, and optionally transparent to clicks. apply() has two paths, because a window manager
 * takes requests by message for a mapped window but reads the properties of one about to be
 * mapped. setClickThrough() changes the input shape of the window and of the frames around it, and
 * compositorActive() tells whether a compositing manager runs. The functions keep no state;
 * whatever they set lives in the X server.
 */
#include "platform/x11/x11panelhints.h"

#include <xcb/shape.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/x11/xcbhelpers.h"

namespace {

constexpr uint32_t allDesktops = 0xFFFFFFFF;
constexpr uint32_t netWmStateAdd = 1;
constexpr uint32_t sourceIndicationApplication = 1;
// apply() takes these two at a time, so their number must stay even.
constexpr const char *panelStates[] = {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY",
                                       "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};

// Waits for a server round trip; gives XCB_WINDOW_NONE if the query fails, for instance because
// the window is gone.
xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const Xcb::Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
}

void sendToRoot(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window,
                xcb_atom_t type, const std::array<uint32_t, 5> &data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    for (size_t i = 0; i < data.size(); ++i)
        message.data.data32[i] = data[i];
    // Window managers select these substructure events on the root, which is how the message
    // reaches them.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

// Changes only where the window takes pointer input, not what it shows. A list of zero rectangles
// leaves no such area, so clicks go to whatever lies beneath.
void setInputRegion(xcb_connection_t *connection, xcb_window_t window, bool empty)
{
    if (empty)
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                             XCB_CLIP_ORDERING_UNSORTED, window, 0, 0, 0, nullptr);
    else // no mask: the window's own rectangle, whatever size it takes later
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, window, 0, 0,
                       XCB_PIXMAP_NONE);
}

} // namespace

namespace X11PanelHints {

void apply(xcb_connection_t *connection, xcb_window_t window, bool mapped)
{
    const xcb_atom_t netWmState = Xcb::atom(connection, "_NET_WM_STATE");
    const xcb_atom_t netWmDesktop = Xcb::atom(connection, "_NET_WM_DESKTOP");
    std::vector<xcb_atom_t> wanted;
    for (const char *name : panelStates)
        wanted.push_back(Xcb::atom(connection, name));

    if (mapped) {
        // A mapped window's state belongs to the window manager: ask it.
        const xcb_window_t root = rootOf(connection, window);
        // One message carries up to two states, so the four names go out as two messages: above
        // with sticky, then the taskbar and pager pair.
        for (size_t i = 0; i < wanted.size(); i += 2)
            sendToRoot(connection, root, window, netWmState,
                       {netWmStateAdd, wanted[i], wanted[i + 1], sourceIndicationApplication, 0});
        sendToRoot(connection, root, window, netWmDesktop,
                   {allDesktops, sourceIndicationApplication, 0, 0, 0});
    } else {
        // Before mapping the window manager reads the properties; keep what Qt
        // (or anyone) put there already.
        std::vector<xcb_atom_t> states;
        const Xcb::Reply<xcb_get_property_reply_t> current(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, netWmState, XCB_ATOM_ATOM, 0, 1024),
            nullptr));
        // A missing property, or one of another type, leaves the list empty, and just the wanted
        // states are written.
        if (current && current->format == 32 && current->type == XCB_ATOM_ATOM) {
            const auto *atoms =
                static_cast<const xcb_atom_t *>(xcb_get_property_value(current.get()));
            // The length is in bytes and an atom takes four: 8 bytes are 2 atoms.
            states.assign(atoms, atoms + xcb_get_property_value_length(current.get()) / 4);
        }
        for (xcb_atom_t state : wanted)
            if (std::find(states.cbegin(), states.cend(), state) == states.cend())
                states.push_back(state);
        // Replacing is right because the list already holds the earlier states; appending would
        // duplicate them.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmState, XCB_ATOM_ATOM,
                            32, uint32_t(states.size()), states.data());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, netWmDesktop,
                            XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    }
    // xcb buffers requests, so without a flush they could sit unsent.
    xcb_flush(connection);
}

bool compositorActive(xcb_connection_t *connection)
{
    // A compositing manager owns _NET_WM_CM_S<screen>; the panel lives on screen 0.
    const xcb_atom_t selection = Xcb::atom(connection, "_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE)
        return false;
    const Xcb::Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    // The selection's name may exist as an atom although nobody owns it; only an owner shows that
    // a manager is running.
    return owner && owner->owner != XCB_WINDOW_NONE;
}

void setClickThrough(xcb_connection_t *connection, xcb_window_t window, bool through)
{
    // A reparenting window manager (openbox, for one) puts the panel into a frame
    // of its own, and a click the panel lets through lands on that frame: the
    // frame has to let it through as well.
    xcb_window_t current = window;
    // Climbs from the window to the child of the root. For a panel inside one frame it sets the
    // panel, then the frame, and stops there, leaving the root alone.
    while (current != XCB_WINDOW_NONE) {
        const Xcb::Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr));
        // A window that vanished meanwhile gives no reply, which ends the climb.
        if (!tree)
            break;
        setInputRegion(connection, current, through);
        if (tree->parent == tree->root)
            break;
        current = tree->parent;
    }
    xcb_flush(connection);
}

} // namespace X11PanelHints
