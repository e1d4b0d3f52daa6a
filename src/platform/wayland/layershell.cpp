#include "platform/wayland/layershell.h"

#include <QWidget>
#include <QWindow>

#include <LayerShellQt/window.h>
#include <wayland-client.h>

#include <poll.h>

#include <chrono>
#include <cstring>

#include "platform/platformlog.h"

namespace {

constexpr const char *layerShellInterface = "zwlr_layer_shell_v1";
constexpr auto probeTimeout = std::chrono::milliseconds(800);

struct Probe {
    bool offered = false;
    bool done = false;
};

void onGlobal(void *data, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    if (std::strcmp(interface, layerShellInterface) == 0)
        static_cast<Probe *>(data)->offered = true;
}

void onGlobalRemove(void *, wl_registry *, uint32_t) {}

void onSyncDone(void *data, wl_callback *, uint32_t)
{
    static_cast<Probe *>(data)->done = true;
}

const wl_registry_listener registryListener{onGlobal, onGlobalRemove};
const wl_callback_listener syncListener{onSyncDone};

// Reads and dispatches the compositor's answers until the sync comes back; a
// compositor that does not answer in time is taken as not offering anything.
bool waitForSync(wl_display *display, const Probe &probe)
{
    const auto deadline = std::chrono::steady_clock::now() + probeTimeout;
    while (!probe.done) {
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0)
                return false;
        if (probe.done) {
            wl_display_cancel_read(display);
            break;
        }
        wl_display_flush(display);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&fd, 1, int(left.count())) <= 0) {
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

} // namespace

namespace LayerShell {

bool built()
{
    return true;
}

bool compositorOffers()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return false;
    Probe probe;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &probe);
    // The registry announces every global before the answer to this sync.
    wl_callback *sync = wl_display_sync(display);
    wl_callback_add_listener(sync, &syncListener, &probe);
    const bool answered = waitForSync(display, probe);
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    qCDebug(lcPlatform) << "layer shell offered:" << (answered && probe.offered);
    return answered && probe.offered;
}

void makePanel(QWidget *window, bool fullScreen)
{
    window->winId(); // the Qt window must exist; its surface is made at the first show
    LayerShellQt::Window *layer = LayerShellQt::Window::get(window->windowHandle());
    if (!layer)
        return;
    using W = LayerShellQt::Window;
    const W::Anchors anchors =
        fullScreen ? W::Anchors(W::AnchorTop | W::AnchorBottom | W::AnchorLeft | W::AnchorRight)
                   : W::Anchors(W::AnchorTop);
    // Every layout asks again; only a change is sent to the compositor.
    if (layer->layer() == W::LayerOverlay && layer->anchors() == anchors)
        return;
    layer->setScope(QStringLiteral("solvane-prompter"));
    layer->setLayer(W::LayerOverlay);
    layer->setKeyboardInteractivity(W::KeyboardInteractivityNone);
    layer->setScreenConfiguration(W::ScreenFromQWindow);
    // Anchored to one edge only, a surface is centred along it. The panel keeps
    // below bars that reserve the top of the screen; full screen covers them.
    layer->setAnchors(anchors);
    layer->setExclusiveZone(fullScreen ? -1 : 0);
    layer->setMargins({});
}

} // namespace LayerShell
