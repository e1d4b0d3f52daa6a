#include "panelgeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace PanelGeometry {

double notchInset(const QScreen *)
{
    return 0;
}

QList<ScreenInfo> screens()
{
    QList<ScreenInfo> out;
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (const QScreen *s : QGuiApplication::screens())
        out.append({s->geometry(), s->availableGeometry(), notchInset(s), s == primary});
    return out;
}

std::optional<ScreenInfo> chooseScreen(const QList<ScreenInfo> &screens)
{
    for (const ScreenInfo &s : screens)
        if (s.notch > 0)
            return s;
    for (const ScreenInfo &s : screens)
        if (s.primary)
            return s;
    return std::nullopt;
}

double notch(const QList<ScreenInfo> &screens)
{
    const std::optional<ScreenInfo> s = chooseScreen(screens);
    return s ? s->notch : 0;
}

QRectF frame(const ScreenInfo &screen, double panelWidth, double panelLines, double lineHeight)
{
    // Settings that are not finite numbers must still give a usable window.
    if (!std::isfinite(panelWidth))
        panelWidth = defaultWidth;
    const double width =
        std::max(1.0, std::min(screen.frame.width() - 2 * screenMargin, panelWidth));
    double textHeight = lineHeight * panelLines + chromeHeight;
    if (!std::isfinite(textHeight) || textHeight < chromeHeight)
        textHeight = chromeHeight;
    const double x = screen.frame.center().x() - width / 2;
    if (screen.notch > 0)
        return {x, screen.frame.top(), width, screen.notch + textHeight};
    return {x, screen.available.top(), width, textHeight};
}

} // namespace PanelGeometry
