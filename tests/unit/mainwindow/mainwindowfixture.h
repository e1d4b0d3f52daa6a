/*
 * Wires settings, model and window together in the constructor, deriving both the settings file
 * and the scripts folder from home.path().
 */
#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "temphome.h"
#include "ui/mainwindow/mainview.h"
#include "ui/mainwindow/mainwindow.h"

// A model on a private settings file and scripts folder, and the main window on it.
struct MainWindowFixture {
    explicit MainWindowFixture(MainWindowServices services = {}, AudioInputFactory audio = {})
        : settings(QDir(home.path()).filePath(QStringLiteral("settings.ini")))
    {
        AppModel::Services s;
        // The model gets a plain pointer, so the fixture keeps ownership of the settings store.
        s.settings = &settings;
        s.audio = std::move(audio);
        s.scriptsFolder = scriptsFolder();
        model = std::make_unique<AppModel>(s);
        window = std::make_unique<MainWindow>(*model, std::move(services));
    }

    [[nodiscard]] QString scriptsFolder() const
    {
        return QDir(home.path()).filePath(QStringLiteral("scripts"));
    }
    [[nodiscard]] MainView &view() const { return *window->view(); }
    [[nodiscard]] ScriptStore &store() const { return model->store(); }

    // Declaration order matters: home must exist before settings takes its path, and reverse
    // destruction drops the window before the model it references, then the settings.
    TempHome home;
    QSettingsStore settings;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<MainWindow> window;
};
