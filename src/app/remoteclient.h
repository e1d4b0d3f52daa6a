#pragma once

#include <QJsonObject>

#include <optional>

// Sends one request to the running instance and waits for its reply; nothing
// when no instance answers.
namespace RemoteClient {
[[nodiscard]] std::optional<QJsonObject> send(const QJsonObject &request, int timeoutMs = 5000);
}
