/*
 * Ties widgets to settings in both directions: a signal or setter writes the user's change, and a
 * watch with the widget as its context brings the setting back into it.
 */
#include "ui/mainwindow/prefbinding.h"

#include <QCheckBox>

#include "ui/mainwindow/colourwell.h"
#include "ui/mainwindow/prefslider.h"

namespace PrefBinding {

void bind(Prefs &prefs, Prefs::Key key, QCheckBox *box)
{
    box->setChecked(prefs.isOn(key));
    QObject::connect(box, &QCheckBox::toggled, &prefs, [&prefs, key](bool on) {
        // Ends the round trip: when the watch sets the box to match the setting, toggled fires
        // with the value already stored and nothing is written.
        if (prefs.isOn(key) != on)
            prefs.setOn(key, on);
    });
    prefs.watch(box, {key}, [box, &prefs, key] { box->setChecked(prefs.isOn(key)); });
}

void bind(Prefs &prefs, Prefs::Key key, ColourWell *well)
{
    well->setColour(ColourWell::colourOf(prefs.text(key)));
    QObject::connect(well, &ColourWell::picked, &prefs, [&prefs, key](const QColor &colour) {
        prefs.setText(key, ColourWell::hexOf(colour));
    });
    prefs.watch(well, {key},
                [well, &prefs, key] { well->setColour(ColourWell::colourOf(prefs.text(key))); });
}

PrefSlider *slider(Prefs &prefs, Prefs::Key key, const QString &label, double step, QWidget *parent)
{
    // The table's row gives the range; the caller gives only the step.
    const SettingsTable::Entry &row = SettingsTable::of(key);
    auto *slider = new PrefSlider(
        label, {row.minimum, row.maximum, step}, [&prefs, key] { return prefs.number(key); },
        [&prefs, key](double value) { prefs.setNumber(key, value); }, parent);
    prefs.watch(slider, {key}, [slider] { slider->refresh(); });
    return slider;
}

} // namespace PrefBinding
