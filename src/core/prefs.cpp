#include "prefs.h"

#include <algorithm>
#include <cmath>

namespace {
// A setting's value at start: the stored one where there is one (also when it is
// 0 or false), else the default.
std::variant<double, bool, QString> read(const SettingsStore &d, const SettingsTable::Entry &e)
{
    const QString key = QLatin1String(e.name);
    const double fallback = e.number;
    switch (e.type) {
    case SettingsTable::Type::Number: {
        const double v = d.contains(key) ? d.doubleValue(key) : fallback;
        return e.limitedWhenRead ? std::clamp(v, e.minimum, e.maximum) : v;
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
    moveLargeLetterSizeToFullScreen();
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
    if (changed) {
        Q_EMIT this->changed(key);
        emitChanged(key);
    }
}

void Prefs::emitChanged(Key key)
{
    switch (key) {
    case Key::Speed:
        Q_EMIT speedChanged();
        break;
    case Key::FontSize:
        Q_EMIT fontSizeChanged();
        Q_EMIT lineHeightChanged();
        break;
    case Key::FullScreenFontSize:
        Q_EMIT fullScreenFontSizeChanged();
        break;
    case Key::PanelWidth:
        Q_EMIT panelWidthChanged();
        break;
    case Key::PanelLines:
        Q_EMIT panelLinesChanged();
        break;
    case Key::Voice:
        Q_EMIT voiceChanged();
        break;
    case Key::HideFromCapture:
        Q_EMIT hideFromCaptureChanged();
        break;
    case Key::PauseOnHover:
        Q_EMIT pauseOnHoverChanged();
        break;
    case Key::Countdown:
        Q_EMIT countdownChanged();
        break;
    case Key::Mirror:
        Q_EMIT mirrorChanged();
        break;
    case Key::Follow:
        Q_EMIT followChanged();
        break;
    case Key::TextHex:
        Q_EMIT textHexChanged();
        break;
    case Key::BackHex:
        Q_EMIT backHexChanged();
        break;
    case Key::LitHex:
        Q_EMIT litHexChanged();
        break;
    case Key::LineSpacing:
        Q_EMIT lineSpacingChanged();
        Q_EMIT lineHeightChanged();
        break;
    case Key::AlignLeft:
        Q_EMIT alignLeftChanged();
        break;
    case Key::Display:
        Q_EMIT displayChanged();
        break;
    case Key::DisplayScreen:
        Q_EMIT displayScreenChanged();
        break;
    case Key::Remote:
        Q_EMIT remoteChanged();
        break;
    case Key::RemotePort:
        Q_EMIT remotePortChanged();
        break;
    case Key::RemoteToken:
        Q_EMIT remoteTokenChanged();
        break;
    case Key::PresentationClicker:
        Q_EMIT presentationClickerChanged();
        break;
    case Key::CurrentScript:
        Q_EMIT currentScriptChanged();
        break;
    case Key::KeepTakes:
    case Key::CountdownLength:
        break;
    }
}

void Prefs::setSpeed(double v)
{
    set(Key::Speed, v);
}
void Prefs::setFontSize(double v)
{
    set(Key::FontSize, v);
}
void Prefs::setFullScreenFontSize(double v)
{
    set(Key::FullScreenFontSize, v);
}
void Prefs::setShownFontSize(double v)
{
    set(fullScreen() ? Key::FullScreenFontSize : Key::FontSize, v);
}
void Prefs::setPanelWidth(double v)
{
    set(Key::PanelWidth, v);
}
void Prefs::setPanelLines(double v)
{
    set(Key::PanelLines, v);
}
void Prefs::setVoice(bool v)
{
    set(Key::Voice, v);
}
void Prefs::setHideFromCapture(bool v)
{
    set(Key::HideFromCapture, v);
}
void Prefs::setPauseOnHover(bool v)
{
    set(Key::PauseOnHover, v);
}
void Prefs::setCountdown(bool v)
{
    set(Key::Countdown, v);
}
void Prefs::setMirror(bool v)
{
    set(Key::Mirror, v);
}
void Prefs::setFollow(bool v)
{
    set(Key::Follow, v);
}
void Prefs::setTextHex(const QString &v)
{
    set(Key::TextHex, v);
}
void Prefs::setBackHex(const QString &v)
{
    set(Key::BackHex, v);
}
void Prefs::setLitHex(const QString &v)
{
    set(Key::LitHex, v);
}
void Prefs::setLineSpacing(double v)
{
    set(Key::LineSpacing, v);
}
void Prefs::setAlignLeft(bool v)
{
    set(Key::AlignLeft, v);
}
void Prefs::setDisplay(const QString &v)
{
    set(Key::Display, v);
}
void Prefs::setDisplayScreen(const QString &v)
{
    set(Key::DisplayScreen, v);
}
void Prefs::setRemote(bool v)
{
    set(Key::Remote, v);
}
void Prefs::setRemotePort(double v)
{
    set(Key::RemotePort, v);
}
void Prefs::setRemoteToken(const QString &v)
{
    set(Key::RemoteToken, v);
}
void Prefs::setPresentationClicker(bool v)
{
    set(Key::PresentationClicker, v);
}

void Prefs::setCurrentScript(const QString &v)
{
    set(Key::CurrentScript, v);
}

void Prefs::resetColours()
{
    setTextHex(QLatin1String(defaultTextHex));
    setBackHex(QLatin1String(defaultBackHex));
    setLitHex(QLatin1String(defaultLitHex));
}
