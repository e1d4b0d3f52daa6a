#pragma once

// The application model on stand-ins for every platform service, with its settings
// and scripts in a temporary folder: what the tests of the model, the panel, the
// phone and the main window build on, wired as the application wires it.

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "appmodel.h"
#include "fakes.h"
#include "qsettingsstore.h"

struct ModelRig {
    QTemporaryDir dir;
    QSettingsStore settings{dir.filePath(QStringLiteral("Solvane.conf"))};
    FakeSpeechService speech;
    std::shared_ptr<FakeAudioState> audio = std::make_shared<FakeAudioState>();
    FakeHotKeys hotKeys;
    FakeMeasurer measurer;
    FakePanel panel;
    // The engine's and the takes' clock, in seconds, moved by the test.
    double now = 10;
    std::unique_ptr<AppModel> model;

    // `adjust` changes the services before the model is made: a command line, the
    // steady clocks, no measurer.
    explicit ModelRig(const std::function<void(AppModel::Services &)> &adjust = {})
    {
        AppModel::Services s;
        s.settings = &settings;
        s.scriptsFolder = dir.filePath(QStringLiteral("Solvane"));
        s.speech = &speech;
        s.audio = fakeAudioFactory(audio);
        s.hotKeys = &hotKeys;
        s.measurer = &measurer;
        s.clock = [this] { return now; };
        s.takeClock = [this] { return now; };
        s.arguments = QStringList{QStringLiteral("solvane")};
        if (adjust)
            adjust(s);
        model = std::make_unique<AppModel>(s);
        model->setPanel(&panel);
    }
    ~ModelRig()
    {
        if (model)
            model->setPanel(nullptr);
    }
    Q_DISABLE_COPY_MOVE(ModelRig)

    // The services of a model whose text is measured by a real layout and whose time
    // is the steady clock's, as on a screen.
    static void onScreen(AppModel::Services &s)
    {
        s.measurer = nullptr;
        s.clock = {};
        s.takeClock = {};
    }

    [[nodiscard]] ScrollEngine &engine() { return model->engine(); }
    [[nodiscard]] Prefs &prefs() { return model->prefs(); }
    [[nodiscard]] ScriptStore &store() { return model->store(); }
};

// With the phone's bridge linked: what it reads of the model and how it runs commands.
#if __has_include("webremotebridge.h")
#include "webremotebridge.h"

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
#endif

// With the widgets linked, the real prompter on the model, as the application makes
// it: the shared layout the model makes and measures with, and the window on it.
#if __has_include("prompterpanelcontroller.h")
#include "prompterpanelcontroller.h"
#include "promptlayout.h"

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
#endif
