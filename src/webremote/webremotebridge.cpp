/*
 * Joins the prompter's model to a WebSocket server in both directions. Settings lead to apply(),
 * which starts or stops the server, and commands from clients go through run() back to the model.
 * Model signals lead to three kinds of JSON message: state and script changes are gathered until
 * the event loop turns, while positions are broadcast directly. scriptMessage() decides whether
 * the script is withheld and positionMessage() reads that decision, so where both are sent the
 * script must be built first.
 */
#include "webremote/webremotebridge.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopedValueRollback>
#include <QTimer>

#include "core/displaystate.h"
#include "core/markers.h"
#include "core/readingtimer.h"
#include "core/scriptstore.h"
#include "core/scrollengine.h"
#include "core/wordtracker.h"
#include "layout/promptlayout.h"
#include "webremote/lanaddresses.h"
#include "webremote/pairingtoken.h"
#include "webremote/webremoteserver.h"

namespace {
// The phone lists this many of a script's markers, each named in this many characters.
constexpr qsizetype phoneMarkers = 100;
constexpr qsizetype phoneMarkerLength = 60;

QString encode(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Has the signature Listening::addresses asks for, so it can stand where LanAddresses::find does.
// LocalHost is the IPv4 loopback, which other machines cannot reach.
QList<QHostAddress> loopback()
{
    return {QHostAddress(QHostAddress::LocalHost)};
}
} // namespace

// The address finder is stored as a function, not as its result, so each attempt to start looks
// the addresses up afresh.
const WebRemoteBridge::Listening WebRemoteBridge::phone{Prefs::Key::Remote,
                                                        Prefs::Key::RemotePort,
                                                        Prefs::Key::RemoteToken,
                                                        &LanAddresses::find,
                                                        "/",
                                                        true};
const WebRemoteBridge::Listening WebRemoteBridge::prompterView{
    Prefs::Key::PrompterView,
    Prefs::Key::PrompterViewPort,
    Prefs::Key::PrompterViewToken,
    &loopback,
    "/view?size=48&width=900&background=transparent",
    false};

WebRemoteBridge::WebRemoteBridge(Sources sources, PromptLayout &layout, WebRemoteServer &server,
                                 const Listening &listening, QObject *parent)
    : QObject(parent)
    , sources_(std::move(sources))
    , layout_(layout)
    , server_(server)
    , listening_(listening)
{
    Prefs &prefs = sources_.prefs;
    const ScrollEngine &engine = sources_.engine;
    using Key = Prefs::Key;
    prefs.watch(this, {listening_.on, listening_.port}, [this] { apply(); });
    connect(&server_, &WebRemoteServer::clientsChanged, this, &WebRemoteBridge::changed);
    retry_.setInterval(retryMs);
    // One shot is enough: apply() arms it again whenever another attempt fails.
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &WebRemoteBridge::apply);
    heartbeat_.setInterval(heartbeatMs);
    connect(&heartbeat_, &QTimer::timeout, this,
            [this] { server_.broadcast(Outbox::Kind::State, stateMessage()); });
    // Calling start() on a running QTimer restarts it, so a change in clients also puts the next
    // heartbeat a full interval away.
    connect(&server_, &WebRemoteServer::clientsChanged, this, [this] {
        if (server_.clientCount() > 0)
            heartbeat_.start();
        else
            heartbeat_.stop();
    });
    // The timer's figures reach phones when one of them changes, about once a second.
    connect(&sources_.timer, &ReadingTimer::changed, this, [this] {
        // Leaves timerText_ as it was while nobody is connected; a phone that pairs later gets the
        // current figures in the greeting.
        if (server_.clientCount() == 0)
            return;
        QString shown = ReadingTimer::text(sources_.timer.reading());
        // Compares the formatted text, not the reading, so changes too small to show send nothing.
        if (shown == timerText_)
            return;
        timerText_ = std::move(shown);
        scheduleState();
    });
    server_.setTakesCommands(listening_.takesCommands);
    connect(&server_, &WebRemoteServer::commandReceived, this, &WebRemoteBridge::run);
    // The order matters: scriptMessage() sets mirrorWithheld_, which positionMessage() reads. A
    // braced list is evaluated from left to right, so the position matches the script sent before
    // it.
    const auto greeting = [this] {
        return QList<WebRemoteServer::Message>{{Outbox::Kind::State, stateMessage()},
                                               {Outbox::Kind::Script, scriptMessage()},
                                               {Outbox::Kind::Position, positionMessage()}};
    };
    server_.setGreeting(greeting);

