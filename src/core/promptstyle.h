#pragma once

#include <QString>

#include "core/settingstable.h"
#include "core/textmeasurer.h"

class Prefs;

// How the prompter shows its text, read from the settings in this one place for
// everything that shows it: the panel, the follow target's measure and the phone.
struct PromptStyle {
    double fontSize = 20;
    double lineSpacing = 1;
    bool alignLeft = false;
    bool mirrored = false;
    bool flipped = false; // upside down
    TextMeasurer::Typeface typeface;
    QString textHex;
    QString backHex;
    QString litHex;
    // Cue notes are shown dimmed in italics.
    bool cueNotes = true;

    // The style of the prompter as it shows now: with the full-screen letter size
    // while it covers a screen, else with the panel's.
    [[nodiscard]] static PromptStyle fromPrefs(const Prefs &prefs, bool fullScreen);
    [[nodiscard]] static double letterSize(const Prefs &prefs, bool fullScreen);
    [[nodiscard]] static TextMeasurer::Typeface typefaceOf(const Prefs &prefs);
    // The settings the style is read from.
    static constexpr SettingsTable::Key keys[] = {
        SettingsTable::Key::FontSize,      SettingsTable::Key::FullScreenFontSize,
        SettingsTable::Key::LineSpacing,   SettingsTable::Key::AlignLeft,
        SettingsTable::Key::Mirror,        SettingsTable::Key::TextHex,
        SettingsTable::Key::BackHex,       SettingsTable::Key::LitHex,
        SettingsTable::Key::FontFamily,    SettingsTable::Key::FontWeight,
        SettingsTable::Key::LetterSpacing, SettingsTable::Key::FlipVertical,
        SettingsTable::Key::CueNotes,
    };
    // What the lines depend on, for a box `width` points wide.
    [[nodiscard]] TextMeasurer::Style layoutAt(double width) const
    {
        return {fontSize, lineSpacing, alignLeft, width, typeface, cueNotes};
    }
    [[nodiscard]] double lineHeight() const;

    friend bool operator==(const PromptStyle &, const PromptStyle &) = default;
};
