#include "prefs.h"

#include <algorithm>
#include <cmath>

namespace {
double readDouble(const SettingsStore &d, const char *key, double fallback)
{
    const QString k = QLatin1String(key);
    return d.contains(k) ? d.doubleValue(k) : fallback;
}
bool readBool(const SettingsStore &d, const char *key, bool fallback)
{
    const QString k = QLatin1String(key);
    return d.contains(k) ? d.boolValue(k) : fallback;
}
QString readString(const SettingsStore &d, const char *key, const char *fallback)
{
    return d.stringValue(QLatin1String(key)).value_or(QLatin1String(fallback));
}
} // namespace

Prefs::Prefs(SettingsStore &store, bool phone, QObject *parent)
    : QObject(parent)
    , d_(store)
    , speed_(readDouble(store, "speed", 6))
    , fontSize_(readDouble(store, "fontSize", phone ? 30 : 20))
    , panelWidth_(readDouble(store, "panelWidth", 420))
    , panelLines_(readDouble(store, "panelLines", 3))
    , voice_(readBool(store, "voice", false))
    , hideFromCapture_(readBool(store, "hideFromCapture", true))
    , pauseOnHover_(readBool(store, "pauseOnHover", true))
    , countdown_(readBool(store, "countdown", true))
    , mirror_(readBool(store, "mirror", false))
    , follow_(readBool(store, "follow", false))
    , textHex_(readString(store, "textHex", defaultTextHex))
    , backHex_(readString(store, "backHex", defaultBackHex))
    , litHex_(readString(store, "litHex", defaultLitHex))
    , lineSpacing_(std::clamp(readDouble(store, "lineSpacing", 1), 1.0, 2.0))
    , alignLeft_(readBool(store, "alignLeft", false))
    , remote_(readBool(store, "remote", false))
    , remotePort_(readDouble(store, "remotePort", defaultRemotePort))
    , remoteToken_(readString(store, "remoteToken", ""))
{}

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

// Each setter publishes a change, then writes the key, also when the value did not change.

void Prefs::setSpeed(double v)
{
    const bool changed = speed_ != v;
    speed_ = v;
    if (changed)
        Q_EMIT speedChanged();
    d_.setDouble(QStringLiteral("speed"), v);
}

void Prefs::setFontSize(double v)
{
    const bool changed = fontSize_ != v;
    fontSize_ = v;
    if (changed) {
        Q_EMIT fontSizeChanged();
        Q_EMIT lineHeightChanged();
    }
    d_.setDouble(QStringLiteral("fontSize"), v);
}

void Prefs::setPanelWidth(double v)
{
    const bool changed = panelWidth_ != v;
    panelWidth_ = v;
    if (changed)
        Q_EMIT panelWidthChanged();
    d_.setDouble(QStringLiteral("panelWidth"), v);
}

void Prefs::setPanelLines(double v)
{
    const bool changed = panelLines_ != v;
    panelLines_ = v;
    if (changed)
        Q_EMIT panelLinesChanged();
    d_.setDouble(QStringLiteral("panelLines"), v);
}

void Prefs::setRemotePort(double v)
{
    const bool changed = remotePort_ != v;
    remotePort_ = v;
    if (changed)
        Q_EMIT remotePortChanged();
    d_.setDouble(QStringLiteral("remotePort"), v);
}

void Prefs::setLineSpacing(double v)
{
    const bool changed = lineSpacing_ != v;
    lineSpacing_ = v;
    if (changed) {
        Q_EMIT lineSpacingChanged();
        Q_EMIT lineHeightChanged();
    }
    d_.setDouble(QStringLiteral("lineSpacing"), v);
}

#define SOLVANE_BOOL_SETTER(Name, member, signal, key)                                             \
    void Prefs::set##Name(bool v)                                                                  \
    {                                                                                              \
        const bool changed = member != v;                                                          \
        member = v;                                                                                \
        if (changed)                                                                               \
            Q_EMIT signal();                                                                       \
        d_.setBool(QStringLiteral(key), v);                                                        \
    }
SOLVANE_BOOL_SETTER(Voice, voice_, voiceChanged, "voice")
SOLVANE_BOOL_SETTER(HideFromCapture, hideFromCapture_, hideFromCaptureChanged, "hideFromCapture")
SOLVANE_BOOL_SETTER(PauseOnHover, pauseOnHover_, pauseOnHoverChanged, "pauseOnHover")
SOLVANE_BOOL_SETTER(Countdown, countdown_, countdownChanged, "countdown")
SOLVANE_BOOL_SETTER(Mirror, mirror_, mirrorChanged, "mirror")
SOLVANE_BOOL_SETTER(Follow, follow_, followChanged, "follow")
SOLVANE_BOOL_SETTER(AlignLeft, alignLeft_, alignLeftChanged, "alignLeft")
SOLVANE_BOOL_SETTER(Remote, remote_, remoteChanged, "remote")
#undef SOLVANE_BOOL_SETTER

#define SOLVANE_STRING_SETTER(Name, member, signal, key)                                           \
    void Prefs::set##Name(const QString &v)                                                        \
    {                                                                                              \
        const bool changed = member != v;                                                          \
        member = v;                                                                                \
        if (changed)                                                                               \
            Q_EMIT signal();                                                                       \
        d_.setString(QStringLiteral(key), v);                                                      \
    }
SOLVANE_STRING_SETTER(TextHex, textHex_, textHexChanged, "textHex")
SOLVANE_STRING_SETTER(BackHex, backHex_, backHexChanged, "backHex")
SOLVANE_STRING_SETTER(LitHex, litHex_, litHexChanged, "litHex")
SOLVANE_STRING_SETTER(RemoteToken, remoteToken_, remoteTokenChanged, "remoteToken")
#undef SOLVANE_STRING_SETTER

void Prefs::resetColours()
{
    setTextHex(QLatin1String(defaultTextHex));
    setBackHex(QLatin1String(defaultBackHex));
    setLitHex(QLatin1String(defaultLitHex));
}
