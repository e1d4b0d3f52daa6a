/*
 * Copies the display settings out of Prefs into a plain value that no longer follows them, so a
 * changed setting needs a fresh fromPrefs(); a setting newly read here belongs in
 * PromptStyle::keys too.
 */
#include "core/promptstyle.h"

#include "core/prefs.h"

PromptStyle PromptStyle::fromPrefs(const Prefs &prefs, bool fullScreen)
{
    PromptStyle s;
    s.fontSize = letterSize(prefs, fullScreen);
    s.lineSpacing = prefs.lineSpacing();
    s.alignLeft = prefs.alignLeft();
    s.mirrored = prefs.mirror();
    s.flipped = prefs.get<SettingsTable::Key::FlipVertical>();
    s.typeface = typefaceOf(prefs);
    s.textHex = prefs.textHex();
    s.backHex = prefs.backHex();
    s.litHex = prefs.litHex();
    s.cueNotes = prefs.get<SettingsTable::Key::CueNotes>();
    return s;
}

double PromptStyle::lineHeight() const
{
    // Prefs::lineHeight() always takes the panel's size; this takes the size chosen for this
    // style: 20 at spacing 1 gives 20 × 1.3 = 26.
    return Prefs::lineHeightFor(fontSize, lineSpacing);
}

double PromptStyle::letterSize(const Prefs &prefs, bool fullScreen)
{
    return fullScreen ? prefs.fullScreenFontSize() : prefs.fontSize();
}

TextMeasurer::Typeface PromptStyle::typefaceOf(const Prefs &prefs)
{
    return {prefs.get<SettingsTable::Key::FontFamily>(),
            prefs.get<SettingsTable::Key::FontWeight>(),
            prefs.get<SettingsTable::Key::LetterSpacing>()};
}