    for (auto signal : {&ScrollEngine::playingChanged, &ScrollEngine::countdownChanged,
                        &ScrollEngine::finishedChanged})
        connect(&engine, signal, this, &WebRemoteBridge::scheduleState);
    prefs.watch(this, {Key::Speed, Key::Follow, Key::Voice}, [this] { scheduleState(); });
    connect(&sources_.display, &DisplayState::changed, this, &WebRemoteBridge::scheduleState);
    connect(&sources_.store, &ScriptStore::scriptsChanged, this, &WebRemoteBridge::scheduleState);
    connect(&sources_.store, &ScriptStore::currentIdChanged, this, &WebRemoteBridge::scheduleState);

    // The script, its style or its lines changed (the lines also when the panel's
    // box took another width, or a long script's layout was completed).
    connect(&layout_, &PromptLayout::changed, this, &WebRemoteBridge::scheduleScript);
    connect(&layout_, &PromptLayout::linesChanged, this, [this] {
        // Lines laid out for the message being built go out with it.
        if (!buildingScript_)
            scheduleScript();
    });
    // Follow is watched here as well as for the state, because the position sent after the script
    // takes its lit words from that setting.
    prefs.watch(this, {Key::PanelLines, Key::Follow}, [this] { scheduleScript(); });

    // Positions go out at once, on every tick: they are what the mirror follows.
    connect(&engine, &ScrollEngine::offsetChanged, this, &WebRemoteBridge::sendPosition);
    connect(&sources_.tracker, &WordTracker::spokenChanged, this, &WebRemoteBridge::sendPosition);
}

void WebRemoteBridge::start()
{
    apply();
}

// A well-formed token is left alone, so an address already handed out keeps the code it was made
// with.
void WebRemoteBridge::ensureToken()
{
    if (!PairingToken::isWellFormed(sources_.prefs.text(listening_.token)))
        sources_.prefs.setText(listening_.token, PairingToken::generate());
}

// Runs from start(), on a change of the switch or port, and from the retry timer, so it must bear
// repeating. A server already listening on the wanted port is left untouched, and its clients with
// it. The problem is cleared first, so it stays empty unless this attempt fails.
void WebRemoteBridge::apply()
{
    const Prefs &prefs = sources_.prefs;
    problem_.clear();
    if (!prefs.isOn(listening_.on)) {
        // A retry still waiting from an earlier failure has no purpose once the setting is off.
        retry_.stop();
        server_.stop();
    } else {
        ensureToken();
        const double port = prefs.number(listening_.port);
        // The setting is a double, and converting one outside the target's range is undefined, so
        // the range is checked before the cast: 8080 stays 8080, while 70000 becomes 0.
        const quint16 wanted = port >= 1 && port <= 65535 ? quint16(port) : 0;
        if (!server_.listening() || server_.port() != wanted)
            problem_ = server_.start(listening_.addresses(), wanted, prefs.text(listening_.token));
        // The network may come up, or the other program free the port: try again later.
        if (!problem_.isEmpty())
            retry_.start();
    }
    // Sent on every run, even when nothing differs, so listeners should read the values again and
    // not assume a change.
    Q_EMIT changed();
}

// The token is stored first and the server is given the stored text, so url(), which reads the
// setting, and the server work from the same value.
void WebRemoteBridge::newPairingCode()
{
    sources_.prefs.setText(listening_.token, PairingToken::generate());
    server_.setToken(sources_.prefs.text(listening_.token));
    Q_EMIT changed();
}

QString WebRemoteBridge::url() const
{
    if (!server_.listening() || server_.addresses().isEmpty())
        return {};
    // The token follows the `#`, a part browsers do not include in their HTTP requests, so any
    // query in the path must come before it. The last two values go in through one arg() call, so
    // a percent sign in the path is not taken for a placeholder.
    return QStringLiteral("http://%1:%2%3#%4")
        .arg(server_.addresses().first().toString())
        .arg(server_.port())
        .arg(QLatin1String(listening_.path), sources_.prefs.text(listening_.token));
}

