#pragma once

#include <QObject>

#include <optional>

class Prefs;
class ScriptStore;

// Scripts that remember their own speed and letter sizes. While such a script is
// current, the speed and letter-size settings hold its values and every change
// to them is kept with the script; the values in use before it (the ones shared by
// every other script) wait in a setting of their own and come back when a script
// without its own is chosen, so a restart in the middle changes nothing.
class OwnSpeedAndSize : public QObject {
    Q_OBJECT
public:
    // Both must outlive the object.
    OwnSpeedAndSize(ScriptStore &store, Prefs &prefs, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(OwnSpeedAndSize)

    // Whether the current script remembers its own.
    [[nodiscard]] bool remembers() const;
    // The current script starts remembering the speed and sizes in use now, or
    // forgets its own and takes the shared ones again.
    void setRemembers(bool on);

    // The speed and the two letter sizes, as the waiting setting keeps them.
    struct Values {
        double speed = 0;
        double fontSize = 0;
        double fullScreenFontSize = 0;
        friend bool operator==(const Values &, const Values &) = default;
    };
    [[nodiscard]] static QString describe(const Values &values);
    [[nodiscard]] static std::optional<Values> parse(const QString &text);

Q_SIGNALS:
    void remembersChanged();

private:
    // The current script changed: its own values, or the shared ones back.
    void apply();
    // A speed or a size changed: kept with the current script when it remembers.
    void keep();
    [[nodiscard]] Values inUse() const;
    void use(const Values &values);

    ScriptStore &store_;
    Prefs &prefs_;
    bool applying_ = false;
    bool remembered_ = false; // what remembers() last told
};
