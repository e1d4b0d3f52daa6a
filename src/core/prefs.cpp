#include "core/prefs.h"

#include <algorithm>
#include <cmath>

namespace {
// A setting's value at start: the stored one where there is one (also when it is
// 0 or false), else the default. A number that is not finite is no setting
// anyone made: a NaN speed or letter size would leave an empty panel.
std::variant<double, bool, QString> read(const SettingsStore &d, const SettingsTable::Entry &e)
{
    const QString key = QLatin1String(e.name);
    const double fallback = e.number;
    switch (e.type) {
    case SettingsTable::Type::Number: {
        const double v = d.contains(key) ? d.doubleValue(key) : fallback;
        return std::isfinite(v) ? v : fallback;
    }
    case SettingsTable::Type::Switch:
        return d.contains(key) ? d.boolValue(key) : fallback != 0;
    case SettingsTable::Type::Colour:
    case SettingsTable::Type::Text:
        break;
    }
    // A colour or a text is taken as stored; Prefs does not judge colour strings.
    return d.stringValue(key).value_or(QLatin1String(e.text));
}
} // namespace

Prefs::Prefs(SettingsStore &store, QObject *parent)
    : QObject(parent)
    , d_(store)
{
    for (const SettingsTable::Entry &e : SettingsTable::entries)
        values_[SettingsTable::index(e.key)] = read(store, e);
    // Before the ranges apply: a size beyond the panel's says where it was meant for.
    moveLargeLetterSizeToFullScreen();
    limitNumbersToTheirRanges();
}

// Whatever the file holds, the program starts inside the ranges it offers (a
// speed of 0 would never move, a letter size of 0 show nothing). Nothing is
// written: the next change of a setting writes it.
void Prefs::limitNumbersToTheirRanges()
{
    for (const SettingsTable::Entry &e : SettingsTable::entries)
        if (double *v = std::get_if<double>(&values_[SettingsTable::index(e.key)]))
            *v = std::clamp(*v, e.minimum, e.maximum);
}

// Panel and full screen once shared one letter size, which went up to the
// full-screen range. A size beyond the panel's range was meant for full screen:
// it becomes the full-screen size and the panel gets its largest size. Both are
// written, so the move happens once.
void Prefs::moveLargeLetterSizeToFullScreen()
{
    const SettingsTable::Entry &panel = SettingsTable::of(Key::FontSize);
    const QString fullName = QLatin1String(SettingsTable::of(Key::FullScreenFontSize).name);
    if (d_.contains(fullName) || !(fontSize() > panel.maximum))
        return;
    set(Key::FullScreenFontSize, fontSize());
    set(Key::FontSize, panel.maximum);
}

double Prefs::extraSpacingFactor(double lineSpacing)
{
    if (!(lineSpacing >= 1))
        return 0.1;
    const double m = std::min(lineSpacing, 2.0);
    return (m - 1) * 1.3 + 0.1;
}

double Prefs::lineHeightFor(double fontSize, double lineSpacing)
{
    const double factor = lineSpacing >= 1 ? extraSpacingFactor(lineSpacing) + 1.2 : 1.3;
    return fontSize * factor;
}

void Prefs::set(Key key, Value value)
{
    Value &slot = values_[SettingsTable::index(key)];
    const bool changed = slot != value;
    slot = value;
    const QString name = QLatin1String(SettingsTable::of(key).name);
    if (const double *number = std::get_if<double>(&value))
        d_.setDouble(name, *number);
    else if (const bool *on = std::get_if<bool>(&value))
        d_.setBool(name, *on);
    else
        d_.setString(name, std::get<QString>(value));
    if (changed)
        Q_EMIT this->changed(key);
}

void Prefs::resetColours()
{
    setTextHex(QLatin1String(defaultTextHex));
    setBackHex(QLatin1String(defaultBackHex));
    setLitHex(QLatin1String(defaultLitHex));
}
