/*
 * Swaps the speed and letter-size settings between the current script's own values and the shared
 * ones. A change of script or of its choice to remember leads to apply(), which writes the
 * settings, while a change of the settings leads to keep(), which writes the script. The applying_
 * flag stops the first path from setting off the second, and the stored shared text tells whether
 * shared values are waiting.
 */
#include "core/ownspeedandsize.h"

#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/prefs.h"
#include "core/scriptstore.h"

namespace {
using Key = SettingsTable::Key;
constexpr qsizetype valueCount = 3;
} // namespace

OwnSpeedAndSize::OwnSpeedAndSize(ScriptStore &store, Prefs &prefs, QObject *parent)
    : QObject(parent)
    , store_(store)
    , prefs_(prefs)
{
    connect(&store_, &ScriptStore::currentIdChanged, this, &OwnSpeedAndSize::apply);
    // A script removed or restored may change which one is current.
    connect(&store_, &ScriptStore::scriptsChanged, this, [this] {
        // Changes to the scripts that leave the answer as last told do not write the settings
        // again.
        if (remembers() != remembered_)
            apply();
    });
    prefs_.watch(this, {Key::Speed, Key::FontSize, Key::FullScreenFontSize}, [this] { keep(); });
    apply();
}

bool OwnSpeedAndSize::remembers() const
{
    const std::optional<Script> current = store_.current();
    return current && current->reading.remembersSpeedAndSize();
}

OwnSpeedAndSize::Values OwnSpeedAndSize::inUse() const
{
    return {prefs_.speed(), prefs_.fontSize(), prefs_.fullScreenFontSize()};
}

void OwnSpeedAndSize::use(const Values &values)
{
    // The three setters run one after another. Without this flag, keep() could store the new speed
    // together with the old sizes in the script.
    const QScopedValueRollback quiet(applying_, true);
    // Within the ranges the settings offer, whatever a hand-edited file says.
    const auto inRange = [](Key key, double value) {
        const SettingsTable::Entry &row = SettingsTable::of(key);
        return std::clamp(value, row.minimum, row.maximum);
    };
    prefs_.setSpeed(inRange(Key::Speed, values.speed));
    prefs_.setFontSize(inRange(Key::FontSize, values.fontSize));
    prefs_.setFullScreenFontSize(inRange(Key::FullScreenFontSize, values.fullScreenFontSize));
}

void OwnSpeedAndSize::apply()
{
    // With a shared speed of 2, script A at 3 and B at 4, choosing A puts 2 away, going on to B
    // leaves it waiting, and a script without its own brings 2 back.
    const std::optional<Script> current = store_.current();
    const std::optional<Values> shared = parse(prefs_.get<Key::SharedSpeedAndSize>());
    if (current && current->reading.remembersSpeedAndSize()) {
        // The shared values wait only once: from one remembering script to the next
        // they stay the ones in use before the first.
        if (!shared)
            prefs_.set<Key::SharedSpeedAndSize>(describe(inUse()));
        // Comes after the shared values are put away, since use() overwrites the settings inUse()
        // reads. All three values must be set here.
        const ScriptReading &own = current->reading;
        use({*own.speed, *own.fontSize, *own.fullScreenFontSize});
    } else if (shared) {
        use(*shared);
        // Emptied so that the next remembering script puts away the values in use then, not these.
        prefs_.set<Key::SharedSpeedAndSize>(QString());
    }
    if (remembers() != remembered_) {
        // Updated before the signal, so a slot that calls back in finds nothing left to tell.
        remembered_ = remembers();
        Q_EMIT remembersChanged();
    }
}

void OwnSpeedAndSize::keep()
{
    if (applying_ || !remembers())
        return;
    // There is a current script here, as remembers() is false without one.
    const Script current = *store_.current();
    ScriptReading reading = current.reading;
    const Values values = inUse();
    reading.speed = values.speed;
    reading.fontSize = values.fontSize;
    reading.fullScreenFontSize = values.fullScreenFontSize;
    store_.setReading(current.id, reading);
}

void OwnSpeedAndSize::setRemembers(bool on)
{
    const std::optional<Script> current = store_.current();
    if (!current || on == remembers())
        return;
    ScriptReading reading = current->reading;
    if (on) {
        const Values values = inUse();
        // What is in use now is also what the other scripts share.
        if (!parse(prefs_.get<Key::SharedSpeedAndSize>()))
            prefs_.set<Key::SharedSpeedAndSize>(describe(values));
        reading.speed = values.speed;
        reading.fontSize = values.fontSize;
        reading.fullScreenFontSize = values.fullScreenFontSize;
    } else {
        reading.speed.reset();
        reading.fontSize.reset();
        reading.fullScreenFontSize.reset();
    }
    // Stored before apply(), which reads the script from the store again.
    store_.setReading(current->id, reading);
    apply();
}

QString OwnSpeedAndSize::describe(const Values &v)
{
    // QString::number keeps six significant digits, so 1.2345678 comes back as 1.23457.
    return QStringLiteral("%1 %2 %3")
        .arg(QString::number(v.speed), QString::number(v.fontSize),
             QString::number(v.fullScreenFontSize));
}

std::optional<OwnSpeedAndSize::Values> OwnSpeedAndSize::parse(const QString &text)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != valueCount)
        return std::nullopt;
    double numbers[valueCount];
    for (qsizetype i = 0; i < valueCount; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(numbers[i]))
            return std::nullopt;
    }
    return Values{numbers[0], numbers[1], numbers[2]};
}
