/*
 * Turns the command line into one decision and carries out those that need no full application.
 * parse() comes first: it feeds the command table to Qt's parser and checks the result. answer()
 * then prints help, the version or an error, or sends a request through runRemote(), and returns
 * the exit status; an empty result tells the caller to go on and start the application. The same
 * table supplies the help and the option list, so a new entry shows up in parsing and help alike.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

#include "app/remoteclient.h"
#include "app/remotecommands.h"
#include "app/remoteprotocol.h"
#include "core/buildinfo.h"

namespace CommandLine {

using RemoteCommands::Command;
using RemoteCommands::Takes;

namespace {
// The exit status for a wrong command line, kept apart from 1, which means that the request itself
// failed; the help text documents both.
constexpr int usageError = 2;
constexpr qsizetype helpIndent = 2;
constexpr qsizetype helpGap = 2; // between the longest option and its help line
constexpr qsizetype helpWidth = 80;

QString optionName(const Command &c)
{
    // The table holds bare names. The dashes are added here, so messages and the checks against
    // the raw arguments use the spelling the user types.
    return QLatin1String(c.singleDash ? "-" : "--") + QLatin1String(c.name);
}

// "--import FILE...": the option as the help writes it.
QString synopsis(const Command &c)
{
    QString s = optionName(c);
    if (c.valueName)
        s += QLatin1Char(' ') + QLatin1String(c.valueName);
    return s;
}

// Where every help line starts: past the longest option the help shows.
qsizetype helpColumn()
{
    qsizetype longest = 0;
    for (const Command &c : RemoteCommands::all())
        if (!c.hidden)
            longest = std::max(longest, synopsis(c).size());
    // With a longest synopsis of 20 characters the help starts after 2 + 20 + 2 = 24. Hidden
    // commands are left out, as they are not printed and would only push the column to the right.
    return helpIndent + longest + helpGap;
}

// One option of the help: its synopsis, then its help line wrapped at the
// help's width and indented to the help column.
QString helpEntry(const Command &c, qsizetype helpColumn)
{
    QString out = QString(helpIndent, u' ') + synopsis(c);
    // Pads up to the shared column. The longest synopsis still gets the two spaces of the gap,
    // since the column was measured with the same synopsis().
    out += QString(helpColumn - out.size(), u' ');
    qsizetype column = out.size();
    const QStringList words = QString::fromUtf8(c.help).split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The 1 is the space before the word: from column 75 a word of 4 letters still fits,
        // ending at 80, while one of 5 starts a new line. The first word is never moved down, so a
        // line cannot be left blank.
        if (i > 0 && column + 1 + words[i].size() > helpWidth) {
            out += u'\n' + QString(helpColumn, u' ');
            column = helpColumn;
        } else if (i > 0) {
            out += u' ';
            ++column;
        }
        out += words[i];
        column += words[i].size();
    }
    return out + u'\n';
}

Parsed error(const QString &message)
{
    return {Parsed::Kind::Error, {}, {}, message};
}
} // namespace

void print(FILE *stream, const QString &text)
{
    // Converted to the terminal's encoding and written by length. The flush puts the text out at
    // once, as stdio's buffer does not survive an exec.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Checks run from the most general to the most particular, and the first that fails decides the
// message. The first argument is the program's own name, which Qt's parser skips.
Parsed parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-demoSpoken" is one option, not the letters d, e, m, o...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Command &c : RemoteCommands::all()) {
        QStringList names{QLatin1String(c.name)};
        // "-h" is the one short form; the other options go by their table name alone.
        if (QLatin1String(c.name) == QLatin1String("help"))
            names.prepend(QStringLiteral("h"));
        QCommandLineOption option(names, QString::fromUtf8(c.help));
        // Written "--speed 12" or "--speed=12"; a value that may be left out
        // (--fullscreen's screen) is read from what follows instead.
        if (c.takes == Takes::Value)
            option.setValueName(QLatin1String(c.valueName));
        parser.addOption(option);
    }
    // The parser goes on after an unknown option; the options it knows are still set.
    (void)parser.parse(arguments);
    for (const QString &unknown : parser.unknownOptionNames()) {
        // A single dash is Qt's own ("-platform xcb"), which QApplication takes.
        const QString written = QStringLiteral("--") + unknown;
        // The parser reports unknown names without their dashes, so the raw arguments are searched
        // for the two-dash spelling, alone or with "=": "--foo=1" is reported as "foo" and found
        // by "--foo=".
        for (const QString &a : arguments)
            if (a == written || a.startsWith(written + u'='))
                return error(
                    QStringLiteral("Unknown option: %1\nTry solvane --help.").arg(written));
    }
    // An option that needs a value but ends the line has none: say so rather
    // than send an empty one.
    for (const Command &c : RemoteCommands::all())
        if (c.takes == Takes::Value && arguments.size() > 1 && arguments.last() == optionName(c))
            return error(QStringLiteral("%1 needs a value: %2").arg(optionName(c), synopsis(c)));
    // Help, the option list and the version win over any command given beside them, since they are
    // tested before the rule of one command at a time.
    if (parser.isSet(QStringLiteral("help")))
        return {Parsed::Kind::Help, {}, {}, {}};
    if (parser.isSet(QStringLiteral("help-all-commands")))
        return {Parsed::Kind::ListOptions, {}, {}, {}};
    if (parser.isSet(QStringLiteral("version")))
        return {Parsed::Kind::Version, {}, {}, {}};

    // The one command given, if any; the demonstration option only starts.
    QList<const Command *> given;
    // Collected in the table's order, not the order typed, so with two commands the error names
    // the one that stands first in the table.
    for (const Command &c : RemoteCommands::all())
        if (parser.isSet(QLatin1String(c.name)) && c.takes != Takes::Number)
            given.append(&c);
    if (given.isEmpty())
        return {};
    const Command &command = *given.first();
    if (command.hidden) // "activate" is what a second start sends, not an option
        return error(
            QStringLiteral("Unknown option: %1\nTry solvane --help.").arg(optionName(command)));
    // The demonstration option was left out of the list above, so it has to be asked for by name
    // to be refused beside a command.
    if (given.size() > 1 || parser.isSet(QStringLiteral("demoSpoken")))
        return error(QStringLiteral("%1 takes no other options.").arg(optionName(command)));
    QStringList values = parser.positionalArguments();
    // The parser has already taken a required value out of the positional arguments. Putting it
    // back in front lets one count serve both kinds: "--speed 12 13" gives two values and is
    // refused, "--fullscreen 2" gives one.
    if (command.takes == Takes::Value)
        values.prepend(parser.value(QLatin1String(command.name)));
    switch (command.takes) {
    case Takes::OneFile:
        if (values.size() != 1)
            return error(QStringLiteral("%1 takes one file.").arg(optionName(command)));
        return {Parsed::Kind::ExtractText, {}, values.first(), {}};
    case Takes::Files:
        if (values.isEmpty())
            return error(QStringLiteral("%1 needs at least one file.").arg(optionName(command)));
        break;
    case Takes::Nothing:
        if (!values.isEmpty())
            return error(QStringLiteral("%1 takes no arguments.").arg(optionName(command)));
        break;
    case Takes::Value:
    case Takes::OptionalValue: {
        if (values.size() > 1)
            return error(QStringLiteral("%1 takes one value (quote one with spaces): %2")
                             .arg(optionName(command), synopsis(command)));
        // Values of commands tied to an action are checked before anything is sent, so a bad one
        // is a usage error even when no instance is running.
        if (!values.isEmpty() && command.action)
            if (const QString problem = UserActions::valueProblem(*command.action, values.first());
                !problem.isEmpty())
                return error(problem);
        break;
    }
    // Not reached, as commands taking a number were kept out of the list; the case keeps the
    // switch complete.
    case Takes::Number:
        break;
    }
    // Changing the desktop's own shortcuts needs no running instance.
    if (!sentToInstance(command) &&
        QLatin1String(command.name).endsWith(QLatin1String("desktop-shortcuts")))
        return {Parsed::Kind::DesktopShortcuts, {}, optionName(command), {}};
    if (!sentToInstance(command)) // a table entry without a handler that is not answered above
        return {};
    return {Parsed::Kind::Remote, RemoteCommands::request(command, values), {}, {}};
}

QString helpText()
{
    QString remote;
    QString other;
    // Measured once for both groups, so their help lines start in the same column.
    const qsizetype column = helpColumn();
    for (const Command &c : RemoteCommands::all())
        if (!c.hidden)
            (sentToInstance(c) ? remote : other) += helpEntry(c, column);
    return QStringLiteral("Usage: solvane [OPTION]\n"
                          "\n"
                          "A teleprompter that lives in the tray and shows the current script "
                          "in a small\n"
                          "panel at the top centre of the screen.\n"
                          "\n"
                          "With no option, starts Solvane, or brings the running one's window "
                          "forward.\n"
                          "\n"
                          "Remote control of the running instance (for desktop shortcuts, foot "
                          "pedals, scripts):\n") +
           remote + QStringLiteral("\nOther options:\n") + other +
           QStringLiteral("\n"
                          "Exit status:\n"
                          "  0  done\n"
                          "  1  Solvane is not running, did not answer, or could not do it (the "
                          "reason\n"
                          "     goes to standard error)\n"
                          "  2  the command line is wrong\n");
}

QString optionList()
{
    QString out;
    // One line an option: name, value name and help, separated by tabs. The middle field is left
    // empty when there is no value, so a reader can count on three fields.
    for (const Command &c : RemoteCommands::all())
        if (!c.hidden)
            out += optionName(c) + u'\t' + QLatin1String(c.valueName ? c.valueName : "") + u'\t' +
                   QString::fromUtf8(c.help) + u'\n';
    return out;
}

// A value is the exit status and ends the program. An empty optional means the caller has to go
// on, with the starting, text extraction or shortcuts still to be done.
std::optional<int> answer(const Parsed &parsed, int argc, char **argv)
{
    switch (parsed.kind) {
    case Parsed::Kind::Help:
        print(stdout, helpText());
        return 0;
    case Parsed::Kind::ListOptions:
        print(stdout, optionList());
        return 0;
    case Parsed::Kind::Version:
        print(stdout,
              QStringLiteral("Solvane %1\n"
                             "Licence: %2 (GNU General Public License, version 3 or later)\n"
                             "This is free software: you may change and share it. There is "
                             "NO WARRANTY, to the extent permitted by law.\n")
                  .arg(QLatin1String(BuildInfo::version), QLatin1String(BuildInfo::licence)));
        return 0;
    case Parsed::Kind::Error:
        print(stderr, parsed.error + u'\n');
        return usageError;
    case Parsed::Kind::Remote: {
        // Sending needs a Qt application object, and a process may have one at a time. This one
        // lasts for the request alone; help and errors do without it.
        QCoreApplication core(argc, argv);
        return runRemote(parsed.request);
    }
    case Parsed::Kind::Start:
    case Parsed::Kind::ExtractText:
    case Parsed::Kind::DesktopShortcuts:
        break;
    }
    return std::nullopt;
}

// Data goes to standard output and reasons to standard error, so a script can read one without the
// other. Returns 0 when done and 1 for any failure.
int runRemote(const QJsonObject &request)
{
    using Status = RemoteClient::Reply::Status;
    const RemoteClient::Reply sent = RemoteClient::send(request);
    switch (sent.status) {
    case Status::NotRunning:
        print(stderr, QStringLiteral("Solvane is not running.\n"));
        return 1;
    case Status::NoAnswer:
        print(stderr, QStringLiteral("Solvane is running but did not answer within 5 s.\n"));
        return 1;
    case Status::NotOurs:
        print(stderr, QStringLiteral("%1 belongs to another user's program; nothing was sent.\n")
                          .arg(RemoteProtocol::socketPath()));
        return 1;
    case Status::Answered:
        break;
    }
    const QJsonObject *reply = &sent.answer;
    // The answers that are data print as one JSON object, for scripts to read.
    const QString command = request.value(QLatin1String("command")).toString();
    // Printed whole and ended here, before "ok" is looked at. That member belongs to the exchange
    // and not to the data, so it is removed.
    if (command == QLatin1String("status") || command == QLatin1String("list-scripts")) {
        QJsonObject state = *reply;
        state.remove(QStringLiteral("ok"));
        print(stdout,
              QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact)) + u'\n');
        return 0;
    }
    // An import says what it added, and below what went wrong, if anything did.
    const QJsonArray imported = reply->value(QLatin1String("imported")).toArray();
    // Comes before the failure test on purpose: when some files were added and others failed, the
    // names still appear on standard output, then the reason on standard error, with status 1.
    if (!imported.isEmpty()) {
        QStringList names;
        for (const QJsonValue &v : imported)
            names << v.toString();
        print(stdout, QStringLiteral("Imported: %1\n").arg(names.join(QStringLiteral(", "))));
    }
    // A reply without "ok" reads as false, so an answer that does not say it succeeded counts as a
    // failure.
    if (!reply->value(QLatin1String("ok")).toBool()) {
        print(stderr, reply->value(QLatin1String("error")).toString() + u'\n');
        return 1;
    }
    // Addresses and takes are recognised by what the reply holds, not by the command sent. A reply
    // with neither prints nothing more and ends with 0.
    if (reply->contains(QLatin1String("url")))
        print(stdout, reply->value(QLatin1String("url")).toString() + u'\n');
    if (reply->contains(QLatin1String("take")))
        print(stdout,
              QString::fromUtf8(QJsonDocument(reply->value(QLatin1String("take")).toObject())
                                    .toJson(QJsonDocument::Compact)) +
                  u'\n');
    return 0;
}

} // namespace CommandLine
