#pragma once

#include <QMetaObject>

#include "prompterpanelcontroller.h"
#include "promptlayout.h"

class AppModel;

// The prompter as the model reaches it: the current script laid out once (what the
// follow target, the paragraph jumps and the reader's place measure) and the window
// that shows it. It links both to the model when made and unlinks them when it goes,
// so the model never calls into a window or a layout that is gone.
class Prompter final {
public:
    // `model` must outlive the prompter.
    explicit Prompter(AppModel &model, PrompterPanelController::WindowSupport support = {});
    ~Prompter();
    Q_DISABLE_COPY_MOVE(Prompter)

    [[nodiscard]] PromptLayout &layout() { return layout_; }
    [[nodiscard]] PrompterPanelController &panel() { return panel_; }

private:
    AppModel &model_;
    PromptLayout layout_;
    PrompterPanelController panel_;
    QMetaObject::Connection relaidOut_;
};
