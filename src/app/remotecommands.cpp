/*
 * Holds the table of commands and carries requests to the running instance's RemoteTarget.
 * request() turns a command and its values into JSON on the sending side; dispatch() and
 * dispatchLong() look the name up in the same table on the receiving side and call its handler.
 * Short commands return their reply, while a long one reports through the finish callback. The
 * table is built once, on first use, from the user actions followed by the entries listed here.
 */
#include "app/remotecommands.h"

#include <QFileInfo>
#include <QJsonArray>

#include <array>
#include <vector>

#include "app/remoteprotocol.h"
#include "core/nativepath.h"

namespace RemoteCommands {
namespace {

using RemoteProtocol::reply;

// Wraps a member function without arguments or result in the signature the handlers share. The
// member is a template argument, so each command gets a plain function whose address can stand in
// the table.
template <void (RemoteTarget::*command)()>
QJsonObject act(RemoteTarget &target, const QJsonObject &)
{
    (target.*command)();
    return reply(true);
}

QJsonObject status(RemoteTarget &target, const QJsonObject &)
{
    QJsonObject state = target.status();
    // Set last, so it replaces any "ok" the target's own state may contain.
    state.insert(QStringLiteral("ok"), true);
    return state;
}

QJsonObject activate(RemoteTarget &target, const QJsonObject &request)
{
    target.activate(request.value(QLatin1String("activationToken")).toString());
    return reply(true);
}

QJsonObject remoteUrl(RemoteTarget &target, const QJsonObject &)
{
    return target.remoteUrl();
}

QJsonObject prompterViewUrl(RemoteTarget &target, const QJsonObject &)
{
    return target.prompterViewUrl();
}

QJsonObject lastTake(RemoteTarget &target, const QJsonObject &)
{
    return target.lastTake();
}

QJsonObject listScripts(RemoteTarget &target, const QJsonObject &)
{
    return target.listScripts();
}

// Calls finish itself when there is nothing to import; otherwise it hands finish on to the target,
// so the reply may come after this function returns.
void importFiles(RemoteTarget &target, const QJsonObject &request,
                 const RemoteTarget::Finish &finish)
{
    QStringList files;
    // The names as bytes, when given: JSON text cannot carry a name that is not UTF-8.
    const QJsonArray native = request.value(QLatin1String("nativeFiles")).toArray();
    // Each entry is base64 of the path's bytes. When this array has entries, "files" is ignored,
    // so no file is imported twice.
    for (const QJsonValue &v : native)
        files << NativePath::decode(QByteArray::fromBase64(v.toString().toLatin1()));
    if (native.isEmpty())
        for (const QJsonValue &v : request.value(QLatin1String("files")).toArray())
            files << v.toString();
    if (files.isEmpty())
        finish(reply(false, QStringLiteral("--import needs at least one file.")));
    else
        target.importFiles(files, finish);
}

// Entries with neither a handler nor an action, such as "version" or "extract-text", are options
// for the command line alone: sent as a request, they are answered as unknown. "import" has only
// the long handler.
constexpr std::array<Command, 15> others{{
    {"quit", false, Takes::Nothing, nullptr, "quit Solvane", &act<&RemoteTarget::quit>, false},
    {"status", false, Takes::Nothing, nullptr,
     "print the running instance's state as one JSON object", &status, false},
    {"import", false, Takes::Files, "FILE...",
     "import files as new scripts, as the main window does", nullptr, false, &importFiles},
    {"list-scripts", false, Takes::Nothing, nullptr,
     "print every script's id and title, and which is current, as one JSON object", &listScripts,
     false},
    {"remote-url", false, Takes::Nothing, nullptr,
     "print the address that pairs a phone or tablet as a remote", &remoteUrl, false},
    {"prompter-view-url", false, Takes::Nothing, nullptr,
     "print the address of the prompter view for a streaming program's browser source",
     &prompterViewUrl, false},
    {"last-take", false, Takes::Nothing, nullptr,
     "print a summary of the current script's last take as one JSON object", &lastTake, false},
    {"activate", false, Takes::Nothing, nullptr, "bring the running instance's window forward",
     &activate, true},
    {"add-desktop-shortcuts", false, Takes::Nothing, nullptr,
     "add the hot keys to GNOME's keyboard settings as shortcuts that run the options above "
     "(for desktops that do not let apps register global keys)",
     nullptr, false},
    {"remove-desktop-shortcuts", false, Takes::Nothing, nullptr,
     "take exactly those shortcuts out again", nullptr, false},
    {"extract-text", false, Takes::OneFile, "FILE", "print the text an import of FILE would give",
     nullptr, false},
    {"demoSpoken", true, Takes::Number, "N",
     "mark the first N words of the current script as said and show the prompter", nullptr,
     true}, // for making screenshots: works, but is no user's option
    {"version", false, Takes::Nothing, nullptr, "print the version", nullptr, false},
    {"help", false, Takes::Nothing, nullptr, "print this help", nullptr, false},
    {"help-all-commands", false, Takes::Nothing, nullptr,
     "list every option, one a line: name, value, help (for man pages and completions)", nullptr,
     true},
}};

std::vector<Command> makeTable()
{
    std::vector<Command> table;
    const auto add = [&table](const UserActions::Row &row) {
        // A row without a value name takes nothing, whatever valueOptional says; only a named
        // value can be optional or required.
        const Takes takes = !row.valueName      ? Takes::Nothing
                            : row.valueOptional ? Takes::OptionalValue
                                                : Takes::Value;
        table.push_back(
            {row.name, false, takes, row.valueName, row.help, nullptr, false, nullptr, &row});
    };
    // Bound by reference because each command keeps the row's address; a copy made by the loop
    // would be gone after its turn.
    for (const UserActions::Row &row : UserActions::table)
        add(row);
    for (const UserActions::Row &row : UserActions::withoutHotKey)
        add(row);
    table.insert(table.end(), others.begin(), others.end());
    return table;
}

} // namespace

std::span<const Command> all()
{
    // Never changed after it is built, so the span and the pointers find() gives out stay valid
    // while the program runs.
    static const std::vector<Command> table = makeTable();
    return table;
}

// Compares whole names with case, without leading dashes. The first match wins, so a user action
// comes before an entry of the same name in the list above. Gives null for an unknown name.
const Command *find(const QString &name)
{
    for (const Command &c : all())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// Answers short commands only. A long one such as "import" has no short handler and would be
// reported as unknown here, so dispatchLong() has to be tried first.
QJsonObject dispatch(RemoteTarget &target, const QJsonObject &request)
{
    const QString name = request.value(QLatin1String("command")).toString();
    const Command *command = find(name);
    // User actions carry no handler of their own, so they must be taken before the handler check
    // below. A missing value reaches run() as an empty string.
    if (command && command->action) {
        const QString value = request.value(QLatin1String("value")).toString();
        if (command->takes == Takes::Nothing && request.contains(QLatin1String("value")))
            return reply(false, QStringLiteral("--%1 takes no value.").arg(name));
        // An empty error means success, and the reply's two fields both follow from it.
        const QString error = target.run(command->action->action, value);
        return reply(error.isEmpty(), error);
    }
    if (!command || !command->handle)
        return reply(false, QStringLiteral("Unknown command: %1").arg(name));
    return command->handle(target, request);
}

// False means the request is not a long command and finish was not called, so the caller still
// owes an answer. True means that finish now carries the reply.
bool dispatchLong(RemoteTarget &target, const QJsonObject &request,
                  const RemoteTarget::Finish &finish)
{
    const Command *command = find(request.value(QLatin1String("command")).toString());
    if (!command || !command->handleLong)
        return false;
    command->handleLong(target, request, finish);
    return true;
}

QJsonObject request(const Command &command, const QStringList &values)
{
    QJsonObject r{{QStringLiteral("command"), QLatin1String(command.name)}};
    if (command.takes == Takes::Files) {
        QJsonArray files;
        QJsonArray native;
        for (const QString &v : values) {
            // Made absolute here because the running instance may have another working directory:
            // "notes.txt" typed in /home/me is sent as "/home/me/notes.txt".
            const QString path = QFileInfo(v).absoluteFilePath();
            files.append(NativePath::forDisplay(path));
            native.append(QString::fromLatin1(NativePath::encode(path).toBase64()));
        }
        r.insert(QStringLiteral("files"), files);
        r.insert(QStringLiteral("nativeFiles"), native);
    }
    // The field is left out when no value was given. Only the first value is sent, and none for a
    // command that takes nothing, since dispatch() refuses an action of that kind if the field is
    // present at all.
    if ((command.takes == Takes::Value || command.takes == Takes::OptionalValue) &&
        !values.isEmpty())
        r.insert(QStringLiteral("value"), values.first());
    return r;
}

} // namespace RemoteCommands
