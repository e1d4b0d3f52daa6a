#pragma once

#include <QString>
#include <QUuid>

#include <optional>

#include "useractions.h"

// What a phone may ask for over the WebSocket: one JSON object per text message,
//   {"command": "<name>"} for a user action the phone offers ("play-pause", …)
//   {"command": "<name>", "value": "<value>"} for one that takes a value ("mode")
//   {"command": "select-script", "id": "<script id>"}
// Anything else (other keys, other types, longer messages) is refused whole.
namespace RemoteMessage {

// Longer messages are refused unread.
inline constexpr qsizetype maxBytes = 1024;

struct Command {
    enum class Kind { Action, SelectScript };
    Kind kind = Kind::Action;
    UserAction action = UserAction::PlayPause; // Action only
    QUuid scriptId;                            // SelectScript only
    QString value;                             // Action only, for an action that takes one
    friend bool operator==(const Command &, const Command &) = default;
};

[[nodiscard]] std::optional<Command> parse(const QString &message);

} // namespace RemoteMessage
