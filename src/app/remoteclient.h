#pragma once

#include <QJsonObject>

#include <optional>

// Sends one request to the running instance and waits for its reply; nothing
// when no instance answers within `timeoutMs`. When the instance accepts a long
// command ({"accepted":true}) the wait for its own answer has no limit; if the
// instance goes away meanwhile the reply says so.
namespace RemoteClient {
[[nodiscard]] std::optional<QJsonObject> send(const QJsonObject &request, int timeoutMs = 5000);
}
