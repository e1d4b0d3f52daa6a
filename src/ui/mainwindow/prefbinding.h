#pragma once

#include "core/prefs.h"

class ColourWell;
class PrefSlider;
class QCheckBox;
class QString;
class QWidget;

// Widgets bound to one setting by its key: each shows the setting, changes it
// when the user does, and follows it when it changes elsewhere (a hot key, the
// phone, another window).
namespace PrefBinding {

// A switch, ticked while the setting is on.
void bind(Prefs &prefs, Prefs::Key key, QCheckBox *box);
// A colour well showing the setting's colour and storing the colour picked.
void bind(Prefs &prefs, Prefs::Key key, ColourWell *well);
// A slider over the setting's range in the settings table, moving in `step`s.
[[nodiscard]] PrefSlider *slider(Prefs &prefs, Prefs::Key key, const QString &label, double step,
                                 QWidget *parent);

} // namespace PrefBinding
