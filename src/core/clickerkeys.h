#pragma once

#include <Qt>
#include <QtGlobal>

#include <array>

// The application's global hot keys, in registration order. Every other place
// that needs an id, a combination or a label reads it from here, so a key is
// added or changed in one line.
namespace HotKeyTable {

enum class Action {
    TogglePanel,
    PlayPause,
    Faster,
    Slower,
    BackToStart,
    NextParagraph,
    PreviousParagraph
};

struct Entry {
    quint32 id;
    // The key by position, as XKB names it ("AC06" is where H sits on a US
    // layout), so the combination works whatever the user's layout.
    const char *position;
    // The key at that position on a US layout: what labels show.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Action action;
    // What the key does, for lists of shortcuts (the desktop portal's).
    const char *label;
    // Taken with the same modifiers where the system refuses the key (GNOME's
    // window manager holds Control+Alt and the arrows for its workspaces), or null;
    // the same keys its desktop shortcuts fall back to.
    const char *fallbackPosition = nullptr;
    Qt::Key fallbackKey = Qt::Key_unknown;
};

inline constexpr Qt::KeyboardModifiers controlAlt = Qt::ControlModifier | Qt::AltModifier;

inline constexpr std::array<Entry, 7> entries{{
    {1, "AC06", Qt::Key_H, controlAlt, Action::TogglePanel,
     QT_TRANSLATE_NOOP("HotKeys", "Show or hide the prompter")},
    {2, "AD10", Qt::Key_P, controlAlt, Action::PlayPause,
     QT_TRANSLATE_NOOP("HotKeys", "Play or pause")},
    {3, "UP", Qt::Key_Up, controlAlt, Action::Faster, QT_TRANSLATE_NOOP("HotKeys", "Faster"),
     "PGUP", Qt::Key_PageUp},
    {4, "DOWN", Qt::Key_Down, controlAlt, Action::Slower, QT_TRANSLATE_NOOP("HotKeys", "Slower"),
     "PGDN", Qt::Key_PageDown},
    {5, "AD04", Qt::Key_R, controlAlt, Action::BackToStart,
     QT_TRANSLATE_NOOP("HotKeys", "Back to the start")},
    {6, "RGHT", Qt::Key_Right, controlAlt, Action::NextParagraph,
     QT_TRANSLATE_NOOP("HotKeys", "Next paragraph"), "AB09", Qt::Key_Period},
    {7, "LEFT", Qt::Key_Left, controlAlt, Action::PreviousParagraph,
     QT_TRANSLATE_NOOP("HotKeys", "Previous paragraph"), "AB08", Qt::Key_Comma},
}};

// The keys a presentation clicker or a foot pedal sends, held only while the
// prompter is shown and the option is on. No modifiers: that is what these
// devices send. Ids apart from the table above.
struct ClickerKey {
    quint32 id;
    const char *position; // XKB name, as above
    Qt::Key key;
};
inline constexpr ClickerKey clickerPlayPause{101, "PGDN", Qt::Key_PageDown};
inline constexpr ClickerKey clickerBack{102, "PGUP", Qt::Key_PageUp};

// The entry of an action; every action has one.
[[nodiscard]] constexpr const Entry &of(Action action)
{
    for (const Entry &e : entries)
        if (e.action == action)
            return e;
    return entries[0];
}

// The entry registered under an id, or null.
[[nodiscard]] constexpr const Entry *find(quint32 id)
{
    for (const Entry &e : entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

} // namespace HotKeyTable
