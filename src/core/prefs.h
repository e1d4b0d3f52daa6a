#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/settingsstore.h"
#include "core/settingstable.h"

// Every setting of the application, one per row of the settings table. Each is
// read once at start and written back under its own name every time it is set.
class Prefs : public QObject {
    Q_OBJECT

public:
    using Key = SettingsTable::Key;

    static constexpr const char *defaultTextHex = SettingsTable::of(Key::TextHex).text;
    static constexpr const char *defaultBackHex = SettingsTable::of(Key::BackHex).text;
    static constexpr const char *defaultLitHex = SettingsTable::of(Key::LitHex).text;
    // Where the prompter shows: `display` is one of these, `displayScreen` a screen's name.
    static constexpr const char *displayPanel = SettingsTable::of(Key::Display).text;
    static constexpr const char *displayFullScreen = "fullscreen";
    // The phone remote's port when none is set: fixed, so a paired phone finds it again.
    static constexpr double defaultRemotePort = SettingsTable::of(Key::RemotePort).number;

    // The store must outlive the object.
    explicit Prefs(SettingsStore &store, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(Prefs)

    // The C++ type of a setting, from its row in the table.
    template <Key K>
    using TypeOf = std::conditional_t<
        SettingsTable::of(K).type == SettingsTable::Type::Number, double,
        std::conditional_t<SettingsTable::of(K).type == SettingsTable::Type::Switch, bool,
                           QString>>;

    // Any setting by its key, typed by the table: `get<Key::Mirror>()` is a bool.
    template <Key K> [[nodiscard]] TypeOf<K> get() const { return std::get<TypeOf<K>>(at(K)); }
    template <Key K> void set(const TypeOf<K> &value) { set(K, Value(value)); }
    // The same when the key is known only at run time (bindings, tests walking the
    // table); the key's type must be the one asked for.
    [[nodiscard]] double number(Key key) const { return std::get<double>(at(key)); }
    [[nodiscard]] bool isOn(Key key) const { return std::get<bool>(at(key)); }
    [[nodiscard]] QString text(Key key) const { return std::get<QString>(at(key)); }
    void setNumber(Key key, double value) { set(key, Value(value)); }
    void setOn(Key key, bool on) { set(key, Value(on)); }
    void setText(Key key, const QString &value) { set(key, Value(value)); }

    // Runs `react` in `context`'s thread whenever one of `keys` changes; the
    // connection ends with `context`.
    template <typename Functor>
    QMetaObject::Connection watch(const QObject *context, std::initializer_list<Key> keys,
                                  Functor react)
    {
        return connect(this, &Prefs::changed, context,
                       [keys = QList<Key>(keys), react = std::move(react)](Key key) {
                           if (keys.contains(key))
                               react();
                       });
    }

    [[nodiscard]] double speed() const { return number(Key::Speed); }
    // The letter size in the panel, and the one of the full-screen prompter.
    [[nodiscard]] double fontSize() const { return number(Key::FontSize); }
    [[nodiscard]] double fullScreenFontSize() const { return number(Key::FullScreenFontSize); }
    [[nodiscard]] double panelWidth() const { return number(Key::PanelWidth); }
    [[nodiscard]] double panelLines() const { return number(Key::PanelLines); }
    [[nodiscard]] bool voice() const { return isOn(Key::Voice); }
    [[nodiscard]] bool hideFromCapture() const { return isOn(Key::HideFromCapture); }
    [[nodiscard]] bool pauseOnHover() const { return isOn(Key::PauseOnHover); }
    [[nodiscard]] bool countdown() const { return isOn(Key::Countdown); }
    [[nodiscard]] bool mirror() const { return isOn(Key::Mirror); }
    [[nodiscard]] bool follow() const { return isOn(Key::Follow); }
    [[nodiscard]] QString textHex() const { return text(Key::TextHex); }
    [[nodiscard]] QString backHex() const { return text(Key::BackHex); }
    [[nodiscard]] QString litHex() const { return text(Key::LitHex); }
    [[nodiscard]] double lineSpacing() const { return number(Key::LineSpacing); }
    [[nodiscard]] bool alignLeft() const { return isOn(Key::AlignLeft); }
    [[nodiscard]] QString display() const { return text(Key::Display); }
    [[nodiscard]] QString displayScreen() const { return text(Key::DisplayScreen); }
    // Whether `display` asks for the full-screen prompter (anything else means the panel).
    [[nodiscard]] bool fullScreen() const { return display() == QLatin1String(displayFullScreen); }
    // The phone remote: on or off, its port, and the pairing code phones must present.
    [[nodiscard]] bool remote() const { return isOn(Key::Remote); }
    [[nodiscard]] double remotePort() const { return number(Key::RemotePort); }
    [[nodiscard]] QString remoteToken() const { return text(Key::RemoteToken); }
    // Page Down and Page Up drive the prompter while it is shown.
    [[nodiscard]] bool presentationClicker() const { return isOn(Key::PresentationClicker); }
    // The id of the script that was current last, so a restart opens it again.
    [[nodiscard]] QString currentScript() const { return text(Key::CurrentScript); }

    // Height of one line of the panel in points: fontSize × (1.2 + the extra spacing).
    [[nodiscard]] double lineHeight() const { return lineHeightFor(fontSize(), lineSpacing()); }
    [[nodiscard]] static double lineHeightFor(double fontSize, double lineSpacing);
    // The extra space between lines, in letter sizes: 0.1 at single spacing up to 1.4 at double.
    [[nodiscard]] static double extraSpacingFactor(double lineSpacing);

    void setSpeed(double v) { set(Key::Speed, v); }
    void setFontSize(double v) { set(Key::FontSize, v); }
    void setFullScreenFontSize(double v) { set(Key::FullScreenFontSize, v); }
    void setPanelWidth(double v) { set(Key::PanelWidth, v); }
    void setPanelLines(double v) { set(Key::PanelLines, v); }
    void setVoice(bool v) { set(Key::Voice, v); }
    void setHideFromCapture(bool v) { set(Key::HideFromCapture, v); }
    void setPauseOnHover(bool v) { set(Key::PauseOnHover, v); }
    void setCountdown(bool v) { set(Key::Countdown, v); }
    void setMirror(bool v) { set(Key::Mirror, v); }
    void setFollow(bool v) { set(Key::Follow, v); }
    void setTextHex(const QString &v) { set(Key::TextHex, v); }
    void setBackHex(const QString &v) { set(Key::BackHex, v); }
    void setLitHex(const QString &v) { set(Key::LitHex, v); }
    void setLineSpacing(double v) { set(Key::LineSpacing, v); }
    void setAlignLeft(bool v) { set(Key::AlignLeft, v); }
    void setDisplay(const QString &v) { set(Key::Display, v); }
    void setDisplayScreen(const QString &v) { set(Key::DisplayScreen, v); }
    void setRemote(bool v) { set(Key::Remote, v); }
    void setRemotePort(double v) { set(Key::RemotePort, v); }
    void setRemoteToken(const QString &v) { set(Key::RemoteToken, v); }
    void setPresentationClicker(bool v) { set(Key::PresentationClicker, v); }
    void setCurrentScript(const QString &v) { set(Key::CurrentScript, v); }

    void resetColours();

Q_SIGNALS:
    // Any setting took a new value (setting the value it has publishes nothing).
    void changed(Prefs::Key key);

private:
    // One slot per row of the settings table: a number, a switch, a colour or a text.
    using Value = std::variant<double, bool, QString>;

    [[nodiscard]] const Value &at(Key key) const { return values_[SettingsTable::index(key)]; }
    // Writes the key, also when the value did not change, then publishes a change;
    // a listener that sets the key again is the last to write it.
    void set(Key key, Value value);
    void moveLargeLetterSizeToFullScreen();
    void limitNumbersToTheirRanges();

    SettingsStore &d_;
    std::array<Value, SettingsTable::entries.size()> values_;
};
