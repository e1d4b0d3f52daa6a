#pragma once

#include <QString>
#include <Qt>
#include <QtGlobal>

#include <array>

#include "core/hotkeyids.h"

// What a user can ask of the prompter from outside the main window.
enum class UserAction {
    PlayPause,
    TogglePanel,
    BackToStart,
    NextParagraph,
    PreviousParagraph,
    Faster,
    Slower,
    // Taken with a value, or without a hot key: the command line and scripts offer them.
    ChooseScript,
    SetSpeed,
    SetMode,
    Show,
    Hide,
    FullScreen,
    ShowAsPanel,
    NextMarker,
    PreviousMarker,
    GoToMarker,
    ClickThrough
};

// Every user action once, with everything that offers it: its hot key, its
// command-line option (also the running instance's command), the phone remote's
// message, GNOME's custom shortcut and the tray menu all read this table, and
// AppModel::run() carries each action out. An action is added with one row here
// and one case there.
namespace UserActions {

struct HotKey {
    // The id the hot-key registrar knows the key by.
    quint32 id;
    // The key by position, as XKB names it ("AC06" is where H sits on a US
    // layout), so the combination works whatever the user's layout.
    const char *position;
    // The key at that position on a US layout: what labels show.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Taken with the same modifiers where the system refuses the key (GNOME's
    // window manager holds Control+Alt and the arrows for its workspaces), or
    // null; GNOME's custom shortcuts fall back to the same key.
    const char *fallbackPosition = nullptr;
    Qt::Key fallbackKey = Qt::Key_unknown;
};

struct Row {
    UserAction action;
    // The option without its dashes ("play-pause" for --play-pause), which is
    // also the command's name to the running instance and the phone's message.
    const char *name;
    // What it does as a list of shortcuts names it ("Play or pause"), and in
    // the middle of a sentence ("play or pause"); both translated in the
    // context "UserActions".
    const char *label;
    const char *phrase;
    // The line of --help (which is English).
    const char *help;
    HotKey hotKey;
    // Which other places offer it.
    bool phone;
    bool gnomeShortcut;
    bool tray;
    // How the help names the value the action takes ("N"), or null for none.
    const char *valueName = nullptr;
    // The value may be left out (--fullscreen on the screen already chosen).
    bool valueOptional = false;
};

inline constexpr Qt::KeyboardModifiers controlAlt = Qt::ControlModifier | Qt::AltModifier;

inline constexpr std::array<Row, 9> table{{
    {UserAction::PlayPause,
     "play-pause",
     QT_TRANSLATE_NOOP("UserActions", "Play or pause"),
     QT_TRANSLATE_NOOP("UserActions", "play or pause"),
     "play or pause (the 3, 2, 1 countdown when starting from the top)",
     {HotKeyIds::playPause, "AD10", Qt::Key_P, controlAlt},
     true,
     true,
     true},
    {UserAction::TogglePanel,
     "toggle-panel",
     QT_TRANSLATE_NOOP("UserActions", "Show or hide the prompter"),
     QT_TRANSLATE_NOOP("UserActions", "show or hide the prompter"),
     "show or hide the prompter",
     {HotKeyIds::togglePanel, "AC06", Qt::Key_H, controlAlt},
     true,
     true,
     true},
    {UserAction::BackToStart,
     "back-to-start",
     QT_TRANSLATE_NOOP("UserActions", "Back to the start"),
     QT_TRANSLATE_NOOP("UserActions", "back to the start"),
     "put the text back to its beginning",
     {HotKeyIds::backToStart, "AD04", Qt::Key_R, controlAlt},
     true,
     true,
     true},
    {UserAction::NextParagraph,
     "next-paragraph",
     QT_TRANSLATE_NOOP("UserActions", "Next paragraph"),
     QT_TRANSLATE_NOOP("UserActions", "next paragraph"),
     "move the start of the next paragraph to the top of the prompter",
     {HotKeyIds::nextParagraph, "RGHT", Qt::Key_Right, controlAlt, "AB09", Qt::Key_Period},
     true,
     true,
     false},
    {UserAction::PreviousParagraph,
     "previous-paragraph",
     QT_TRANSLATE_NOOP("UserActions", "Previous paragraph"),
     QT_TRANSLATE_NOOP("UserActions", "previous paragraph"),
     "back to the start of this paragraph, or of the one before when already there",
     {HotKeyIds::previousParagraph, "LEFT", Qt::Key_Left, controlAlt, "AB08", Qt::Key_Comma},
     true,
     true,
     false},
    {UserAction::Faster,
     "faster",
     QT_TRANSLATE_NOOP("UserActions", "Faster"),
     QT_TRANSLATE_NOOP("UserActions", "faster"),
     "one step faster (speeds 1 to 20)",
     {HotKeyIds::faster, "UP", Qt::Key_Up, controlAlt, "PGUP", Qt::Key_PageUp},
     true,
     true,
     false},
    {UserAction::Slower,
     "slower",
     QT_TRANSLATE_NOOP("UserActions", "Slower"),
     QT_TRANSLATE_NOOP("UserActions", "slower"),
     "one step slower",
     {HotKeyIds::slower, "DOWN", Qt::Key_Down, controlAlt, "PGDN", Qt::Key_PageDown},
     true,
     true,
     false},
    {UserAction::NextMarker,
     "next-marker",
     QT_TRANSLATE_NOOP("UserActions", "Next marker"),
     QT_TRANSLATE_NOOP("UserActions", "next marker"),
     "move the next marked paragraph (a line starting with ##) to the top of the prompter",
     {HotKeyIds::nextMarker, "AD12", Qt::Key_BracketRight, controlAlt},
     true,
     true,
     false},
    {UserAction::PreviousMarker,
     "previous-marker",
     QT_TRANSLATE_NOOP("UserActions", "Previous marker"),
     QT_TRANSLATE_NOOP("UserActions", "previous marker"),
     "back to the marker above, or to the one before when already there",
     {HotKeyIds::previousMarker, "AD11", Qt::Key_BracketLeft, controlAlt},
     true,
     true,
     false},
}};

// The actions no hot key or tray item offers, most of them with a value: the
// command line (and whatever calls it) sets the prompter up with them, and the
// phone offers the mode.
inline constexpr std::array<Row, 9> withoutHotKey{{
    {UserAction::ChooseScript,
     "script",
     QT_TRANSLATE_NOOP("UserActions", "Choose the script"),
     QT_TRANSLATE_NOOP("UserActions", "choose the script"),
     "make the script of that title (or id, as --list-scripts prints it) the current one",
     {},
     false,
     false,
     false,
     "TITLE-OR-ID"},
    {UserAction::SetSpeed,
     "speed",
     QT_TRANSLATE_NOOP("UserActions", "Set the speed"),
     QT_TRANSLATE_NOOP("UserActions", "set the speed"),
     "set the speed (1 to 20)",
     {},
     false,
     false,
     false,
     "N"},
    {UserAction::SetMode,
     "mode",
     QT_TRANSLATE_NOOP("UserActions", "Set the mode"),
     QT_TRANSLATE_NOOP("UserActions", "set the mode"),
     "move at a steady speed (steady), only while you speak (voice) or word by word as "
     "you read (follow)",
     {},
     true,
     false,
     false,
     "steady|voice|follow"},
    {UserAction::Show,
     "show",
     QT_TRANSLATE_NOOP("UserActions", "Show the prompter"),
     QT_TRANSLATE_NOOP("UserActions", "show the prompter"),
     "show the prompter",
     {},
     false,
     false,
     false},
    {UserAction::Hide,
     "hide",
     QT_TRANSLATE_NOOP("UserActions", "Hide the prompter"),
     QT_TRANSLATE_NOOP("UserActions", "hide the prompter"),
     "hide the prompter (pausing it)",
     {},
     false,
     false,
     false},
    {UserAction::FullScreen,
     "fullscreen",
     QT_TRANSLATE_NOOP("UserActions", "Prompt in full screen"),
     QT_TRANSLATE_NOOP("UserActions", "prompt in full screen"),
     "show the prompter over a whole screen: SCREEN by name or number (1 is the first), else "
     "the one chosen before",
     {},
     false,
     false,
     false,
     "[SCREEN]",
     true},
    {UserAction::ShowAsPanel,
     "panel",
     QT_TRANSLATE_NOOP("UserActions", "Prompt in the panel"),
     QT_TRANSLATE_NOOP("UserActions", "prompt in the panel"),
     "show the prompter in the small panel at the top of the screen",
     {},
     false,
     false,
     false},
    // The phone goes to a marker by its place in its list instead: names may repeat.
    {UserAction::GoToMarker,
     "marker",
     QT_TRANSLATE_NOOP("UserActions", "Go to a marker"),
     QT_TRANSLATE_NOOP("UserActions", "go to a marker"),
     "move the marked paragraph of that name (its line after ##; ignoring case) to the top "
     "of the prompter",
     {},
     false,
     false,
     false,
     "NAME"},
    {UserAction::ClickThrough,
     "click-through",
     QT_TRANSLATE_NOOP("UserActions", "Let clicks through the panel"),
     QT_TRANSLATE_NOOP("UserActions", "let clicks through the panel"),
     "let clicks pass through the panel to the window below (on), or take them again (off)",
     {},
     false,
     false,
     false,
     "on|off"},
}};

// Each hot key of the table has an id from HotKeyIds, and no two share one.
[[nodiscard]] constexpr bool hotKeyIdsAreOwn()
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (HotKeyIds::count(table[i].hotKey.id) != 1)
            return false;
        for (std::size_t j = i + 1; j < table.size(); ++j)
            if (table[j].hotKey.id == table[i].hotKey.id)
                return false;
    }
    return true;
}
static_assert(hotKeyIdsAreOwn(), "a hot key of the table lacks an id of its own in HotKeyIds");

