#include "application.h"

#include <QApplication>
#include <QJsonArray>
#include <QSystemTrayIcon>
#include <QTimer>

#include "autostartentry.h"
#include "buildinfo.h"
#include "desktopportal.h"
#include "editorcolumn.h"
#include "hotkeys.h"
#include "installpaths.h"
#include "mainview.h"
#include "panelview.h"
#include "panelwindowhints.h"
#include "promptertextview.h"
#include "qtaudioinput.h"
#include "remoteprotocol.h"
#include "scriptimport.h"
#include "settingspane.h"

Application::Application(const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , server_([this](const QJsonObject &request) { return handle(request); })
{
    Q_INIT_RESOURCE(resources); // the icons live in a static library
    AppModel::Services services;
    services.settings = &settings_;
    services.arguments = arguments;
    services.measurer = &measurer_;
    services.hotKeys = &HotKeys::shared();
    services.audio = QtAudioInput::factory();
    services.speech = &speech_;
    model_ = std::make_unique<AppModel>(services);
    AppModel::setShared(model_.get());

    PrompterPanelController::WindowSupport window;
    window.applyHints = &PanelWindowHints::apply;
    window.compositorActive = &PanelWindowHints::compositorActive;
    window.excludeFromCapture = [](QWidget *w, bool exclude) {
        PanelWindowHints::applyCaptureExclusion(w, exclude);
    };
    panel_ = std::make_unique<PrompterPanelController>(*model_, window);
    model_->setPanel(panel_.get());
    tray_ = std::make_unique<TrayMenu>(
        *model_, [this] { showMainWindow(); }, &DesktopPortal::openUrl);
}

Application::~Application()
{
    // The panel refers to the model; it goes first.
    model_->setPanel(nullptr);
    mainWindow_.reset();
    tray_.reset();
    panel_.reset();
    AppModel::setShared(nullptr);
}

bool Application::serve()
{
    return server_.listen(RemoteProtocol::socketPath());
}

void Application::launch()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        tray_->showIcon();
    else
        showMainWindow(); // a desktop without a status area: keep the app reachable
    model_->start();
    model_->demoIfAsked();
}

MainWindow &Application::mainWindow()
{
    if (!mainWindow_) {
        MainWindowServices services;
        services.importText = [](const QString &path) { return ScriptImport::text(path); };
        services.importFilters = ScriptImport::types();
        services.canExcludeFromCapture = PanelWindowHints::canExcludeFromCapture();
        services.openUrl = &DesktopPortal::openUrl;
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
        mainWindow_ = std::make_unique<MainWindow>(*model_, services);
        auto names = [] {
            static const QStringList keys{QString(),
                                          QStringLiteral("\u2303\u2325H"),
                                          QStringLiteral("\u2303\u2325P"),
                                          QStringLiteral("\u2303\u2325\u2191"),
                                          QStringLiteral("\u2303\u2325\u2193"),
                                          QStringLiteral("\u2303\u2325R")};
            QStringList out;
            for (quint32 id : HotKeys::shared().failedIds())
                if (id < quint32(keys.size()))
                    out << keys[qsizetype(id)];
            return out;
        };
        SettingsPane *settings = mainWindow_->view()->editorColumn()->settings();
        settings->setUnregisteredHotKeys(names());
        connect(&HotKeys::shared(), &HotKeys::failedIdsChanged, settings,
                [settings, names] { settings->setUnregisteredHotKeys(names()); });
    }
    return *mainWindow_;
}

void Application::showMainWindow()
{
    MainWindow &w = mainWindow();
    w.show();
    w.raise();
    w.activateWindow();
}

