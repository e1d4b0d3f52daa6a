#include "prompter.h"

#include "appmodel.h"

Prompter::Prompter(AppModel &model, PrompterPanelController::WindowSupport support)
    : model_(model)
    , layout_({model.store(), model.prefs(), model.display()})
    , panel_(model, layout_, std::move(support))
{
    model_.setTextMeasurer(&layout_);
    model_.setPanel(&panel_);
    // Whatever the lines were laid out again for, the reader's place stays on top.
    relaidOut_ =
        QObject::connect(&layout_, &PromptLayout::linesChanged, &model_, &AppModel::textLaidOut);
}

Prompter::~Prompter()
{
    QObject::disconnect(relaidOut_);
    model_.setPanel(nullptr);
    model_.setTextMeasurer(nullptr);
}
