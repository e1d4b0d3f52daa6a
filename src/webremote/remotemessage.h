#pragma once

#include <QString>
#include <QUuid>

#include <optional>

#include "core/useractions.h"

// What a phone may ask for over the WebSocket: one JSON object per text message,
//   {"command": "<name>"} for a user action the phone offers ("play-pause", …)
//   {"command": "<name>", "value": "<value>"} for one that takes a value ("mode")
//   {"command": "select-script", "id": "<script id>"}
//   {"command": "go-to-marker", "index": <the marker's place in the state's list, from 0>}
// Anything else (other keys, other types, longer messages) is refused whole.
namespace RemoteMessage {

// Longer messages are refused unread.
inline constexpr qsizetype maxBytes = 1024;
// Far more markers than a script holds; a larger index is no marker.
inline constexpr double maxMarkerIndex = 1'000'000;

struct Command {
    enum class Kind { Action, SelectScript, GoToMarker };
    Kind kind = Kind::Action;
    UserAction action = UserAction::PlayPause; // Action only
    QUuid scriptId;                            // SelectScript only
    QString value;                             // Action only, for an action that takes one
    qsizetype markerIndex = 0;                 // GoToMarker only
    friend bool operator==(const Command &, const Command &) = default;
};

[[nodiscard]] std::optional<Command> parse(const QString &message);

} // namespace RemoteMessage
