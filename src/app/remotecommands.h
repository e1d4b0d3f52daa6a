#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

#include "core/useractions.h"

// What the running instance can be asked to do. The application implements it;
// the command table below calls it.
class RemoteTarget {
public:
    using Finish = std::function<void(const QJsonObject &reply)>;

    virtual ~RemoteTarget() = default;
    // Carries out a user action with its value; why it could not, or an empty string.
    virtual QString run(UserAction action, const QString &value) = 0;
    // Brings the window forward; `activationToken` is the one the desktop gave
    // the second start (XDG_ACTIVATION_TOKEN), which lets a Wayland compositor
    // hand the focus over, or empty.
    virtual void activate(const QString &activationToken) = 0;
    virtual void quit() = 0;
    // The instance's state as one JSON object.
    [[nodiscard]] virtual QJsonObject status() = 0;
    // Imports files as the main window does, reading them off the main thread;
    // `finish` gets the reply (what was imported, what gave no text) when done.
    virtual void importFiles(const QStringList &files, Finish finish) = 0;
    // The address that pairs a phone as a remote, as a reply: {"ok", "url"}, or
    // why there is none.
    [[nodiscard]] virtual QJsonObject remoteUrl() = 0;
    // The same for the prompter view a streaming program shows.
    [[nodiscard]] virtual QJsonObject prompterViewUrl() = 0;
    // The current script's last take, summed up, as a reply: {"ok", "take"}, or why
    // there is none.
    [[nodiscard]] virtual QJsonObject lastTake() = 0;
    // Every script as a reply: {"ok", "scripts": [{"id", "title", "current"}]}.
    [[nodiscard]] virtual QJsonObject listScripts() = 0;
};

// Every option of the command line, once: its name (also the command's name on
// the wire), what it takes, its help line and, for commands sent to the running
// instance, the handler that carries it out there. The wire protocol, --help,
// the option listing for man pages and completions, and the dispatch in the
// running instance all read this table, which begins with the user actions'
// rows.
namespace RemoteCommands {

// Number is the demonstration option's; Value is one word or name the running
// instance checks, OptionalValue the same or nothing.
enum class Takes { Nothing, OneFile, Files, Number, Value, OptionalValue };

struct Command {
    const char *name; // without the leading dashes
    bool singleDash;  // written "-name" (the demonstration option)
    Takes takes;
    const char *valueName; // how the help names the value ("FILE..."), or null
    const char *help;
    // Carries the request out in the running instance; null for an option the
    // command line answers itself or that starts the application.
    QJsonObject (*handle)(RemoteTarget &target, const QJsonObject &request);
    // Left out of --help (the internal "activate" and the listing itself).
    bool hidden;
    // Carries out a command that may take long (an import): the running
    // instance accepts it at once and sends `finish`'s reply whenever it is done.
    void (*handleLong)(RemoteTarget &target, const QJsonObject &request,
                       const RemoteTarget::Finish &finish) = nullptr;
    // The user action the command runs, or null.
    const UserActions::Row *action = nullptr;
};

// Whether the running instance carries the command out (else the command
// line answers it itself or starts the application).
[[nodiscard]] inline bool sentToInstance(const Command &c)
{
    return c.handle || c.handleLong || c.action;
}

[[nodiscard]] std::span<const Command> all();
// The command of that name, or null.
[[nodiscard]] const Command *find(const QString &name);

// Carries out a request in the running instance and gives the reply.
[[nodiscard]] QJsonObject dispatch(RemoteTarget &target, const QJsonObject &request);
// The same for a long command: false, and nothing done, when the request is not one.
bool dispatchLong(RemoteTarget &target, const QJsonObject &request,
                  const RemoteTarget::Finish &finish);

// The request that sends a command with its values (files made absolute).
[[nodiscard]] QJsonObject request(const Command &command, const QStringList &values);

} // namespace RemoteCommands
