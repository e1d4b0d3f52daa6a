#include "remotemessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace RemoteMessage {

namespace {
struct Name {
    const char *text;
    Command::Kind kind;
};
constexpr Name plainCommands[] = {
    {"play-pause", Command::Kind::PlayPause},
    {"faster", Command::Kind::Faster},
    {"slower", Command::Kind::Slower},
    {"back-to-start", Command::Kind::BackToStart},
    {"toggle-panel", Command::Kind::TogglePanel},
    {"next-paragraph", Command::Kind::NextParagraph},
    {"previous-paragraph", Command::Kind::PreviousParagraph},
};
} // namespace

std::optional<Command> parse(const QString &message)
{
    if (message.size() > maxBytes)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(message.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    const QJsonValue command = o.value(QLatin1String("command"));
    if (!command.isString())
        return std::nullopt;
    const QString name = command.toString();
    if (name == QLatin1String("select-script")) {
        const QJsonValue id = o.value(QLatin1String("id"));
        if (o.size() != 2 || !id.isString())
            return std::nullopt;
        const QUuid uuid = QUuid::fromString(id.toString());
        if (uuid.isNull())
            return std::nullopt;
        return Command{Command::Kind::SelectScript, uuid};
    }
    if (o.size() != 1)
        return std::nullopt;
    for (const Name &n : plainCommands)
        if (name == QLatin1String(n.text))
            return Command{n.kind, {}};
    return std::nullopt;
}

} // namespace RemoteMessage
