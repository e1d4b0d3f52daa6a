#include "application.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTimer>

#include "remoteprotocol.h"

Application::Application(const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , server_([this](const QJsonObject &request) { return handle(request); })
{
    AppModel::Services services;
    services.settings = &settings_;
    services.arguments = arguments;
    model_ = std::make_unique<AppModel>(services);
    AppModel::setShared(model_.get());
}

Application::~Application()
{
    AppModel::setShared(nullptr);
}

bool Application::serve()
{
    return server_.listen(RemoteProtocol::socketPath());
}

void Application::launch()
{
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
    };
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
