#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// What a phone may ask for over the WebSocket: one JSON object per text message,
//   {"command": "play-pause" | "faster" | "slower" | "back-to-start" | "toggle-panel" |
//               "next-paragraph" | "previous-paragraph"}
//   {"command": "select-script", "id": "<script id>"}
// Anything else (other keys, other types, longer messages) is refused whole.
namespace RemoteMessage {

// Longer messages are refused unread.
inline constexpr qsizetype maxBytes = 1024;

struct Command {
    enum class Kind {
        PlayPause,
        Faster,
        Slower,
        BackToStart,
        TogglePanel,
        NextParagraph,
        PreviousParagraph,
        SelectScript
    };
    Kind kind = Kind::PlayPause;
    QUuid scriptId; // SelectScript only
    friend bool operator==(const Command &, const Command &) = default;
};

[[nodiscard]] std::optional<Command> parse(const QString &message);

} // namespace RemoteMessage
