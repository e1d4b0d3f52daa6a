#pragma once

#include <QJsonObject>

// Sends one request to the running instance and waits for its reply. When the
// instance accepts a long command ({"accepted":true}) the wait for its own
// answer has no limit; if the instance goes away meanwhile the answer says so.
namespace RemoteClient {

struct Reply {
    enum class Status {
        Answered,
        NotRunning, // no socket, or nothing listens on it
        NoAnswer,   // something listens but did not answer in time
        NotOurs,    // the socket's server runs as another user: nothing was sent
    };
    Status status = Status::NotRunning;
    QJsonObject answer; // Answered only
};

[[nodiscard]] Reply send(const QJsonObject &request, int timeoutMs = 5000);

// What a second start sends: bring the window forward, with the desktop's
// permission to take the focus, which it gives to whoever it started.
[[nodiscard]] QJsonObject activateRequest();

} // namespace RemoteClient
