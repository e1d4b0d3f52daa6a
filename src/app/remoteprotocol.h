#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The remote control's wire format: one JSON object per line each way.
//   request:  {"command": "play-pause"} or {"command": "import", "files": [...]}
//   reply:    {"ok": true, ...} or {"ok": false, "error": "..."}
namespace RemoteProtocol {

// Longest request line accepted; longer input is junk and closes the connection.
inline constexpr qsizetype maxLineBytes = 1 << 20;
// How long a client waits for the running instance.
inline constexpr int clientTimeoutMs = 5000;

// The socket of this user's running instance: in $XDG_RUNTIME_DIR, or in a folder
// of /tmp that only this user may enter.
[[nodiscard]] QString socketPath();
// The lock file whose holder is the running instance.
[[nodiscard]] QString lockPath();

[[nodiscard]] QByteArray encode(const QJsonObject &object);
[[nodiscard]] QJsonObject reply(bool ok, const QString &error = {});

} // namespace RemoteProtocol
