/*
 * Decides from environment variables whether the process runs in a Wayland session and which Qt
 * platforms to ask for, and keeps the answer in one process-wide record. prepare() fills the
 * record and may set QT_QPA_PLATFORM, which Qt reads while the application object is constructed,
 * so it has to run before that. forgetPreferredPlatform() then takes the variable back. The
 * queries read the record, and current() falls back to the environment when nothing was recorded.
 */
#include "platform/desktopsession.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

#include "platform/wayland/layershell.h"

namespace DesktopSession {

namespace {
struct Recorded {
    bool prepared = false;
    Kind kind = Kind::X11;
    bool userChose = false;
    bool setByUs = false;
    bool layerShell = false;
};
Recorded &recorded()
{
    static Recorded r;
    return r;
}
} // namespace

Kind kindOf(const QProcessEnvironment &env)
{
    // A non-empty WAYLAND_DISPLAY decides alone, even beside XDG_SESSION_TYPE=x11; a variable that
    // is set but empty falls through to the next test.
    if (!env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return Kind::Wayland;
    if (env.value(QStringLiteral("XDG_SESSION_TYPE"))
            .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0)
        return Kind::Wayland;
    return Kind::X11;
}

bool isGnome(const QProcessEnvironment &env)
{
    const QStringList names =
        env.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(u':', Qt::SkipEmptyParts);
    // Whole names are compared: "ubuntu:GNOME" matches, "GNOME-Classic" alone does not.
    return std::any_of(names.cbegin(), names.cend(), [](const QString &n) {
        return n.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0;
    });
}

bool isGnome()
{
    return isGnome(QProcessEnvironment::systemEnvironment());
}

QString name(Kind kind)
{
    return kind == Kind::Wayland ? QStringLiteral("wayland") : QStringLiteral("x11");
}

QByteArray preferredPlatform(const QProcessEnvironment &env, bool layerShell)
{
    // contains() is also true for a variable set to nothing, so even an empty QT_QPA_PLATFORM
    // counts as the user's choice.
    if (kindOf(env) != Kind::Wayland || env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        return {};
    if (layerShell)
        return QByteArrayLiteral("wayland;xcb");
    if (env.value(QStringLiteral("DISPLAY")).isEmpty())
        return {};
    return QByteArrayLiteral("xcb;wayland");
}

void prepare()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Recorded &r = recorded();
    r.prepared = true;
    r.kind = kindOf(env);
    r.userChose = r.kind == Kind::Wayland && env.contains(QStringLiteral("QT_QPA_PLATFORM"));
    // The order matters: the compositor is asked only in a Wayland session and only when this
    // build can use the answer.
    r.layerShell = r.kind == Kind::Wayland && LayerShell::built() && LayerShell::compositorOffers();
    const QByteArray platform = preferredPlatform(env, r.layerShell);
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
        // Marks the value as ours, so that forgetPreferredPlatform() never unsets one the user
        // gave.
        r.setByUs = true;
    }
}

void forgetPreferredPlatform()
{
    Recorded &r = recorded();
    if (r.setByUs)
        qunsetenv("QT_QPA_PLATFORM");
    r.setByUs = false;
}

Kind current()
{
    const Recorded &r = recorded();
    return r.prepared ? r.kind : kindOf(QProcessEnvironment::systemEnvironment());
}

bool userChosePlatform()
{
    return recorded().userChose;
}

bool panelIsLayer()
{
    // The platform is checked on each call because "wayland;xcb" lets Qt fall back to xcb, and
    // then the panel is no layer even though the compositor offers them.
    return recorded().layerShell && QGuiApplication::platformName().startsWith(u"wayland");
}

QString panelNote(Kind session, const QString &qtPlatform, bool userChose, bool layer)
{
    if (session != Kind::Wayland)
        return {};
    if (layer)
        return QCoreApplication::translate(
            "DesktopSession",
            "Wayland session: the panel is a layer of the desktop, so it keeps its place at the "
            "top centre, above other windows, and never takes the focus.");
    if (qtPlatform == QLatin1String("xcb"))
        return QCoreApplication::translate(
            "DesktopSession",
            "Wayland session: the panel runs through XWayland, so it keeps its place at the "
            "top centre, above other windows, and never takes the focus.");
    if (userChose)
        return QCoreApplication::translate(
                   "DesktopSession",
                   "QT_QPA_PLATFORM chooses \"%1\": the desktop may place the panel elsewhere, "
                   "cover "
                   "it with other windows or give it the focus when it is clicked.")
            .arg(qtPlatform);
    return QCoreApplication::translate(
        "DesktopSession",
        "XWayland is not available: the panel is an ordinary Wayland window, so the desktop "
        "may place it elsewhere, cover it with other windows or give it the focus when it is "
        "clicked.");
}

} // namespace DesktopSession
