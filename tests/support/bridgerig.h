#pragma once

// What the phone's bridge reads of a rig's model and how it runs commands, as the
// application links them.

#include "core/appmodel.h"
#include "webremote/webremotebridge.h"

[[nodiscard]] inline WebRemoteBridge::Sources bridgeSources(AppModel &model)
{
    return {model.prefs(),
            model.store(),
            model.engine(),
            model.tracker(),
            model.display(),
            model.timer(),
            [&model](UserAction action, const QString &value) { return model.run(action, value); },
            [&model](qsizetype marker) { model.goToMarker(marker); }};
}
