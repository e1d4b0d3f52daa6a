#pragma once

// The real prompter on a rig's model, as the application makes it: the shared
// layout the model makes and measures with, and the window on it.

#include <memory>

#include "layout/promptlayout.h"
#include "modelrig.h"
#include "ui/panel/prompterpanelcontroller.h"

// Set while the model is made, so it comes before the rig's model.
struct MadeLayout {
    PromptLayout *layout = nullptr;
};

struct PrompterRig : MadeLayout, ModelRig {
    explicit PrompterRig(PrompterPanelController::WindowSupport support = {})
        : ModelRig([this](AppModel::Services &s) {
            onScreen(s);
            s.makeMeasurer = [this](const TextMeasurer::Sources &sources) {
                auto made = std::make_unique<PromptLayout>(sources);
                layout = made.get();
                return made;
            };
        })
        , prompter(*model, *layout, std::move(support))
    {}
    // The model's panel while it lives, in place of the stand-in above.
    PrompterPanelController prompter;
};
