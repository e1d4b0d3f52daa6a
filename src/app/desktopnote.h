#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/hotkeybackend.h"

// The settings' note on how the hot keys work on this desktop: where the
// desktop chooses the keys (its portal), where GNOME's own shortcuts stand in
// for them, or what to set up where nothing can. Nothing here asks the system;
// the caller says what it found.
class DesktopNote {
    Q_DECLARE_TR_FUNCTIONS(DesktopNote)

public:
    struct State {
        bool wayland = false;
        QString panelNote;  // what the session means for the panel, or empty
        QString hotKeys;    // the way the hot keys work: "portal", "desktop-shortcuts", …
        bool gnome = false; // GNOME's keyboard settings can be written
        // Where the desktop's approval of the portal's shortcuts stands, and
        // whether the desktop is GNOME, whose portal asks in a dialog.
        HotKeyApproval approval = HotKeyApproval::NotAsked;
        bool gnomeDesktop = false;
        // The keys the desktop assigned, by hot-key id (the portal's).
        QHash<quint32, QString> assigned;
        // GNOME's shortcuts of this application now: {"--faster", "Control+Alt+Page Up"}.
        QList<QPair<QString, QString>> gnomeBindings;
    };

    [[nodiscard]] static QString text(const State &state);
    // Whether to offer asking the desktop for the shortcuts again.
    [[nodiscard]] static bool offersAskAgain(const State &state);
    // Whether to offer adding GNOME's shortcuts, given how many of them are
    // installed out of how many there are.
    [[nodiscard]] static bool offersAdd(const State &state, int installed, int total);
};
