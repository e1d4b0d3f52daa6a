#include "app/application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSystemTrayIcon>

#include "app/commandline.h"
#include "app/desktophotkeys.h"
#include "app/desktopnote.h"
#include "app/hotkeynote.h"
#include "app/installpaths.h"
#include "app/remoteprotocol.h"
#include "audio/pulseaudioinput.h"
#include "audio/pulseaudiosources.h"
#include "audio/sourcechoice.h"
#include "core/autostartentry.h"
#include "core/buildinfo.h"
#include "core/scriptstore.h"
#include "core/unsavedrescue.h"
#include "import/importprocess.h"
#include "import/scriptimport.h"
#include "platform/desktopportal.h"
#include "platform/desktopsession.h"
#include "platform/gnome/gnomeshortcuts.h"
#include "platform/hotkeys.h"
#include "platform/panelwindowhints.h"
#include "speech/recogniserserver.h"
#include "ui/hotkeylabels.h"
#include "ui/mainwindow/hotkeysection.h"
#include "ui/mainwindow/mainview.h"
#include "ui/mainwindow/microphonesection.h"
#include "ui/mainwindow/settingspane.h"
#include "ui/mainwindow/unsavedscripts.h"
#include "webremote/prompterviewsettings.h"
#include "webremote/remotesettings.h"

