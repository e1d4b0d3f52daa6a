/*
 * Works out the panel's rectangle from plain descriptions of the screens. screens() reads them
 * from Qt, and the other functions use only the values passed in. panelScreenIndex() picks the
 * screen, frame() centres the panel on it, and movedAlongTop() shifts that frame by an offset
 * clampOffset() has limited.
 */
#include "ui/panel/panelgeometry.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace PanelGeometry {

QList<ScreenInfo> screens()
{
    QList<ScreenInfo> out;
    const QScreen *primary = QGuiApplication::primaryScreen();
    QHash<QString, int> seen;
    for (const QScreen *s : QGuiApplication::screens()) {
        QString name = s->name();
        // Counted under the unnumbered name: the first screen finds 0 and keeps its name, the
        // second finds 1 and becomes " (2)".
        if (const int before = seen[s->name()]++)
            name += QStringLiteral(" (%1)").arg(before + 1);
        out.append({s->geometry(), s->availableGeometry(), s == primary, name,
                    screenLabel(s->manufacturer(), s->model(), name)});
    }
    return out;
}

QString screenLabel(const QString &manufacturer, const QString &model, const QString &name)
{
    const QString maker = manufacturer.simplified();
    const QString product = model.simplified();
    // Monitors often repeat their maker in the model ("Dell Inc." and "DELL U2720Q").
    const QString makerWord = maker.section(u' ', 0, 0);
    // A model that starts with the maker's first word stands alone; otherwise the maker goes in
    // front. A maker without a model leaves this empty, so the plain name is returned.
    QString monitor = product;
    if (!maker.isEmpty() && !product.startsWith(makerWord, Qt::CaseInsensitive))
        monitor = product.isEmpty() ? QString() : maker + u' ' + product;
    if (monitor.isEmpty() || monitor == name)
        return name;
    return QStringLiteral("%1 (%2)").arg(monitor, name);
}

int indexOf(const QList<ScreenInfo> &screens, const QString &name)
{
    if (name.isEmpty())
        return -1;
    for (qsizetype i = 0; i < screens.size(); ++i)
        if (screens[i].name == name)
            return int(i);
    return -1;
}

double fullScreenScale(const ScreenInfo &screen)
{
    // A 1080-line screen draws the panel's 10-point labels at 30.
    constexpr double linesPerStep = 360;
    // 720 lines give 2; from 1440 up the scale stays at 4.
    return std::clamp(screen.frame.height() / linesPerStep, 1.0, 4.0);
}

int chooseScreenIndex(const QList<ScreenInfo> &screens)
{
    for (qsizetype i = 0; i < screens.size(); ++i)
        if (screens[i].primary)
            return int(i);
    // Also reached when no listed screen is marked primary, so check before indexing.
    return -1;
}

std::optional<ScreenInfo> chooseScreen(const QList<ScreenInfo> &screens)
{
    const int i = chooseScreenIndex(screens);
    return i >= 0 ? std::optional(screens[i]) : std::nullopt;
}

QRectF frame(const ScreenInfo &screen, double panelWidth, double panelLines, double lineHeight)
{
    // Settings that are not finite numbers must still give a usable window.
    if (!std::isfinite(panelWidth))
        panelWidth = defaultWidth;
    // A 1920-wide screen keeps a width of 420, while a 400-wide one cuts it to 360.
    const double width =
        std::max(1.0, std::min(screen.frame.width() - 2 * screenMargin, panelWidth));
    double textHeight = lineHeight * panelLines + chromeHeight;
    // NaN passes every ordering test as false, hence the separate finite check.
    if (!std::isfinite(textHeight) || textHeight < chromeHeight)
        textHeight = chromeHeight;
    // Centred on the whole screen but placed below the desktop's top panel: 960 - 210 = 750 for
    // the default width at 1920.
    const double x = screen.frame.center().x() - width / 2;
    return {x, screen.available.top(), width, textHeight};
}

int panelScreenIndex(const QList<ScreenInfo> &screens, const QString &wanted)
{
    const int index = indexOf(screens, wanted);
    return index >= 0 ? index : chooseScreenIndex(screens);
}

double clampOffset(const ScreenInfo &screen, double width, double offset)
{
    if (!std::isfinite(offset))
        return 0;
    // Half the spare width: 750 for 420 on 1920, so an offset of 900 becomes 750. The zero floor
    // keeps the clamp's bounds in order when the panel is wider than the screen.
    const double room = std::max(0.0, (screen.frame.width() - width) / 2);
    return std::clamp(offset, -room, room);
}

QRectF movedAlongTop(const QRectF &frame, const ScreenInfo &screen, double offset)
{
    // Expects the centred frame, as the limit is the same on both sides.
    return frame.translated(clampOffset(screen, frame.width(), offset), 0);
}

} // namespace PanelGeometry
