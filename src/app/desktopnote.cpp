/*
 * Builds the settings note on hot keys and decides which of two offers goes with it, working only
 * from the State it is handed. text() puts the panel's note first and then, on Wayland, exactly
 * one hot-key sentence chosen by the first branch that matches. The two offers read the same
 * State, and offersAdd() relies on offersAskAgain() to tell a portal that binds the keys from one
 * that failed to.
 */
#include "app/desktopnote.h"

#include <QStringList>

#include "app/hotkeynote.h"
#include "core/useractions.h"

QString DesktopNote::text(const State &state)
{
    QStringList lines;
    if (!state.panelNote.isEmpty())
        lines << state.panelNote;
    // X11 sessions never touch GNOME's settings: the grabs do the work there.
    if (!state.wayland)
        return lines.join(u'\n');
    // The order of the branches matters: Pending, Refused and Unanswered are picked out first, so
    // the plain "portal" branch further down is left with the remaining approvals. If it came
    // first, it would list keys the desktop has not granted.
    if (state.hotKeys == QLatin1String("portal") && state.approval == HotKeyApproval::Pending) {
        lines << (state.gnomeDesktop
                      ? tr("Hot keys: waiting for you to approve the shortcuts in GNOME's dialog.")
                      : tr("Hot keys: waiting for the desktop to confirm the shortcuts."));
    } else if (state.hotKeys == QLatin1String("portal") &&
               state.approval == HotKeyApproval::Refused) {
        if (!state.gnomeDesktop)
            lines << tr("Hot keys: the desktop did not approve the shortcuts, so they do not "
                        "work. Ask again to try once more.");
        else if (state.gnome)
            lines << tr("Hot keys: the shortcuts were not approved in GNOME's dialog, so they do "
                        "not work. Ask again to see the dialog once more, or add them to GNOME's "
                        "keyboard settings.");
        else
            lines << tr("Hot keys: the shortcuts were not approved in GNOME's dialog, so they do "
                        "not work. Ask again to see the dialog once more.");
    } else if (state.hotKeys == QLatin1String("portal") &&
               state.approval == HotKeyApproval::Unanswered) {
        lines << tr("Hot keys: the desktop's portal stopped before it answered, so they do not "
                    "work. Ask again once it runs.");
    } else if (state.hotKeys == QLatin1String("portal")) {
        QStringList triggers;
        // Goes through the table and not the hash, which has no fixed order, so the keys are
        // listed the same way each time. An id missing from the hash gives an empty string and is
        // shown as "(not set)".
        for (const UserActions::Row &row : UserActions::table) {
            const QString trigger = state.assigned.value(row.hotKey.id);
            triggers << tr("%1 %2").arg(HotKeyNote::does(row.action),
                                        trigger.isEmpty() ? tr("(not set)") : trigger);
        }
        lines << tr("Hot keys as set in the desktop's settings: %1.")
                     .arg(triggers.join(QStringLiteral(" · ")));
    } else if (state.hotKeys == QLatin1String("desktop-shortcuts")) {
        lines << tr("This desktop does not let apps register global keys; the shortcuts in "
                    "GNOME's keyboard settings run Solvane instead.");
        // Named, since the speed keys may be others than the usual ones.
        QStringList keys;
        for (const auto &[option, binding] : state.gnomeBindings) {
            // mid(2) drops the leading dashes, so "--faster" is looked up as "faster". An option
            // the table does not know is shown as it stands, dashes included.
            const UserActions::Row *row = UserActions::named(option.mid(2));
            keys << tr("%1 %2").arg(row ? HotKeyNote::does(row->action) : option, binding);
        }
        lines << tr("Shortcuts in GNOME's keyboard settings: %1.")
                     .arg(keys.join(QStringLiteral(" · ")));
    } else if (state.gnome) {
        lines << tr("This desktop does not let apps register global keys, so the hot keys "
                    "do not work here. Add them to GNOME's keyboard settings to use them.");
    } else {
        // Taken from the table, so the options named here follow it when a row is added or
        // renamed.
        QStringList options;
        for (const UserActions::Row &row : UserActions::table)
            options << QLatin1String("--") + QLatin1String(row.name);
        lines << tr("This desktop does not let apps register global keys, so the hot keys "
                    "do not work here. Set shortcuts in the desktop's settings that run "
                    "solvane %1.")
                     .arg(options.join(QStringLiteral(", ")));
    }
    return lines.join(u'\n');
}

bool DesktopNote::offersAskAgain(const State &state)
{
    return state.wayland && state.hotKeys == QLatin1String("portal") &&
           (state.approval == HotKeyApproval::Refused ||
            state.approval == HotKeyApproval::Unanswered);
}

bool DesktopNote::offersAdd(const State &state, int installed, int total)
{
    // Where the portal binds them, GNOME's shortcuts would only take the same
    // keys twice; once it refused them, they are the other way.
    const bool portalBinds = state.hotKeys == QLatin1String("portal") && !offersAskAgain(state);
    // With GNOME available and 2 of 5 shortcuts installed, a Refused portal gives true and an
    // Approved one false. Pending also counts as binding, so nothing is offered until the desktop
    // answers.
    return state.gnome && !portalBinds && installed < total;
}
