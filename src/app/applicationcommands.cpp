/*
 * Answers the control socket by reading the application's parts and wrapping what they say in JSON
 * replies. A request enters through handle(), which passes it with this object to the command
 * table; the methods declared in RemoteTarget do the work. Most build their reply on the spot, an
 * import hands its reply to a callback, and quitting is put off to the event loop. An address,
 * take or screen that cannot be given is answered with a sentence for the user.
 */
#include "app/application.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <QTimer>

#include "app/desktophotkeys.h"
#include "app/remoteprotocol.h"
#include "app/statusreport.h"
#include "audio/pulseaudiosources.h"
#include "core/takereport.h"
#include "ui/mainwindow/mainwindow.h"

// What the control socket's commands ask of the running application: its state,
// the addresses of its pages, its scripts and last take, imports and actions
// with a screen's name.

QJsonObject Application::status() const
{
    // The main window goes in as a plain pointer, null until something has made it: asking for the
    // status must not create the window, as mainWindow() would.
    QJsonObject state =
        StatusReport::of({*model_, *panel_, *tray_, *clicker_, *webRemote_, mainWindow_.get(),
                          DesktopHotKeys::inUse(), speech_.processId()});
    state.insert(QStringLiteral("prompterView"), prompterView_->status());
    QJsonArray sources;
    for (const MicrophoneList::Source &s : microphones_->sources())
        sources.append(s.name);
    // The chosen name is reported even when that microphone is unplugged; "missing" then tells the
    // two cases apart, and "default" names the system's own.
    const QString chosen = model_->prefs().get<Prefs::Key::Microphone>();
    state.insert(QStringLiteral("microphone"),
                 QJsonObject{{QStringLiteral("chosen"), chosen},
                             {QStringLiteral("missing"), microphones_->isMissing(chosen)},
                             {QStringLiteral("default"), microphones_->defaultName()},
                             {QStringLiteral("sources"), sources}});
    return state;
}

QJsonObject Application::handle(const QJsonObject &request)
{
    return RemoteCommands::dispatch(*this, request);
}

void Application::quit()
{
    // After the reply has gone out.
    QTimer::singleShot(0, this, &Application::requestQuit);
}

QJsonObject Application::remoteUrl()
{
    // An empty address means the page is not being served. A recorded problem is the better
    // explanation, so the hint about the setting is given only when there is none.
    const QString url = webRemote_->url();
    if (url.isEmpty())
        return RemoteProtocol::reply(
            false, webRemote_->problem().isEmpty()
                       ? QStringLiteral("The phone remote is off. Switch on \"Control from "
                                        "a phone or tablet\" in the settings.")
                       : webRemote_->problem());
    QJsonObject reply = RemoteProtocol::reply(true);
    reply.insert(QStringLiteral("url"), url);
    return reply;
}

// Only full screen with a value is looked at here, to turn a screen's number into its name;
// everything else goes to the model unchanged, including full screen without a screen.
QString Application::run(UserAction action, const QString &value)
{
    if (action != UserAction::FullScreen || value.isEmpty())
        return model_->run(action, value);
    // A screen by the name the desktop gives it, or by its place among the screens.
    const QList<QScreen *> screens = QGuiApplication::screens();
    QStringList names;
    for (const QScreen *screen : screens)
        names << screen->name();
    bool isNumber = false;
    const qsizetype number = value.toLongLong(&isNumber);
    // Numbers count from 1, the list from 0: with two screens, "2" picks names[1]. "0", "3" or
    // "HDMI-1" fall through to the comparison by name. A number within range is taken as a place
    // even if a screen bears that number as its name.
    if (isNumber && number >= 1 && number <= names.size())
        return model_->run(action, names[number - 1]);
    if (names.contains(value))
        return model_->run(action, value);
    return QStringLiteral("No screen is named “%1”. Screens: %2 (or their numbers, 1 to %3).")
        .arg(value, names.join(QStringLiteral(", ")))
        .arg(names.size());
}

QJsonObject Application::listScripts()
{
    // Without a current script the optional is empty, and each entry then says "current": false.
    const std::optional<Script> current = model_->store().current();
    QJsonArray scripts;
    for (const Script &s : model_->store().scripts())
        scripts.append(QJsonObject{{QStringLiteral("id"), uuidText(s.id)},
                                   {QStringLiteral("title"), s.title},
                                   {QStringLiteral("current"), current && current->id == s.id}});
    QJsonObject reply = RemoteProtocol::reply(true);
    reply.insert(QStringLiteral("scripts"), scripts);
    return reply;
}

QJsonObject Application::prompterViewUrl()
{
    const QString url = prompterView_->url();
    if (url.isEmpty())
        return RemoteProtocol::reply(
            false, prompterView_->problem().isEmpty()
                       ? QStringLiteral("The prompter view is off. Switch on \"Prompter view for "
                                        "streaming\" in the settings.")
                       : prompterView_->problem());
    QJsonObject reply = RemoteProtocol::reply(true);
    reply.insert(QStringLiteral("url"), url);
    return reply;
}

QJsonObject Application::lastTake()
{
    // The take comes from the takes and the title from the store, so the title is read separately
    // and stays empty when no script is current.
    const std::optional<Take> take = model_->takes().lastTake();
    if (!take)
        return RemoteProtocol::reply(false, QStringLiteral("The current script has no take yet."));
    QJsonObject reply = RemoteProtocol::reply(true);
    QJsonObject summary = TakeReport(*take).summary();
    const std::optional<Script> current = model_->store().current();
    summary.insert(QStringLiteral("title"), current ? current->title : QString());
    reply.insert(QStringLiteral("take"), summary);
    return reply;
}

void Application::importFiles(const QStringList &files, Finish finish)
{
    // Importing goes through the main window, which is made here if need be. The callback holds
    // its own copy of finish, so it stays usable after this method has returned.
    mainWindow().importFiles(files, [finish](const MainView::ImportResult &r) {
        QString error = r.note;
        // Files done are those imported plus those that failed: 2 and 1 of 5 give "after 3 of 5
        // files". A note from the import is kept on the line below.
        if (r.cancelled)
            error = QStringLiteral("The import was cancelled in Solvane after %1 of %2 files.")
                        .arg(r.imported.size() + r.failed.size())
                        .arg(r.total) +
                    (error.isEmpty() ? QString() : u'\n' + error);
        // The reply is ok only when there is no text to tell. Both lists are sent in either case,
        // so a partly failed or cancelled import still names what was added.
        QJsonObject reply = RemoteProtocol::reply(error.isEmpty(), error);
        reply.insert(QStringLiteral("imported"), QJsonArray::fromStringList(r.imported));
        reply.insert(QStringLiteral("failed"), QJsonArray::fromStringList(r.failed));
        reply.insert(QStringLiteral("cancelled"), r.cancelled);
        finish(reply);
    });
}