QJsonObject Application::status() const
{
    AppModel &m = *model_;
    ScrollEngine &engine = m.engine();
    WordTracker &tracker = m.tracker();
    const std::optional<Script> current = m.store().current();
    QJsonObject o{
        {QStringLiteral("ok"), true},
        {QStringLiteral("playing"), engine.playing()},
        {QStringLiteral("countdown"), double(engine.countdown())},
        {QStringLiteral("offset"), engine.offset()},
        {QStringLiteral("endOffset"), engine.endOffset()},
        {QStringLiteral("finished"), engine.finished()},
        {QStringLiteral("progress"), engine.progress()},
        {QStringLiteral("panelVisible"), m.panel().isVisible()},
        {QStringLiteral("speed"), m.prefs().speed()},
        {QStringLiteral("fontSize"), m.prefs().fontSize()},
        {QStringLiteral("lineHeight"), m.prefs().lineHeight()},
        {QStringLiteral("follow"), m.prefs().follow()},
        {QStringLiteral("voice"), m.prefs().voice()},
        {QStringLiteral("currentTitle"), current ? current->title : QString()},
        {QStringLiteral("scripts"), double(m.store().scripts().size())},
        {QStringLiteral("spoken"), double(tracker.spoken())},
        {QStringLiteral("words"), double(tracker.words().size())},
        {QStringLiteral("listening"), tracker.running()},
        {QStringLiteral("problem"), tracker.problem()},
        {QStringLiteral("speaking"), m.voice().speaking()},
        {QStringLiteral("voiceDenied"), m.voice().denied()},
        {QStringLiteral("hovering"), m.hovering()},
        {QStringLiteral("trayAvailable"), QSystemTrayIcon::isSystemTrayAvailable()},
        {QStringLiteral("menu"), QJsonArray::fromStringList(tray_->labels())},
        {QStringLiteral("firstFrameMs"), double(panel_->firstFrameMs())},
        {QStringLiteral("hotKeysFailed"),
         [] {
             QJsonArray ids;
             for (quint32 id : HotKeys::shared().failedIds())
                 ids.append(double(id));
             return ids;
         }()},
        {QStringLiteral("ticks"), double(engine.tickStats().ticks)},
        {QStringLiteral("maxTickGapMs"), engine.tickStats().maxGap * 1000},
        {QStringLiteral("meanTickGapMs"),
         engine.tickStats().ticks
             ? engine.tickStats().totalGap / double(engine.tickStats().ticks) * 1000
             : 0.0},
    };
    if (panel_->view()) {
        o.insert(QStringLiteral("panelText"),
                 panel_->view()->textView()->layout().text().left(500));
        o.insert(QStringLiteral("panelOverlay"), panel_->view()->overlayText());
    }
    o.insert(QStringLiteral("mainWindowVisible"), mainWindow_ && mainWindow_->isVisible());
    if (QWidget *w = panel_->window()) {
        const QRect g = w->geometry();
        o.insert(QStringLiteral("panelGeometry"), QJsonArray{g.x(), g.y(), g.width(), g.height()});
    }
    return o;
}

QJsonObject Application::handle(const QJsonObject &request)
{
    const QString command = request.value(QLatin1String("command")).toString();
    AppModel &m = *model_;
    if (command == QLatin1String("status"))
        return status();
    if (command == QLatin1String("play-pause"))
        m.playPause();
    else if (command == QLatin1String("toggle-panel"))
        m.togglePanel();
    else if (command == QLatin1String("back-to-start"))
        m.backToStart();
    else if (command == QLatin1String("faster"))
        m.faster();
    else if (command == QLatin1String("slower"))
        m.slower();
    else if (command == QLatin1String("activate"))
        showMainWindow();
    else if (command == QLatin1String("import")) {
        QStringList files;
        for (const QJsonValue &v : request.value(QLatin1String("files")).toArray())
            files << v.toString();
        if (files.isEmpty())
            return RemoteProtocol::reply(false,
                                         QStringLiteral("--import needs at least one file."));
        const QString note = mainWindow().importFiles(files);
        if (!note.isEmpty())
            return RemoteProtocol::reply(false, note);
    } else if (command == QLatin1String("quit"))
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    else
        return RemoteProtocol::reply(false, QStringLiteral("Unknown command: %1").arg(command));
    return RemoteProtocol::reply(true);
}
