/*
 * Talks to the X server over its own xcb connection, opened in the constructor and closed in the
 * destructor. Key grabs look the key up by XKB name in the core keyboard's keymap, and property
 * reads first turn the property's name into an atom. Requests whose outcome a test relies on wait
 * for the server's answer before returning. The other methods use the connection unchecked, so
 * isValid() has to be true before they are called.
 */
#include "x11testclient.h"

#include <QList>

#include <cstdlib>
#include <optional>

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace {
// xcb hands replies and errors to the caller as malloc'ed memory, so they must go back through
// free(), not delete.
struct Free {
    void operator()(void *p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, Free>;
} // namespace

X11TestClient::X11TestClient()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    // xcb_connect() returns an object even when it fails, and that object still has to be
    // disconnected. connection_ then stays null, which is what isValid() reports.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    connection_ = c;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

X11TestClient::~X11TestClient()
{
    if (connection_)
        xcb_disconnect(connection_);
}

bool X11TestClient::grabControlAlt(const QString &xkbKeyName)
{
    return grabKey(xkbKeyName, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
}

bool X11TestClient::grabKey(const QString &xkbKeyName, uint16_t modifiers)
{
    // The XKB extension has to be negotiated on this connection before xkbcommon can query the
    // keyboard through it.
    if (!xkb_x11_setup_xkb_extension(
            connection_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return false;
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES);
    xkb_keymap *keymap = xkb_x11_keymap_new_from_device(
        context, connection_, xkb_x11_get_core_keyboard_device_id(connection_),
        XKB_KEYMAP_COMPILE_NO_FLAGS);
    const xkb_keycode_t code =
        keymap ? xkb_keymap_key_by_name(keymap, xkbKeyName.toLatin1().constData())
               : XKB_KEYCODE_INVALID;
    // The keycode is a plain number, so it outlives the keymap it came from. Both unref calls
    // accept null, which covers a keymap that could not be built.
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    if (code == XKB_KEYCODE_INVALID)
        return false;
    // The checked variant lets xcb_request_check() wait for the verdict: a combination another
    // client already grabbed comes back as an error, and so as false. The server matches the
    // modifier mask exactly.
    const xcb_void_cookie_t cookie =
        xcb_grab_key_checked(connection_, 0, root_, modifiers, xcb_keycode_t(code),
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const Reply<xcb_generic_error_t> error(xcb_request_check(connection_, cookie));
    return !error;
}

void X11TestClient::ownSelection(const QByteArray &name)
{
    // A selection needs an owner window. One unmapped, input-only window is created on first use
    // and serves all later selections.
    if (owner_ == XCB_WINDOW_NONE) {
        owner_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, owner_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    xcb_set_selection_owner(connection_, owner_, atom(name), XCB_CURRENT_TIME);
    // The focus itself is of no interest. The server handles a client's requests in order, so once
    // this reply arrives the selection request has been processed.
    Reply<xcb_get_input_focus_reply_t>(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

xcb_atom_t X11TestClient::atom(const QByteArray &name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, uint16_t(name.size()), name.constData()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray X11TestClient::atomName(xcb_atom_t a)
{
    const Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, a), nullptr));
    if (!reply)
        return {};
    // The name in the reply is not null-terminated, so its length must be passed.
    return QByteArray(xcb_get_atom_name_name(reply.get()),
                      xcb_get_atom_name_name_length(reply.get()));
}

QList<QByteArray> X11TestClient::atomListProperty(xcb_window_t window, const QByteArray &name)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(name), XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    QList<QByteArray> names;
    // The format is 0 when the window lacks the property.
    if (!reply || reply->format != 32)
        return names;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes and an atom takes four, so 12 bytes give three names.
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        names.append(atomName(atoms[i]));
    return names;
}

std::optional<quint32> X11TestClient::cardinalProperty(xcb_window_t window, const QByteArray &name)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, atom(name), XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // A property of another type can still report format 32 but carries no value, hence the length
    // check.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
}
