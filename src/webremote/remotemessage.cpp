/*
 * Turns one text message into a typed command, or refuses it with an empty optional; nothing here
 * carries the command out. The two commands with a key of their own are matched by name first.
 * Every other name is looked up among the user actions, whose row says whether a phone may ask for
 * it and whether it needs a value.
 */
#include "webremote/remotemessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <cmath>

namespace RemoteMessage {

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
        // With `command` already found, a size of two leaves room for the id alone, so an extra
        // key fails here.
        if (o.size() != 2 || !id.isString())
            return std::nullopt;
        const QUuid uuid = QUuid::fromString(id.toString());
        // QUuid::fromString() gives a null id for malformed text, so this is also the format
        // check.
        if (uuid.isNull())
            return std::nullopt;
        return Command{Command::Kind::SelectScript, {}, uuid, {}};
    }
    if (name == QLatin1String("go-to-marker")) {
        const QJsonValue index = o.value(QLatin1String("index"));
        // A whole number of a list's size; the script's markers bound it.
        const double n = index.toDouble(-1);
        // A missing or non-numeric index became -1 above. 3 passes; 3.5 differs from its floor, 3,
        // and is refused. The range is settled before the cast to an integer below.
        if (o.size() != 2 || !index.isDouble() || n < 0 || n > maxMarkerIndex || n != std::floor(n))
            return std::nullopt;
        Command c{Command::Kind::GoToMarker, {}, {}, {}};
        c.markerIndex = qsizetype(n);
        return c;
    }
    const UserActions::Row *row = UserActions::named(name);
    if (!row || !row->phone)
        return std::nullopt;
    // A value exactly when the action takes one, and one it accepts.
    const QJsonValue value = o.value(QLatin1String("value"));
    // An action whose value is optional counts as taking none: the phone must send its name alone.
    const bool wantsValue = row->valueName && !row->valueOptional;
    if (o.size() != (wantsValue ? 2 : 1) || (wantsValue && !value.isString()))
        return std::nullopt;
    if (wantsValue && !UserActions::valueProblem(*row, value.toString()).isEmpty())
        return std::nullopt;
    return Command{Command::Kind::Action, row->action, {}, value.toString()};
}

} // namespace RemoteMessage
