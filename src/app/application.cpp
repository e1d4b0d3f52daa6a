#include "application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSystemTrayIcon>
#include <QJsonArray>
#include <QTimer>

#include "hotkeys.h"
#include "panelwindowhints.h"
#include "qtaudioinput.h"
#include "remoteprotocol.h"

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
        *model_, [this] { showMainWindow(); }, [](const QUrl &url) { QDesktopServices::openUrl(url); });
}

Application::~Application()
{
    // The panel refers to the model; it goes first.
    model_->setPanel(nullptr);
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

void Application::showMainWindow() {}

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
        {QStringLiteral("hotKeysFailed"), [] {
             QJsonArray ids;
             for (quint32 id : HotKeys::shared().failedIds())
                 ids.append(double(id));
             return ids;
         }()},
        {QStringLiteral("ticks"), double(engine.tickStats().ticks)},
        {QStringLiteral("maxTickGapMs"), engine.tickStats().maxGap * 1000},
        {QStringLiteral("meanTickGapMs"),
         engine.tickStats().ticks ? engine.tickStats().totalGap / double(engine.tickStats().ticks) * 1000 : 0.0},
    };
    if (QWidget *w = panel_->window()) {
        const QRect g = w->geometry();
        o.insert(QStringLiteral("panelGeometry"),
                 QJsonArray{g.x(), g.y(), g.width(), g.height()});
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
    else if (command == QLatin1String("quit"))
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    else
        return RemoteProtocol::reply(false, QStringLiteral("Unknown command: %1").arg(command));
    return RemoteProtocol::reply(true);
}
