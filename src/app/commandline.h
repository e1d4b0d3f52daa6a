#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

// The command line shared by the thin `solvane` client and the application.
namespace CommandLine {

void print(FILE *stream, const QString &text);
[[nodiscard]] QString helpText();

// The request a remote-control option names, or nothing when the arguments name
// none. `error` is set (and an empty request returned) for a malformed one.
[[nodiscard]] std::optional<QJsonObject> remoteRequest(const QStringList &args, QString *error);
// Sends the request to the running instance and prints its answer; the exit code.
int runRemote(const QJsonObject &request);

} // namespace CommandLine
