#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

// The command line shared by the thin `solvane` command and the application:
// both parse it here, from the command table, and answer help, version, errors
// and remote commands alike.
namespace CommandLine {

void print(FILE *stream, const QString &text);

// What a command line asks for.
struct Parsed {
    enum class Kind {
        Start,
        Help,
        Version,
        ListOptions,
        Remote,
        ExtractText,
        DesktopShortcuts,
        Error
    };
    Kind kind = Kind::Start;
    QJsonObject request; // Remote: what to send to the running instance
    QString file;        // ExtractText: the file to read; DesktopShortcuts: the option
    QString error;       // Error: what is wrong, for standard error
};

// Parses a process's arguments (the program first). Options are written
// "--name", the demonstration option "-demoSpoken N"; unknown single-dash
// options are left to Qt when the application starts.
[[nodiscard]] Parsed parse(const QStringList &arguments);

[[nodiscard]] QString helpText();
// Every option, one a line: "--name", the value it takes and its help line,
// separated by tabs; for man pages and shell completions.
[[nodiscard]] QString optionList();

// Answers what both programs answer alike (help, version, the option list,
// usage errors, remote commands) and gives the exit code; nothing when the
// caller must act itself (start the application, extract a file's text).
[[nodiscard]] std::optional<int> answer(const Parsed &parsed, int argc, char **argv);

// Sends the request to the running instance and prints its answer; the exit code.
int runRemote(const QJsonObject &request);

} // namespace CommandLine
