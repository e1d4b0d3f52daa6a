#pragma once

#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

#include "core/prefs.h"
#include "core/useractions.h"
#include "layout/prompterlayout.h"
#include "webremote/remotemessage.h"

class DisplayState;
class ReadingTimer;
class PromptLayout;
class ScriptStore;
class ScrollEngine;
class WebRemoteServer;
class WordTracker;

// Ties the phone remote (or the prompter view for streaming) to the prompter:
// switches the server with the settings, keeps the pairing code, turns phones'
// commands into the model's commands, and tells phones what happens. The mirror gets the script
// once, in the lines of the prompter's own layout, then only where it is (the offset in lines and
// the words said).
class WebRemoteBridge : public QObject {
    Q_OBJECT
public:
    // While phones are paired the state goes out at least this often, so a phone
    // can tell a dead connection (after sleeping, or a Wi-Fi drop) from a quiet one.
    static constexpr int heartbeatMs = 5000;
    // While switched on but not listening, how often it tries again.
    static constexpr int retryMs = 10000;
    // Longer scripts are not mirrored on phones; a note with their length shows instead.
    static constexpr qsizetype maxMirroredChars = 100'000;

    // Which settings switch it, where it listens and what it lets in.
    struct Listening {
        Prefs::Key on;
        Prefs::Key port;
        Prefs::Key token;
        QList<QHostAddress> (*addresses)();
        // What the address opens after the port: "/" for the phone's page.
        const char *path;
        // The prompter view only shows: what a page sends is refused unread.
        bool takesCommands;
    };
    // The phone remote: the local network's addresses, the phone's page.
    static const Listening phone;
    // The prompter view: this computer only, the page without controls, the
    // letter size and width in the address (the user changes them there).
    static const Listening prompterView;

    // What the bridge reads and drives; each must outlive it.
    struct Sources {
        Prefs &prefs;
        ScriptStore &store;
        const ScrollEngine &engine;
        const WordTracker &tracker;
        const DisplayState &display;
        const ReadingTimer &timer;
        // Carries out a phone's command as a hot key or the tray would; why it could not.
        std::function<QString(UserAction, const QString &)> run;
        // Puts the current script's marker of that index (as the phone lists them) on top.
        std::function<void(qsizetype)> goToMarker;
    };

    // The layout and the server must outlive the bridge too.
    WebRemoteBridge(Sources sources, PromptLayout &layout, WebRemoteServer &server,
                    const Listening &listening = phone, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(WebRemoteBridge)

    // Starts listening when the setting is on (call once the model is ready).
    void start();

    // The address a phone opens, pairing code included; empty while off.
    [[nodiscard]] QString url() const;
    // Why the remote is not listening although it is switched on; empty otherwise.
    [[nodiscard]] const QString &problem() const { return problem_; }
    // {"on", "port", "clients"} for the status report.
    [[nodiscard]] QJsonObject status() const;
    // Revokes every phone and makes a fresh code.
    void newPairingCode();

    // The three kinds of message phones receive.
    [[nodiscard]] QString stateMessage() const;
    [[nodiscard]] QString scriptMessage();
    [[nodiscard]] QString positionMessage() const;

Q_SIGNALS:
    // The address, the problem or the number of phones changed.
    void changed();

private:
    void apply();
    void ensureToken();
    void run(const RemoteMessage::Command &command);
    void scheduleState();
    void scheduleScript();
    void sendPosition();

    Sources sources_;
    PromptLayout &layout_;
    WebRemoteServer &server_;
    const Listening listening_;
    QString problem_;
    // The note that stands in for a script too long to mirror, laid out as the script would be.
    PrompterLayout note_;
    QTimer heartbeat_;
    QTimer retry_;
    bool statePending_ = false;
    bool scriptPending_ = false;
    bool buildingScript_ = false;
    bool mirrorWithheld_ = false;
    QString timerText_; // the timer's figures as phones were last told them
};
