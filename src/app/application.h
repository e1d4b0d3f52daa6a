#pragma once

#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <memory>

#include "appmodel.h"
#include "layoutmeasurer.h"
#include "mainwindow.h"
#include "pocketsphinxservice.h"
#include "prompterpanelcontroller.h"
#include "qsettingsstore.h"
#include "remoteserver.h"
#include "traymenu.h"
#include "webremotebridge.h"
#include "webremoteserver.h"

// The running instance: builds the model and everything around it (platform
// services, the panel, the tray, the main window) and answers the remote control.
class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(const QStringList &arguments, QObject *parent = nullptr);
    ~Application() override;
    Q_DISABLE_COPY_MOVE(Application)

    // Listens for the remote control; false when the socket cannot be opened.
    bool serve();
    // Runs once the event loop has started: hot keys, voice gate, follow target, demo.
    void launch();

    [[nodiscard]] AppModel &model() { return *model_; }
    [[nodiscard]] QJsonObject status() const;
    QJsonObject handle(const QJsonObject &request);

    [[nodiscard]] PrompterPanelController &panel() { return *panel_; }

    // The one main window, made on first use.
    MainWindow &mainWindow();

private:
    void showMainWindow();

    QSettingsStore settings_;
    LayoutMeasurer measurer_;
    PocketSphinxService speech_;
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<PrompterPanelController> panel_;
    std::unique_ptr<TrayMenu> tray_;
    std::unique_ptr<MainWindow> mainWindow_;
    // The phone remote: after the model, so it goes before it.
    WebRemoteServer webServer_;
    std::unique_ptr<WebRemoteBridge> webRemote_;
    RemoteServer server_;
};