Application::Application(const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , firstRun_(!QFileInfo::exists(
          QDir(ScriptStore::defaultFolder()).filePath(QStringLiteral("scripts.json"))))
    , speech_(InstallPaths::recogniserProgram(), {QLatin1String(RecogniserServer::option)})
    , sourceChoice_(std::make_unique<SourceChoice>())
    , microphones_(std::make_unique<PulseAudioSources>())
    , server_(std::make_unique<RemoteServer>(
          [this](const QJsonObject &request) { return handle(request); }))
{
    AppModel::Services services;
    services.settings = &settings_;
    services.arguments = arguments;
    services.hotKeys = &HotKeys::shared();
    services.audio = PulseAudioInput::factory(sourceChoice_.get());
    services.speech = &speech_;
    services.makeMeasurer = [this](const TextMeasurer::Sources &sources) {
        auto layout = std::make_unique<PromptLayout>(sources);
        promptLayout_ = layout.get();
        return layout;
    };
    model_ = std::make_unique<AppModel>(services);
    const auto chooseMicrophone = [this] {
        sourceChoice_->setName(model_->prefs().get<Prefs::Key::Microphone>());
    };
    chooseMicrophone();
    model_->prefs().watch(this, {Prefs::Key::Microphone}, chooseMicrophone);

    PrompterPanelController::WindowSupport window;
    window.applyHints = &PanelWindowHints::apply;
    window.compositorActive = &PanelWindowHints::compositorActive;
    window.place = &PanelWindowHints::place;
    window.remapsForScreen = &PanelWindowHints::remapsForScreen;
    window.passClicks = &PanelWindowHints::setClickThrough;
    window.movable = &PanelWindowHints::movable;
    window.excludeFromCapture = [](QWidget *w, bool exclude) {
        PanelWindowHints::applyCaptureExclusion(w, exclude);
    };
    panel_ = std::make_unique<PrompterPanelController>(*model_, *promptLayout_, window);
    clicker_ = std::make_unique<PresentationClicker>(*model_, HotKeys::shared());
    connect(panel_.get(), &PrompterPanelController::visibleChanged, clicker_.get(),
            &PresentationClicker::setPanelShown);
    escape_ = std::make_unique<FullScreenEscape>(*model_, HotKeys::shared());
    connect(panel_.get(), &PrompterPanelController::visibleChanged, escape_.get(),
            &FullScreenEscape::update);
    // The desktop may assign other keys than asked for (the portal lets the user
    // choose): every label then names those.
    connect(&HotKeys::shared(), &HotKeys::triggersChanged, this, [] {
        for (const UserActions::Row &row : UserActions::table)
            HotKeyLabels::shared().setAssigned(row.hotKey.id,
                                               HotKeys::shared().assignedTrigger(row.hotKey.id));
    });
    const auto showWindow = [this] { showMainWindow(); };
    tray_ = std::make_unique<TrayMenu>(*model_, showWindow, &DesktopPortal::openUrl);
    tray_->addPreferences([this] { mainWindow().showPreferences(); });
    connect(tray_.get(), &TrayMenu::quitRequested, this, &Application::requestQuit);
    connect(&model_->store(), &ScriptStore::saveErrorChanged, this, &Application::showSaveError);
    connect(microphones_.get(), &MicrophoneList::changed, this,
            &Application::noteMissingMicrophone);
    model_->prefs().watch(this, {Prefs::Key::Microphone}, [this] { noteMissingMicrophone(); });
    showSaveError();
    if (const QString copy = UnsavedRescue::leftOver(); !copy.isEmpty())
        model_->store().setNotice(
            UnsavedRescue::lostOnRestart(copy)
                ? tr("Scripts that could not be saved when Solvane last quit are in %1, a "
                     "folder that may be emptied when the computer restarts: move the file "
                     "somewhere safe.")
                      .arg(QDir::toNativeSeparators(copy))
                : tr("Scripts that could not be saved when Solvane last quit are in %1.")
                      .arg(QDir::toNativeSeparators(copy)));
    connect(&quitSignals_, &QuitSignals::received, this, &Application::quitNow);
    // Logging out: the session may end the process right after this returns.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Application::rescueUnsaved);
    for (const RemoteCommands::Command &c : RemoteCommands::all())
        if (c.handleLong)
            server_->setLongCommand(
                QLatin1String(c.name),
                [this](const QJsonObject &request, const RemoteServer::Finish &finish) {
                    RemoteCommands::dispatchLong(*this, request, finish);
                });
    const WebRemoteBridge::Sources phone{
        model_->prefs(),
        model_->store(),
        model_->engine(),
        model_->tracker(),
        model_->display(),
        model_->timer(),
        [this](UserAction action, const QString &value) { return model_->run(action, value); },
        [this](qsizetype marker) { model_->goToMarker(marker); }};
    webRemote_ = std::make_unique<WebRemoteBridge>(phone, *promptLayout_, webServer_);
    prompterView_ = std::make_unique<WebRemoteBridge>(phone, *promptLayout_, viewServer_,
                                                      WebRemoteBridge::prompterView);
}

void Application::showSaveError()
{
    // The main window shows the message itself; with the window away, the
    // desktop's notification is the only way the user hears of it at once.
    const bool windowShown = mainWindow_ && mainWindow_->isVisible();
    tray_->setSaveError(model_->store().saveError(), !windowShown);
}

void Application::noteMissingMicrophone()
{
    const QString chosen = model_->prefs().get<Prefs::Key::Microphone>();
    const bool missing = microphones_->isMissing(chosen);
    const bool listening = model_->prefs().voice() || model_->prefs().follow();
    if (missing && !microphoneMissing_ && listening && tray_->icon()->isVisible())
        tray_->icon()->showMessage(tr("The chosen microphone is not connected"),
                                   MicrophoneSection::missingText(microphones_->describe(chosen)),
                                   QSystemTrayIcon::Warning);
    microphoneMissing_ = missing;
}

void Application::requestQuit()
{
    QWidget *parent = mainWindow_ && mainWindow_->isVisible() ? mainWindow_.get() : nullptr;
    if (UnsavedScripts::mayQuit(model_->store(), UnsavedScripts::dialogs(parent))) {
        rememberPrompter();
        QCoreApplication::quit();
    }
}

void Application::rememberPrompter()
{
    // Before quitting, which closes every window, the panel included.
    Prefs &prefs = model_->prefs();
    prefs.set<SettingsTable::Key::PanelShown>(model_->panel().isVisible());
    const std::optional<PlaceKeeper::Place> place = model_->place().place();
    prefs.set<SettingsTable::Key::ReadingPlace>(place ? PlaceKeeper::describe(*place) : QString());
}

void Application::rescueUnsaved()
{
    const UnsavedRescue::Outcome outcome = UnsavedRescue::saveForQuit(model_->store());
    if (outcome.saved)
        return;
    const QString message =
        outcome.copyPath.isEmpty()
            ? tr("Your scripts could not be saved, and no copy could be written.")
            : tr("Your scripts could not be saved. A copy was written to %1.")
                  .arg(QDir::toNativeSeparators(outcome.copyPath));
    model_->store().setNotice(message);
    CommandLine::print(stderr, QStringLiteral("Solvane: %1\n").arg(message));
}

void Application::quitNow()
{
    rescueUnsaved();
    rememberPrompter();
    QCoreApplication::quit();
}

Application::~Application()
{
    // Shutdown runs against the direction of use, one step at a time, so that
    // nothing is called back after its receiver has gone:
    // 1. no remote request reaches handle() any more;
    server_.reset();
    // 2. the microphones close and recognition is cancelled: once these return
    //    no audio thread calls a tap and the decoding thread calls no tracker;
    model_->tracker().stop();
    model_->voice().stop();
    // 3. the windows, which observe the model (the panel stops being its panel as it goes);
    mainWindow_.reset();
    clicker_.reset(); // gives Page Down and Page Up back
    escape_.reset();
    prompterView_.reset();
    viewServer_.stop();
    webRemote_.reset();
    webServer_.stop();
    tray_.reset();
    panel_.reset();
    // 4. the model with its tracker, gate, audio inputs and the layout it measures with;
    model_.reset();
    // 5. then the members: the speech service joins its decoding thread, which
    //    by now has no task left to finish.
}

bool Application::serve()
{
    return server_->listen(RemoteProtocol::socketPath());
}

void Application::launch()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        tray_->showIcon();
    // A desktop without a status area: the window keeps the app reachable. On
    // the very first start it also tells where Solvane lives, so that a tray
    // icon alone does not look like nothing happened.
    // The hot keys first, so that the first start's note knows whether they work.
    model_->start();
    // Every label names the combination that works.
    for (const UserActions::Row &row : UserActions::table)
        if (model_->fellBack(row.hotKey.id))
            HotKeyLabels::shared().setAssigned(row.hotKey.id,
                                               HotKeyLabels::nativeFallback(row.hotKey));
    // The prompter as it was when Solvane last quit: shown or not, and the reader's
    // place in the script that is current again.
    if (const std::optional<PlaceKeeper::Place> place =
            PlaceKeeper::parse(model_->prefs().get<SettingsTable::Key::ReadingPlace>()))
        if (const std::optional<Script> current = model_->store().current())
            model_->place().resume(*place, current->text);
    if (model_->prefs().get<SettingsTable::Key::PanelShown>() && !model_->panel().isVisible())
        model_->togglePanel();
    if (firstRun_ || !QSystemTrayIcon::isSystemTrayAvailable())
        showMainWindow();
    if (firstRun_) {
        mainWindow_->view()->showWelcome(welcomeText());
        connect(&HotKeys::shared(), &HotKeys::answered, this, &Application::refreshWelcome);
        connect(&HotKeyLabels::shared(), &HotKeyLabels::changed, this,
                &Application::refreshWelcome);
    }
    model_->demoIfAsked();
    webRemote_->start();
    prompterView_->start();
}

