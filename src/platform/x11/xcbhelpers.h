#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Xcb {

// xcb hands out replies and errors allocated with malloc.
struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;
using Error = Reply<xcb_generic_error_t>;

inline constexpr uint8_t accessErrorCode = 10; // BadAccess: another client holds the grab

// The X connection Qt runs on, or null on other platforms (offscreen included).
[[nodiscard]] xcb_connection_t *qtConnection();
// XCB_ATOM_NONE when the server does not know the name (or cannot be asked).
[[nodiscard]] xcb_atom_t atom(xcb_connection_t *connection, const char *name);

} // namespace Xcb
