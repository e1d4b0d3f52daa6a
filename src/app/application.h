#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <utility>

#include "app/remotecommands.h"
#include "app/remoteserver.h"
#include "core/appmodel.h"
#include "core/fullscreenescape.h"
#include "core/presentationclicker.h"
#include "core/qsettingsstore.h"
#include "layout/promptlayout.h"
#include "platform/quitsignals.h"
#include "speech/recogniserclient.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/panel/prompterpanelcontroller.h"
#include "ui/tray/traymenu.h"
#include "webremote/webremotebridge.h"
#include "webremote/webremoteserver.h"

class SettingsPane;

// The running instance: builds the model and everything around it (platform
// services, the panel, the tray, the main window) and answers the remote control.
class HotKeySection;
class PulseAudioSources;
class SourceChoice;

class Application : public QObject, public RemoteTarget {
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
    // Carries out a remote-control request through the command table.
    QJsonObject handle(const QJsonObject &request);

    // What the remote control can ask of the running instance.
    QString run(UserAction action, const QString &value) override;
    void activate(const QString &activationToken) override;
    void quit() override;
    [[nodiscard]] QJsonObject status() override { return std::as_const(*this).status(); }
    void importFiles(const QStringList &files, Finish finish) override;
    [[nodiscard]] QJsonObject remoteUrl() override;
    [[nodiscard]] QJsonObject prompterViewUrl() override;
    [[nodiscard]] QJsonObject lastTake() override;
    [[nodiscard]] QJsonObject listScripts() override;

    [[nodiscard]] PrompterPanelController &panel() { return *panel_; }

    // The one main window, made on first use.
    MainWindow &mainWindow();

    // Quits, unless the scripts cannot be saved and the user keeps the app open.
    void requestQuit();
    // Quits at once, as the session or a signal asks: nobody is asked anything,
    // but scripts the data folder cannot take are written elsewhere first.
    void quitNow();

private:
    // Keeps whether the prompter is shown and the reader's place, for the next start.
    void rememberPrompter();
    void showMainWindow();
    void showSaveError();
    void rescueUnsaved();
    void refreshDesktopNote();
    void addSettingsSections(SettingsPane *settings);
    void refreshClickerNote();
    // What the first start tells: where Solvane lives and its hot keys.
    [[nodiscard]] QString welcomeText() const;
    // The first start's note again, while it shows, as the hot keys' answers come.
    void refreshWelcome();
    // Tells through the tray when the chosen microphone goes away while voice or
    // follow listens: they fall back to the default meanwhile.
    void noteMissingMicrophone();

    // No scripts file yet when the process started: the very first start.
    const bool firstRun_;
    bool microphoneMissing_ = false;
    // Declared in the order of use: each member may use the ones above it, and
    // the destructor takes them down from the bottom up, explicitly.
    QSettingsStore settings_;
    // Decoding runs in a process of its own: a fault there costs a moment of listening.
    RecogniserClient speech_;
    // The script laid out once for the panel, the follow target and the phone: made
    // and owned by the model, which measures with it.
    PromptLayout *promptLayout_ = nullptr;
    // The microphone every input listens to, from the settings, and the ones to choose from.
    std::unique_ptr<SourceChoice> sourceChoice_;
    std::unique_ptr<PulseAudioSources> microphones_;
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<PrompterPanelController> panel_;
    std::unique_ptr<PresentationClicker> clicker_;
    std::unique_ptr<FullScreenEscape> escape_;
    std::unique_ptr<TrayMenu> tray_;
    std::unique_ptr<MainWindow> mainWindow_;
    QPointer<HotKeySection> hotKeySection_; // in the main window's settings
    // The phone remote: after the model, so it goes before it.
    WebRemoteServer webServer_;
    std::unique_ptr<WebRemoteBridge> webRemote_;
    // The prompter view for a streaming program, on this computer only.
    WebRemoteServer viewServer_;
    std::unique_ptr<WebRemoteBridge> prompterView_;
    std::unique_ptr<RemoteServer> server_;
    QuitSignals quitSignals_;
};
