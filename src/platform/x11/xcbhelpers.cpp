/*
 * Borrows the X connection Qt already runs on and looks up atoms by name over it.
 */
#include "platform/x11/xcbhelpers.h"

#include <QGuiApplication>

#include <cstring>

namespace Xcb {

xcb_connection_t *qtConnection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    if (!connection)
        return XCB_ATOM_NONE;
    // The reply is awaited straight after the request, so each call costs a full round trip to the
    // server.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    // A failed request gives a null reply, which becomes XCB_ATOM_NONE.
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace Xcb
