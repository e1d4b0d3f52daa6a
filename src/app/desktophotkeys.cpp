#include "app/desktophotkeys.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include "app/commandline.h"
#include "core/useractions.h"
#include "platform/desktopsession.h"
#include "platform/gnome/gnomeshortcuts.h"
#include "platform/hotkeys.h"
#include "ui/hotkeylabels.h"

namespace DesktopHotKeys {

QString inUse()
{
    HotKeys &hotKeys = HotKeys::shared();
    if (hotKeys.anyWorking() || hotKeys.approval() == HotKeyApproval::Pending)
        return hotKeys.backendName();
    if (DesktopSession::current() == DesktopSession::Kind::Wayland &&
        GnomeShortcuts::installedCount() > 0)
        return QStringLiteral("desktop-shortcuts");
    // Refused or unanswered: still the way they would work, once asked again.
    if (hotKeys.approval() != HotKeyApproval::NotAsked)
        return hotKeys.backendName();
    return QStringLiteral("none");
}

QString commandProgram()
{
    // A build tree keeps `solvane` beside this program; an installation puts
    // it on the PATH, and a plain name survives moving the installation.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/solvane");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QStringLiteral("solvane");
}

int runShortcutsOption(const QString &option)
{
    const bool add = option == QLatin1String("--add-desktop-shortcuts");
    const GnomeShortcuts::Outcome outcome =
        add ? GnomeShortcuts::add(commandProgram()) : GnomeShortcuts::remove();
    if (!outcome.error.isEmpty()) {
        CommandLine::print(stderr, outcome.error + u'\n');
        return 1;
    }
    CommandLine::print(stdout, outcome.message() + u'\n');
    return 0;
}

DesktopNote::State noteState()
{
    const bool wayland = DesktopSession::current() == DesktopSession::Kind::Wayland;
    DesktopNote::State state;
    state.wayland = wayland;
    state.panelNote = DesktopSession::panelNote(
        DesktopSession::current(), QGuiApplication::platformName(),
        DesktopSession::userChosePlatform(), DesktopSession::panelIsLayer());
    state.hotKeys = inUse();
    state.gnome = wayland && GnomeShortcuts::available();
    state.approval = HotKeys::shared().approval();
    state.gnomeDesktop = DesktopSession::isGnome();
    if (state.hotKeys == QLatin1String("portal"))
        for (const UserActions::Row &row : UserActions::table)
            state.assigned.insert(row.hotKey.id, HotKeys::shared().assignedTrigger(row.hotKey.id));
    else if (state.hotKeys == QLatin1String("desktop-shortcuts"))
        state.gnomeBindings = GnomeShortcuts::installedBindings();
    return state;
}

QStringList unregisteredNames()
{
    QStringList out;
    // Where the desktop offers no hot keys at all, the desktop note says so instead
    // of listing every key.
    if (inUse() != QLatin1String("portal") &&
        DesktopSession::current() == DesktopSession::Kind::Wayland)
        return out;
    // Nor while the desktop is still to approve them or refused the whole list.
    if (HotKeys::shared().approval() != HotKeyApproval::NotAsked &&
        HotKeys::shared().approval() != HotKeyApproval::Approved)
        return out;
    for (quint32 id : HotKeys::shared().failedIds())
        if (const UserActions::Row *row = UserActions::withHotKey(id))
            out << HotKeyLabels::shared().text(row->action);
    return out;
}

} // namespace DesktopHotKeys