// The row of an action; every action has one.
[[nodiscard]] constexpr const Row &of(UserAction action)
{
    for (const Row &row : table)
        if (row.action == action)
            return row;
    for (const Row &row : withoutHotKey)
        if (row.action == action)
            return row;
    return table[0];
}

// The row whose hot key has that id, or null.
[[nodiscard]] constexpr const Row *withHotKey(quint32 id)
{
    for (const Row &row : table)
        if (row.hotKey.id == id)
            return &row;
    return nullptr;
}

// The row of that name ("play-pause"), or null.
[[nodiscard]] inline const Row *named(const QString &name)
{
    for (const Row &row : table)
        if (name == QLatin1StringView(row.name))
            return &row;
    for (const Row &row : withoutHotKey)
        if (name == QLatin1StringView(row.name))
            return &row;
    return nullptr;
}

// The modes --mode names, in the order the help gives them.
inline constexpr const char *steadyMode = "steady";
inline constexpr const char *voiceMode = "voice";
inline constexpr const char *followMode = "follow";
// What --click-through takes.
inline constexpr const char *on = "on";
inline constexpr const char *off = "off";

// Why a value does not suit the action, before any instance sees it ("--speed
// takes a number from 1 to 20."), or an empty string. Titles and screens are
// checked where the scripts and screens are known.
[[nodiscard]] QString valueProblem(const Row &row, const QString &value);

} // namespace UserActions