QJsonObject WebRemoteBridge::status() const
{
    // "on" tells whether the server is listening, not how the switch is set: switched on but
    // failing to start gives false. "port" is the setting, whether or not it is in use.
    return QJsonObject{{QStringLiteral("on"), server_.listening()},
                       {QStringLiteral("port"), sources_.prefs.number(listening_.port)},
                       {QStringLiteral("clients"), server_.clientCount()}};
}

void WebRemoteBridge::run(const RemoteMessage::Command &command)
{
    using Kind = RemoteMessage::Command::Kind;
    switch (command.kind) {
    case Kind::Action:
        sources_.run(command.action, command.value);
        break;
    case Kind::GoToMarker:
        // parse() checks the index only against maxMarkerIndex, so it may lie past the current
        // script's last marker, and the callback has to cope with that.
        sources_.goToMarker(command.markerIndex);
        break;
    case Kind::SelectScript: {
        // Only a script that exists; anything else changes nothing.
        for (const Script &s : sources_.store.scripts())
            if (s.id == command.scriptId) {
                // No reply is sent from here; phones learn of the switch through currentIdChanged,
                // which schedules a state message.
                sources_.store.setCurrentId(s.id);
                break;
            }
        break;
    }
    }
}

// With no clients there is nothing to schedule, since the greeting gives a newcomer the whole
// state. Otherwise the message is built when the timer fires, so it carries the values of that
// moment, not those of the first change.
void WebRemoteBridge::scheduleState()
{
    if (statePending_ || server_.clientCount() == 0)
        return;
    statePending_ = true;
    // Several changes of one event reach phones as one message.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the message is built, so a change arising during the build schedules
        // another round and is not lost.
        statePending_ = false;
        server_.broadcast(Outbox::Kind::State, stateMessage());
    });
}

void WebRemoteBridge::scheduleScript()
{
    if (scriptPending_ || server_.clientCount() == 0)
        return;
    scriptPending_ = true;
    QTimer::singleShot(0, this, [this] {
        scriptPending_ = false;
        server_.broadcast(Outbox::Kind::Script, scriptMessage());
        // Follows the script because its line number counts in the lines just sent, and because
        // building the script may have changed mirrorWithheld_.
        server_.broadcast(Outbox::Kind::Position, positionMessage());
    });
}

void WebRemoteBridge::sendPosition()
{
    if (server_.clientCount() == 0)
        return;
    server_.broadcast(Outbox::Kind::Position, positionMessage());
}

QString WebRemoteBridge::stateMessage() const
{
    const ScrollEngine &engine = sources_.engine;
    const std::optional<Script> current = sources_.store.current();
    QJsonArray scripts;
    for (const Script &s : sources_.store.scripts())
        scripts.append(QJsonObject{{QStringLiteral("id"), uuidText(s.id)},
                                   {QStringLiteral("title"), s.title}});
    QJsonArray markers;
    if (current) {
        // Every change of state carries the list: it stays a few kilobytes.
        const QList<Markers::Marker> found = Markers::find(current->text);
        // A marker's place in this list is the index a phone sends back in "go-to-marker", so the
        // list may be cut at its end but must not skip entries. Of 130 markers, the first 100 go
        // out, as 0 to 99.
        for (qsizetype i = 0; i < found.size() && i < phoneMarkers; ++i)
            markers.append(Markers::label(found[i], i).left(phoneMarkerLength));
    }
    return encode(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("state")},
        {QStringLiteral("playing"), engine.playing()},
        {QStringLiteral("countdown"), double(engine.countdown())},
        {QStringLiteral("finished"), engine.finished()},
        {QStringLiteral("progress"), engine.progress()},
        {QStringLiteral("speed"), sources_.prefs.speed()},
        {QStringLiteral("panelVisible"), sources_.display.shown()},
        {QStringLiteral("follow"), sources_.prefs.follow()},
        {QStringLiteral("voice"), sources_.prefs.voice()},
        {QStringLiteral("currentId"), current ? uuidText(current->id) : QString()},
        {QStringLiteral("scripts"), scripts},
        {QStringLiteral("markers"), markers},
        {QStringLiteral("timer"), ReadingTimer::toJson(sources_.timer.reading())},
    });
}

