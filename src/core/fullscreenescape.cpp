#include "core/fullscreenescape.h"

#include <QPointer>

#include "core/appmodel.h"
#include "core/hotkeyregistrar.h"

FullScreenEscape::FullScreenEscape(AppModel &model, HotKeyRegistrar &keys, QObject *parent)
    : QObject(parent)
    , model_(model)
    , keys_(keys)
{
    connect(&model_, &AppModel::hoveringChanged, this, &FullScreenEscape::update);
}

FullScreenEscape::~FullScreenEscape()
{
    giveBack();
}

void FullScreenEscape::update()
{
    PanelHost &panel = model_.panel();
    const bool wanted = keys_.canReleaseHotKeys() && model_.hovering() && panel.isVisible() &&
                        model_.display().fullScreen();
    if (!wanted) {
        giveBack();
        return;
    }
    if (taken_)
        return;
    taken_ = true;
    QPointer<FullScreenEscape> self(this);
    keys_.registerHotKey(id, QLatin1String(position), Qt::NoModifier, [self] {
        if (!self)
            return;
        // Hiding gives the key back, which drops this very action: nothing
        // captured is touched after that.
        AppModel &model = self->model_;
        // The pointer no longer rests on anything of the prompter's.
        model.setHovering(false);
        // Hidden as the hot key hides it: paused, recognition stopped.
        if (model.panel().isVisible())
            model.togglePanel();
    });
}

void FullScreenEscape::giveBack()
{
    if (!taken_)
        return;
    taken_ = false;
    keys_.releaseHotKey(id);
}
