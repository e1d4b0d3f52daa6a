#pragma once

#include <array>
#include <cstddef>

// Every setting once: its key in the settings file, its type, its default and
// the range the user is offered. Prefs reads and writes through it, and the
// settings pane's sliders and the hot keys' speed steps take their ranges from
// it, so a setting is added or changed in one line: its key here and its row
// below. Prefs::get<Key>() reads it, Prefs::changed(Key) tells of a change, and
// the settings pane binds a widget to it by key.
namespace SettingsTable {

enum class Type { Number, Switch, Colour, Text };

// In the order of the table below.
enum class Key {
    Speed,
    FontSize,
    FullScreenFontSize,
    PanelWidth,
    PanelLines,
    Voice,
    HideFromCapture,
    PauseOnHover,
    Countdown,
    Mirror,
    Follow,
    TextHex,
    BackHex,
    LitHex,
    LineSpacing,
    AlignLeft,
    Display,
    DisplayScreen,
    Remote,
    RemotePort,
    RemoteToken,
    PrompterView,
    PrompterViewPort,
    PrompterViewToken,
    PresentationClicker,
    CurrentScript,
    KeepTakes,
    CountdownLength,
    PanelShown,
    MainWindowPlace,
    PreferencesPlace,
    ReadingPlace,
    PanelScreen,
    PanelOffsets,
    ClickThrough,
    Microphone,
    VoiceSensitivity,
    FontFamily,
    FontWeight,
    LetterSpacing,
    FlipVertical,
    ShowTimer,
    SharedSpeedAndSize,
    ReadingLineShown,
    ReadingLine,
    CueNotes,
};

struct Entry {
    Key key;
    const char *name; // the key in the settings file, also the property's name
    Type type;
    double number;    // default of a number; of a switch, 0 or 1
    const char *text; // default of a colour or a text
    // The range offered to the user, and the one a number read at start is
    // brought into; 0 to 0 for settings that are no numbers.
    double minimum;
    double maximum;
};

inline constexpr auto entries = std::to_array<Entry>({
    {Key::Speed, "speed", Type::Number, 6, nullptr, 1, 20},
    // The panel and the full-screen prompter each have their own letter size: a
    // size that fills a screen would break every word in the panel.
    {Key::FontSize, "fontSize", Type::Number, 20, nullptr, 12, 40},
    {Key::FullScreenFontSize, "fullScreenFontSize", Type::Number, 60, nullptr, 12, 200},
    {Key::PanelWidth, "panelWidth", Type::Number, 420, nullptr, 260, 900},
    {Key::PanelLines, "panelLines", Type::Number, 3, nullptr, 2, 8},
    {Key::Voice, "voice", Type::Switch, 0, nullptr, 0, 0},
    {Key::HideFromCapture, "hideFromCapture", Type::Switch, 1, nullptr, 0, 0},
    {Key::PauseOnHover, "pauseOnHover", Type::Switch, 1, nullptr, 0, 0},
    {Key::Countdown, "countdown", Type::Switch, 1, nullptr, 0, 0},
    {Key::Mirror, "mirror", Type::Switch, 0, nullptr, 0, 0},
    {Key::Follow, "follow", Type::Switch, 0, nullptr, 0, 0},
    {Key::TextHex, "textHex", Type::Colour, 0, "#FFFFFF", 0, 0},
    {Key::BackHex, "backHex", Type::Colour, 0, "#000000", 0, 0},
    {Key::LitHex, "litHex", Type::Colour, 0, "#FFC83D", 0, 0},
    {Key::LineSpacing, "lineSpacing", Type::Number, 1, nullptr, 1, 2},
    {Key::AlignLeft, "alignLeft", Type::Switch, 0, nullptr, 0, 0},
    // Where the prompter shows: "panel" or "fullscreen", and the full-screen
    // prompter's screen by name.
    {Key::Display, "display", Type::Text, 0, "panel", 0, 0},
    {Key::DisplayScreen, "displayScreen", Type::Text, 0, "", 0, 0},
    // The phone remote: off by default; a fixed port so a paired phone finds it
    // again; the pairing code phones must present.
    {Key::Remote, "remote", Type::Switch, 0, nullptr, 0, 0},
    {Key::RemotePort, "remotePort", Type::Number, 38417, nullptr, 1024, 65535},
    {Key::RemoteToken, "remoteToken", Type::Text, 0, "", 0, 0},
    // The prompter view for a streaming program's browser source: on this
    // computer only, with a port and a pairing code of its own, so the address
    // kept in a scene file opens no remote control.
    {Key::PrompterView, "prompterView", Type::Switch, 0, nullptr, 0, 0},
    {Key::PrompterViewPort, "prompterViewPort", Type::Number, 38418, nullptr, 1024, 65535},
    {Key::PrompterViewToken, "prompterViewToken", Type::Text, 0, "", 0, 0},
    // Page Down and Page Up taken while the prompter shows: off, as other
    // programs lose those keys meanwhile.
    {Key::PresentationClicker, "presentationClicker", Type::Switch, 0, nullptr, 0, 0},
    // The script that was current when the program last ran, by its id.
    {Key::CurrentScript, "currentScript", Type::Text, 0, "", 0, 0},
    // A report of each take read with follow mode: times only, never sound.
    {Key::KeepTakes, "keepTakes", Type::Switch, 1, nullptr, 0, 0},
    // Seconds counted before playing from the top. The switch promises "3, 2, 1",
    // so the range holds it there.
    {Key::CountdownLength, "countdownLength", Type::Number, 3, nullptr, 3, 3},
    // Kept from one start to the next: whether the prompter was shown, and where
    // the windows were ("x y width height"; empty: where the desktop puts them).
    {Key::PanelShown, "panelShown", Type::Switch, 0, nullptr, 0, 0},
    {Key::MainWindowPlace, "mainWindowPlace", Type::Text, 0, "", 0, 0},
    {Key::PreferencesPlace, "preferencesPlace", Type::Text, 0, "", 0, 0},
    // The reader's place in the current script ("position fraction", see PlaceKeeper).
    {Key::ReadingPlace, "readingPlace", Type::Text, 0, "", 0, 0},
    // The panel's screen by name (empty: the primary screen), and how far the user
    // dragged it from the top centre of each screen (see PanelOffsets).
    {Key::PanelScreen, "panelScreen", Type::Text, 0, "", 0, 0},
    {Key::PanelOffsets, "panelOffsets", Type::Text, 0, "", 0, 0},
    // Clicks pass through the panel to the window below; the hot keys and the
    // tray still control it.
    {Key::ClickThrough, "clickThrough", Type::Switch, 0, nullptr, 0, 0},
    // The sound server's source to listen to by name (empty: the system default,
    // followed when it changes), and how quiet a voice still moves the text.
    {Key::Microphone, "microphone", Type::Text, 0, "", 0, 0},
    {Key::VoiceSensitivity, "voiceSensitivity", Type::Number, 50, nullptr, 0, 100},
    // The prompter's typeface: a family from the installed ones (the system's
    // interface family where it is missing), "regular", "semibold" or "bold", and
    // the extra space after each letter in percent of its width.
    {Key::FontFamily, "fontFamily", Type::Text, 0, "Quicksand", 0, 0},
    {Key::FontWeight, "fontWeight", Type::Text, 0, "semibold", 0, 0},
    {Key::LetterSpacing, "letterSpacing", Type::Number, 0, nullptr, 0, 30},
    // Upside down, for rigs whose glass reflects the screen top to bottom.
    {Key::FlipVertical, "flipVertical", Type::Switch, 0, nullptr, 0, 0},
    // The time read, the time left and the lead on the script's target.
    {Key::ShowTimer, "showTimer", Type::Switch, 0, nullptr, 0, 0},
    // The speed and letter sizes ("speed panel fullScreen") in use before a script
    // that remembers its own was chosen, given back when one that does not follows.
    {Key::SharedSpeedAndSize, "sharedSpeedAndSize", Type::Text, 0, "", 0, 0},
    // Where the reader's eye rests: a line of the prompter, counted from the top
    // (the next word's line in follow mode), and whether a marker shows it. The
    // range is that of the panel's lines; a line past the ones shown is the last.
    {Key::ReadingLineShown, "readingLineShown", Type::Switch, 0, nullptr, 0, 0},
    {Key::ReadingLine, "readingLine", Type::Number, 1, nullptr, 1, 8},
    // Text in [square brackets] is a cue note: dimmed, in italics and never read.
    // Off for scripts whose brackets are to be read.
    {Key::CueNotes, "cueNotes", Type::Switch, 1, nullptr, 0, 0},
});

[[nodiscard]] constexpr std::size_t index(Key key)
{
    return static_cast<std::size_t>(key);
}

[[nodiscard]] constexpr const Entry &of(Key key)
{
    return entries[index(key)];
}

// The table's rows are in the order of Key, so `of` is a plain index.
static_assert([] {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (index(entries[i].key) != i)
            return false;
    return true;
}());

// A number's default lies in its range, which holds every value read at start.
static_assert([] {
    for (const Entry &e : entries)
        if (e.type == Type::Number && !(e.minimum <= e.number && e.number <= e.maximum))
            return false;
    return true;
}());

} // namespace SettingsTable
