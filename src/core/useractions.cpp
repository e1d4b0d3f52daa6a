/*
 * Checks the value given with an action and returns an empty string if it suits, or else a
 * sentence that names the option and what it takes.
 */
#include "core/useractions.h"

#include "core/settingstable.h"

namespace UserActions {

QString valueProblem(const Row &row, const QString &value)
{
    const QString option = QStringLiteral("--") + QLatin1StringView(row.name);
    switch (row.action) {
    case UserAction::SetSpeed: {
        // The limits come from the settings table, so the check and the message give the same
        // range.
        const SettingsTable::Entry &speed = SettingsTable::of(SettingsTable::Key::Speed);
        bool ok = false;
        const double n = value.toDouble(&ok);
        // Written so that NaN, which compares false with everything, is refused too.
        if (!ok || !(n >= speed.minimum && n <= speed.maximum))
            return QStringLiteral("%1 takes a number from %2 to %3, not “%4”.")
                .arg(option)
                .arg(speed.minimum)
                .arg(speed.maximum)
                .arg(value);
        return {};
    }
    case UserAction::SetMode:
        // The match is exact: Voice with a capital, or with a space after it, is refused.
        for (const char *mode : {steadyMode, voiceMode, followMode})
            if (value == QLatin1StringView(mode))
                return {};
        return QStringLiteral("%1 takes steady, voice or follow, not “%2”.").arg(option, value);
    case UserAction::ClickThrough:
        if (value == QLatin1StringView(on) || value == QLatin1StringView(off))
            return {};
        return QStringLiteral("%1 takes on or off, not “%2”.").arg(option, value);
    case UserAction::ChooseScript:
        if (value.trimmed().isEmpty())
            return QStringLiteral("%1 takes a script's title or id.").arg(option);
        return {};
    case UserAction::GoToMarker:
        if (value.trimmed().isEmpty())
            return QStringLiteral("%1 takes a marker's name.").arg(option);
        return {};
    // The other actions pass with whatever value they get, including the screen of FullScreen.
    default:
        return {};
    }
}

} // namespace UserActions
