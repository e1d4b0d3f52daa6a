#pragma once

#include <QJsonObject>
#include <QString>

class AppModel;
class MainWindow;
class PresentationClicker;
class PrompterPanelController;
class TrayMenu;
class WebRemoteBridge;

// The running instance's state as --status prints it: one JSON object read from
// the public state of the model and of the parts the user sees.
class StatusReport {
public:
    struct Sources {
        AppModel &model;
        const PrompterPanelController &panel;
        TrayMenu &tray;
        const PresentationClicker &clicker;
        const WebRemoteBridge &remote;
        const MainWindow *mainWindow; // null until it is first opened
        QString hotKeys;              // which way the hot keys work ("x11", "portal", …)
        qint64 recogniserPid = 0;     // the speech recogniser's process, 0 while none runs
    };

    [[nodiscard]] static QJsonObject of(const Sources &sources);
};
