#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <Qt>

// The remote-control commands of the hot keys as GNOME custom keyboard shortcuts, for
// GNOME versions whose portal does not let applications register global keys.
// Written through GSettings into the same keys GNOME's keyboard settings use
// (the media-keys plugin's "custom-keybindings" list and one relocatable
// "custom-keybinding" per entry), so they show up there and can be changed.
//
// Adding is idempotent, appends after the user's own entries and never takes
// a combination another binding already uses; removing takes out exactly the
// entries that run this application's commands and leaves the user's list as
// it was before.
namespace GnomeShortcuts {

struct Shortcut {
    QString option;      // the command-line option the shortcut runs
    QString accelerator; // in GNOME's notation
    QString what;        // what it does, "play or pause"
    QString name;        // shown in GNOME's keyboard settings, "Solvane: play or pause"
    // Taken instead where another binding holds `accelerator` (GNOME gives
    // Control+Alt+Up and Down to the workspaces), or empty.
    QString fallback;
};
// The user actions offered as GNOME shortcuts, with their hot keys' combinations.
[[nodiscard]] const QList<Shortcut> &table();
// A hot key's combination in GNOME's notation ("<Control><Alt>p"); empty for a
// key that has no name here.
[[nodiscard]] QString accelerator(Qt::KeyboardModifiers modifiers, Qt::Key key);

struct Outcome {
    QStringList added;     // combinations written now, "Control+Alt+P"
    QStringList kept;      // combinations already there from an earlier add
    QStringList conflicts; // "Control+Alt+Up (used by “Switch to workspace above”)"
    // Fallbacks written for a held combination, also in `added`:
    // "Control+Alt+Page Up for faster (Control+Alt+Up is used by “Switch to workspace above”)"
    QStringList instead;
    QStringList removed;
    QString error; // set when GNOME's keyboard settings cannot be reached
    // What happened, in plain words for a person.
    [[nodiscard]] QString message() const;
};

// Whether GNOME's keyboard settings (their GSettings schema) are installed.
[[nodiscard]] bool available();
// How many of them are in the list now.
[[nodiscard]] int installedCount();
// The combinations of the entries in the list now, by option, for people:
// {"--faster", "Control+Alt+Page Up"}.
[[nodiscard]] QList<QPair<QString, QString>> installedBindings();
// `program` is how the shortcuts call this application ("solvane", or a path).
Outcome add(const QString &program);
Outcome remove();

// "<Primary><Alt>p" and "<Control><Alt>P" both give "alt+control+p": the same
// combination written the two ways GNOME accepts. Empty for an empty binding.
[[nodiscard]] QString normalisedAccelerator(const QString &accelerator);
// "<Control><Alt>Up" gives "Control+Alt+Up", for people.
[[nodiscard]] QString readableAccelerator(const QString &accelerator);

} // namespace GnomeShortcuts
