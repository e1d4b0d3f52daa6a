// Starts a program and prints, once a window of it is mapped on the screen, how
// long that took and how many shared libraries the process had mapped by then:
//
//     firstmap PROGRAM [ARGS...]   ->   "<milliseconds> <pid> <libraries>"
//
// A window counts once the window manager has mapped its frame (a child of the
// root window) and the frame holds a window whose _NET_WM_PID is the program's.
// The program is left running, its output going to standard error; the
// caller ends it.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;
// How often to look whether the program ended without a window, and when to stop.
constexpr std::chrono::milliseconds checkEvery{100};
constexpr std::chrono::seconds giveUp{60};

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool ownedBy(xcb_connection_t *c, xcb_window_t w, xcb_atom_t pidAtom, pid_t pid)
{
    const Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    return r && xcb_get_property_value_length(r.get()) == 4 &&
           *static_cast<const uint32_t *>(xcb_get_property_value(r.get())) == uint32_t(pid);
}

// The window itself (no window manager) or one of its children (a frame).
bool holdsWindowOf(xcb_connection_t *c, xcb_window_t w, xcb_atom_t pidAtom, pid_t pid)
{
    if (ownedBy(c, w, pidAtom, pid))
        return true;
    const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr),
                                             &std::free);
    if (!tree)
        return false;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (ownedBy(c, children[i], pidAtom, pid))
            return true;
    return false;
}

int sharedLibraries(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            files.insert(line.substr(slash));
    }
    return int(files.size());
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: firstmap PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "firstmap: no display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    xcb_flush(c);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(xcb_get_file_descriptor(c));
        // Standard output is for the figures: the caller reads it to its end.
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    pollfd display{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                break;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "firstmap: %s ended before showing a window\n", argv[1]);
                return 1;
            }
            if (Clock::now() - start > giveUp) {
                std::fprintf(stderr, "firstmap: no window of %s within a minute\n", argv[1]);
                return 1;
            }
            ::poll(&display, 1, int(checkEvery.count()));
            continue;
        }
        const Reply<xcb_generic_event_t> owned(event, &std::free);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            continue;
        const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
        if (map->override_redirect || !holdsWindowOf(c, map->window, pidAtom, pid))
            continue;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("%.1f %d %d\n", ms, int(pid), sharedLibraries(pid));
        return 0;
    }
    std::fprintf(stderr, "firstmap: the display went away\n");
    return 1;
}
