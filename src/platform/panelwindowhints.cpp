/*
 * Gives the panel window its X11 hints, its layer surface or its click-through, depending on where
 * it runs. apply() sets the X11 hints at once and leaves an event filter on the window that sets
 * them again at each show. setClickThrough() also acts at once, and records the window id in a
 * process-wide native event filter that repeats the work when the window is reparented. Both do
 * nothing without an XCB connection, while place() acts only where the panel is a layer surface.
 */
#include "platform/panelwindowhints.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "platform/desktopsession.h"
#include "platform/platformlog.h"
#include "platform/wayland/layershell.h"
#include "platform/x11/x11panelhints.h"
#include "platform/x11/xcbhelpers.h"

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
    // Parented to the window, so the filter is deleted with it.
    explicit ReapplyOnShow(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            applyNow(static_cast<QWidget *>(watched));
        return false;
    }
};

// Object name by which apply() recognises a filter it has already installed.
constexpr const char *reapplyName = "solvane-panel-hints";

// Applies click-through to the frame a window manager puts a window into each
// time it maps the window (the frame is new each time).
class ClickThroughKeeper final : public QAbstractNativeEventFilter {
public:
    static ClickThroughKeeper &shared()
    {
        // Installed on first use, which needs the application object to exist; later calls get the
        // same keeper.
        static ClickThroughKeeper *keeper = [] {
            auto *k = new ClickThroughKeeper;
            QCoreApplication::instance()->installNativeEventFilter(k);
            return k;
        }();
        return *keeper;
    }

    void set(xcb_window_t window, bool through)
    {
        if (through)
            windows_.insert(window);
        else
            windows_.remove(window);
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        constexpr uint8_t sentByClient = 0x80;
        // The cast below is valid only for XCB events, so messages of other kinds are left alone.
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks an event sent by a client; masking it off makes 21 and 149 (21 + 128)
        // both count as XCB_REPARENT_NOTIFY.
        if ((event->response_type & ~sentByClient) != XCB_REPARENT_NOTIFY)
            return false;
        const auto *reparent = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
        if (xcb_connection_t *connection = Xcb::qtConnection();
            connection && windows_.contains(reparent->window))
            X11PanelHints::setClickThrough(connection, reparent->window, true);
        // The event is only observed; false lets Qt handle it as usual.
        return false;
    }

private:
    QSet<xcb_window_t> windows_;
};

} // namespace

namespace PanelWindowHints {

void apply(QWidget *window)
{
    if (!window)
        return;
    window = window->window();
    if (!Xcb::qtConnection())
        return;
    // Repeated calls must not stack filters, or each show would apply the hints several times.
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

bool movable()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool compositorActive()
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return true;
    xcb_connection_t *connection = Xcb::qtConnection();
    return connection && X11PanelHints::compositorActive(connection);
}

void setClickThrough(QWidget *window, bool through)
{
    xcb_connection_t *connection = Xcb::qtConnection();
    if (!window || !connection)
        return;
    const auto id = xcb_window_t(window->window()->winId());
    // Recorded before being applied, so a later reparenting is covered; with `through` false the
    // id is dropped and new frames are left as they are.
    ClickThroughKeeper::shared().set(id, through);
    X11PanelHints::setClickThrough(connection, id, through);
}

bool canExcludeFromCapture()
{
    return false;
}

bool applyCaptureExclusion(QWidget *window, bool exclude)
{
    Q_UNUSED(window);
    Q_UNUSED(exclude);
    // The answer depends on neither argument.
    return canExcludeFromCapture();
}

} // namespace PanelWindowHints