MainWindow &Application::mainWindow()
{
    if (!mainWindow_) {
        MainWindowServices services;
        services.importText = [program = InstallPaths::importProgram(),
                               limits = ImportProcess::limitsFromEnvironment()](
                                  const QString &path, const std::atomic<bool> &cancelled) {
            const ScriptImport::Outcome read =
                ImportProcess::read(program, path, limits, &cancelled);
            return ImportedText(read.text, read.problem == ScriptImport::Problem::NoText
                                               ? QString()
                                               : ScriptImport::problemMessage(path, read));
        };
        services.importFilters = ScriptImport::types();
        services.canExcludeFromCapture = PanelWindowHints::canExcludeFromCapture();
        services.openUrl = &DesktopPortal::openUrl;
        // The manual page is written from the command line's help.
        services.manualText = [] { return CommandLine::helpText(); };
        services.composeMail = [](const MailDraft &d) {
            return DesktopPortal::composeMail(
                d.subject, d.body, d.attachmentName.value_or(QStringLiteral("Script.txt")),
                d.attachmentText);
        };
        const auto autostart = std::make_shared<AutostartEntry>(
            QString::fromLatin1(BuildInfo::appId), InstallPaths::solvaneCommand());
        services.autostartEnabled = [autostart] { return autostart->isEnabled(); };
        services.setAutostart = [autostart](bool on) {
            QString error;
            if (!autostart->setEnabled(on, &error) && error.isEmpty())
                error = QStringLiteral("unknown error");
            return error;
        };
        services.microphones = microphones_.get();
        services.meterInput = PulseAudioInput::factory(sourceChoice_.get());
        mainWindow_ = std::make_unique<MainWindow>(*model_, services);
        connect(mainWindow_.get(), &MainWindow::quitRequested, this, &Application::requestQuit);
        connect(mainWindow_.get(), &MainWindow::preferencesCreated, this,
                &Application::addSettingsSections);
        connect(clicker_.get(), &PresentationClicker::changed, this,
                &Application::refreshClickerNote);
        model_->prefs().watch(this, {Prefs::Key::PresentationClicker},
                              [this] { refreshClickerNote(); });
        refreshClickerNote();
    }
    return *mainWindow_;
}

