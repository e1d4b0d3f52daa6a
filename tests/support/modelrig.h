#pragma once

// The application model on stand-ins for every platform service, with its settings
// and scripts in a temporary folder: what the tests of the model, the panel, the
// phone and the main window build on, wired as the application wires it.

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "fakes.h"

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
