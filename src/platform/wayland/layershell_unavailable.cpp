#include "platform/wayland/layershell.h"

// Built without the layer-shell library: the panel runs through XWayland.
namespace LayerShell {

bool built()
{
    return false;
}

bool compositorOffers()
{
    return false;
}

void makePanel(QWidget *, bool) {}

} // namespace LayerShell