// The application's own sections of the settings window, once it is built.
void Application::addSettingsSections(SettingsPane *settings)
{
    // GNOME's keyboard settings stand in for hot keys only on its Wayland sessions.
    std::function<QString()> addShortcuts;
    std::function<QString()> removeShortcuts;
    if (DesktopSession::current() == DesktopSession::Kind::Wayland && GnomeShortcuts::available()) {
        addShortcuts = [this] {
            const QString message = GnomeShortcuts::add(DesktopHotKeys::commandProgram()).message();
            refreshDesktopNote();
            return message;
        };
        removeShortcuts = [this] {
            const QString message = GnomeShortcuts::remove().message();
            refreshDesktopNote();
            return message;
        };
    }
    hotKeySection_ = new HotKeySection(addShortcuts, removeShortcuts);
    hotKeySection_->setAskAgainAction([] { HotKeys::shared().askAgain(); });
    settings->addSection(hotKeySection_, tr("Hot keys"));
    settings->addSection(new RemoteSettings(model_->prefs(), *webRemote_), tr("Phone"));
    settings->addSection(new PrompterViewSettings(model_->prefs(), *prompterView_),
                         tr("Streaming"));
    const auto refreshHotKeys = [this] {
        hotKeySection_->setUnregisteredHotKeys(DesktopHotKeys::unregisteredNames());
        refreshDesktopNote();
    };
    refreshHotKeys();
    connect(&HotKeys::shared(), &HotKeys::failedIdsChanged, hotKeySection_, refreshHotKeys);
    connect(&HotKeys::shared(), &HotKeys::approvalChanged, hotKeySection_, refreshHotKeys);
    connect(&HotKeyLabels::shared(), &HotKeyLabels::changed, hotKeySection_, refreshHotKeys);
    refreshClickerNote();
}

void Application::refreshDesktopNote()
{
    if (!hotKeySection_)
        return;
    const DesktopNote::State state = DesktopHotKeys::noteState();
    const int installed = state.gnome ? GnomeShortcuts::installedCount() : 0;
    const bool offerAdd =
        DesktopNote::offersAdd(state, installed, int(GnomeShortcuts::table().size()));
    hotKeySection_->setDesktopNote(DesktopNote::text(state), offerAdd, installed > 0,
                                   DesktopNote::offersAskAgain(state));
}

QString Application::welcomeText() const
{
    const HotKeyLabels &keys = HotKeyLabels::shared();
    const QString where =
        QSystemTrayIcon::isSystemTrayAvailable()
            ? tr("Solvane lives in the tray: its icon shows and hides the prompter, plays "
                 "and pauses, and opens this window again. Closing this window keeps Solvane "
                 "running.")
            : tr("This desktop shows no tray icons: this window is where Solvane lives. "
                 "Closing it keeps Solvane running; run solvane again to open it.");
    // Only what the system has confirmed: keys it refused are named as such,
    // and the note is written again as answers come (the portal's come later).
    HotKeyNote::State state;
    const HotKeys &hotKeys = HotKeys::shared();
    const QList<quint32> refused = hotKeys.failedIds();
    state.notApproved = hotKeys.approval() == HotKeyApproval::Refused ||
                        hotKeys.approval() == HotKeyApproval::Unanswered;
    for (const UserActions::Row &row : UserActions::table) {
        const HotKeyNote::Key named{keys.text(row.action), row.action};
        if (hotKeys.isHotKeyHeld(row.hotKey.id))
            state.working << named;
        else if (refused.contains(row.hotKey.id))
            state.refused << named;
        else
            ++state.pending;
    }
    return where + u'\n' + HotKeyNote::text(state);
}

void Application::refreshWelcome()
{
    if (mainWindow_ && !mainWindow_->view()->welcomeShown().isEmpty())
        mainWindow_->view()->showWelcome(welcomeText());
}

void Application::refreshClickerNote()
{
    if (!mainWindow_ || !mainWindow_->preferencesBuilt())
        return;
    QString problem;
    if (!clicker_->available())
        problem = tr("This desktop does not let Solvane take keys only while the prompter is "
                     "shown, so the clicker works on X11 sessions only.");
    else if (clicker_->refused())
        problem = tr("Another program holds Page Down or Page Up, so the clicker cannot use "
                     "them now.");
    mainWindow_->settings()->setClickerProblem(problem);
}

void Application::activate(const QString &activationToken)
{
    // Qt's Wayland platform takes the token from the environment when the
    // window asks to be activated, and removes it once used.
    if (!activationToken.isEmpty() && QGuiApplication::platformName().startsWith(u"wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    showMainWindow();
}

void Application::showMainWindow()
{
    MainWindow &w = mainWindow();
    w.show();
    w.raise();
    w.activateWindow();
}
