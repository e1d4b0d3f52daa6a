/*
 * Routes each panel request to X11 hints, a layer surface or a fixed answer, depending on the
 * session. For X11, apply() writes the hints at once and leaves a child event filter on the
 * top-level window, which writes them again at later shows. Without Qt's xcb connection apply()
 * does nothing, and place() acts only where the panel is a layer surface.
 */
#include "panelwindowhints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "desktopsession.h"
#include "platformlog.h"
#include "wayland/layershell.h"
#include "x11/x11panelhints.h"
#include "x11/xcbhelpers.h"

namespace {

void applyNow(QWidget *window)
{
    xcb_connection_t *connection = Xcb::qtConnection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId()); // creates the native window if needed
    X11PanelHints::apply(connection, id, window->testAttribute(Qt::WA_Mapped));
}

// Applies the hints again just before each show: QWidget sends QShowEvent
// before it maps the window, so the properties are in place when the window
// manager looks.
class ReapplyOnShow final : public QObject {
public:
    explicit ReapplyOnShow(QWidget *window)
        : QObject(window)
    {
        // The window is also the parent, so the filter is deleted with it. Only this window is
        // watched, which makes the cast in eventFilter() valid.
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            applyNow(static_cast<QWidget *>(watched));
        // False lets the show event go on to the widget.
        return false;
    }
};

constexpr const char *reapplyName = "solvane-panel-hints";

} // namespace

namespace PanelWindowHints {

void apply(QWidget *window)
{
    if (!window)
        return;
    window = window->window();
    if (!Xcb::qtConnection())
        return;
    // One filter per window: a repeated call finds the named child and only writes the hints
    // again.
    if (!window->findChild<QObject *>(QLatin1String(reapplyName), Qt::FindDirectChildrenOnly)) {
        auto *watcher = new ReapplyOnShow(window);
        watcher->setObjectName(QLatin1String(reapplyName));
    }
    applyNow(window);
    qCDebug(lcPlatform) << "panel hints applied to" << window;
}

void place(QWidget *window, bool fullScreen)
{
    if (window && DesktopSession::panelIsLayer())
        LayerShell::makePanel(window->window(), fullScreen);
}

bool remapsForScreen()
{
    return DesktopSession::panelIsLayer();
}

bool compositorActive()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    xcb_connection_t *connection = Xcb::qtConnection();
    return connection && X11PanelHints::compositorActive(connection);
}

bool canExcludeFromCapture()
{
    return false;
}

bool applyCaptureExclusion(QWidget *window, bool exclude)
{
    Q_UNUSED(window);
    Q_UNUSED(exclude);
    return canExcludeFromCapture();
}

} // namespace PanelWindowHints