// Not const: it records whether the script is withheld, which positionMessage() relies on until
// the next call, and it may lay out the note. A script of exactly maxMirroredChars is still
// mirrored. With no current script, the id and title go out empty.
QString WebRemoteBridge::scriptMessage()
{
    const std::optional<Script> current = sources_.store.current();
    // A phone page holds one element per line: a script far longer than anyone
    // reads in one sitting would stall the phone's browser, so the mirror says so
    // instead and the buttons stay usable.
    mirrorWithheld_ = current && current->text.size() > maxMirroredChars;
    const PrompterLayout *shown = &note_;
    if (mirrorWithheld_)
        note_.setContent(tr("This script is too long to show on the phone (%L1 characters; up "
                            "to %L2 are shown). The buttons still work.")
                             .arg(current->text.size())
                             .arg(maxMirroredChars),
                         layout_.style().layoutAt(layout_.boxWidth()));
    else {
        // completeLines() can emit linesChanged. The flag makes that handler ignore it, as
        // otherwise building a message could schedule another one; the rollback resets the flag on
        // leaving this block.
        const QScopedValueRollback building(buildingScript_, true);
        shown = &layout_.completeLines();
    }
    const PromptStyle &style = layout_.style();
    const QString &text = shown->text();
    const std::vector<qsizetype> &starts = shown->lineStarts();
    QJsonArray lines;
    QJsonArray lineStarts;
    // Each line runs from its own start to the next one, and the last to the end of the text. For
    // "ab", a line break and "cd", starts 0 and 3 give "ab" with its break, trimmed below, and
    // "cd".
    for (size_t i = 0; i < starts.size(); ++i) {
        const qsizetype from = starts[i];
        const qsizetype to = i + 1 < starts.size() ? starts[i + 1] : text.size();
        // A line's own break is not part of what it shows.
        QString line = text.mid(from, to - from);
        // A loop, since a line may end in more than one such character, as with a carriage return
        // and line feed. The start sent along still counts the trimmed ones, so offsets cannot be
        // worked out by adding up line lengths.
        while (line.endsWith(u'\n') || line.endsWith(u'\r') || line.endsWith(QChar(0x2029)))
            line.chop(1);
        lines.append(line);
        lineStarts.append(double(from));
    }
    return encode(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("script")},
        {QStringLiteral("id"), current ? uuidText(current->id) : QString()},
        {QStringLiteral("title"), current ? current->title : QString()},
        {QStringLiteral("lines"), lines},
        {QStringLiteral("starts"), lineStarts},
        {QStringLiteral("width"), shown->width()},
        {QStringLiteral("fontSize"), shown->fontSize()},
        {QStringLiteral("lineHeight"), shown->lineHeight()},
        {QStringLiteral("panelLines"), sources_.prefs.panelLines()},
        {QStringLiteral("mirror"), style.mirrored},
        {QStringLiteral("flip"), style.flipped},
        {QStringLiteral("alignLeft"), style.alignLeft},
        {QStringLiteral("textColour"), style.textHex},
        {QStringLiteral("backColour"), style.backHex},
        {QStringLiteral("litColour"), style.litHex},
    });
}

QString WebRemoteBridge::positionMessage() const
{
    const ScrollEngine &engine = sources_.engine;
    const double shownLineHeight = layout_.laidOut().lineHeight();
    const double lineHeight = shownLineHeight > 0 ? shownLineHeight : 1;
    QJsonObject o{
        {QStringLiteral("type"), QStringLiteral("position")},
        // The note that stands in for a withheld script stays in view.
        {QStringLiteral("line"), mirrorWithheld_ ? 0.0 : engine.offset() / lineHeight},
        {QStringLiteral("progress"), engine.progress()},
        // When the app sent it, so the page can tell how late it arrived.
        {QStringLiteral("sent"), double(QDateTime::currentMSecsSinceEpoch())},
    };
    const std::optional<Script> current = sources_.store.current();
    const WordTracker &tracker = sources_.tracker;
    // The three word positions go out together or not at all: a page finds the keys missing when
    // the script is withheld, none is current or the tracker has nothing to light.
    if (!mirrorWithheld_ && current)
        if (const std::optional<Cuts> cuts =
                tracker.litCuts(current->text, sources_.prefs.follow())) {
            o.insert(QStringLiteral("said"), double(cuts->said));
            o.insert(QStringLiteral("next"), double(cuts->next()));
            o.insert(QStringLiteral("nextEnd"), double(cuts->nextEnd));
        }
    return encode(o);
}
