#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "core/audioinput.h"
#include "core/displaystate.h"
#include "core/hotkeyregistrar.h"
#include "core/ownspeedandsize.h"
#include "core/panelhost.h"
#include "core/placekeeper.h"
#include "core/prefs.h"
#include "core/promptstyle.h"
#include "core/readingtimer.h"
#include "core/scriptstore.h"
#include "core/scrollengine.h"
#include "core/settingsstore.h"
#include "core/speechrecognizer.h"
#include "core/takekeeper.h"
#include "core/textmeasurer.h"
#include "core/useractions.h"
#include "core/voicegate.h"
#include "core/voicewait.h"
#include "core/wordtracker.h"

// The one object that owns everything else and carries the user's commands, so
// each command behaves the same from a hot key, the tray menu, the panel, the
// main window or the command line.
class AppModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged)

public:
    // The platform pieces the model reaches through narrow interfaces. Pointers
    // must outlive the model; null ones are simply absent (no hot keys, no speech).
    struct Services {
        SettingsStore *settings = nullptr; // required
        std::optional<QString> scriptsFolder;
        SpeechService *speech = nullptr;
        AudioInputFactory audio;
        HotKeyRegistrar *hotKeys = nullptr;
        TextMeasurer *measurer = nullptr;
        // Or the model makes the measurer and owns it: the prompter's layout, which reads
        // the model's own store, settings and display.
        std::function<std::unique_ptr<TextMeasurer>(const TextMeasurer::Sources &)> makeMeasurer;
        ScrollEngine::Clock clock;
        QStringList arguments;         // the process's command line, program path included
        TakeRecorder::Clock takeClock; // the steady clock when empty
    };

    explicit AppModel(const Services &services, QObject *parent = nullptr);
    ~AppModel() override;
    Q_DISABLE_COPY_MOVE(AppModel)

    [[nodiscard]] ScriptStore &store() { return *store_; }
    [[nodiscard]] Prefs &prefs() { return *prefs_; }
    [[nodiscard]] ScrollEngine &engine() { return *engine_; }
    [[nodiscard]] VoiceGate &voice() { return *voice_; }
    // Whether voice mode holds the text for a reader not heard yet or for a while.
    [[nodiscard]] const VoiceWait &voiceWait() const { return *voiceWait_; }
    [[nodiscard]] WordTracker &tracker() { return *tracker_; }
    [[nodiscard]] PanelHost &panel() { return *panel_; }
    [[nodiscard]] TakeKeeper &takes() { return *takes_; }
    [[nodiscard]] PlaceKeeper &place() { return *place_; }
    // Whether the text shows and on which display, as the prompter window publishes it.
    [[nodiscard]] DisplayState &display() { return *display_; }
    [[nodiscard]] const DisplayState &display() const { return *display_; }
    [[nodiscard]] ReadingTimer &timer() { return *timer_; }
    [[nodiscard]] OwnSpeedAndSize &ownSpeedAndSize() { return *ownSpeedAndSize_; }
    // The prompter window; until one is set, a host that only tracks visibility.
    void setPanel(PanelHost *panel);
    void setTextMeasurer(TextMeasurer *measurer);
    // The measurer laid the text out again: the reader's place stays on the top line.
    void textLaidOut() { place_->relaidOut(); }

    // The style of the prompter as it shows now (see PromptStyle::fromPrefs).
    [[nodiscard]] PromptStyle promptStyle() const;
    // The letter size and line height of the prompter as it shows now: the
    // full-screen ones while it covers a screen, else the panel's.
    [[nodiscard]] double letterSize() const;
    [[nodiscard]] double lineHeight() const;

    [[nodiscard]] bool hovering() const { return hovering_; }
    void setHovering(bool hovering);

    void start();
    // Whether the hot key of an id works through its fallback combination,
    // because the system refused the table's own.
    [[nodiscard]] bool fellBack(quint32 id) const { return fellBack_.contains(id); }
    // Carries out what a hot key, a command, the phone or the tray asked for,
    // with the value the action takes (a title, a speed, a mode, a screen's
    // name); why it could not, for the person who asked, or an empty string.
    QString run(UserAction action, const QString &value = {});
    void playPause();
    void togglePanel();
    void backToStart();
    // The start of the next paragraph (or of this one, then the one before) to
    // where the text starts; playing goes on, and following goes on from there.
    void nextParagraph();
    void previousParagraph();
    // The same for the marked paragraphs (see Markers): before the first marker
    // there is only the top.
    void nextMarker();
    void previousMarker();
    // Marker `index` of the current script to where the text starts, as a jump does.
    void goToMarker(qsizetype index);
    // The paragraph holding `position` of the current script (the next one from a
    // blank line) to where the text starts, showing the prompter; playing or
    // paused stays as it was, and following listens from its first word.
    void promptFrom(qsizetype position);
    // Puts word `word` of the current script at the top of the prompter, and
    // following goes on from it.
    void moveToWord(qsizetype word);
    // Pauses and goes back to the start: what another current script calls for.
    void rewind();
    // The hot keys' speed steps: one tenth of a line per second, within 1 to 20.
    void faster();
    void slower();

    void setVoice(bool on);
    void setFollow(bool on);
    void syncTracker();
    void demoIfAsked();

    // May steady motion advance now?
    [[nodiscard]] bool gateOpen() const;
    // The pointer resting on the panel holds steady motion now. Never in full
    // screen: there the pointer has nowhere else to rest on that screen.
    [[nodiscard]] bool hoverHolds() const;
    // The offset the words said call for, or nothing when speech does not steer.
    [[nodiscard]] std::optional<double> followTarget() const;
    // How far below the top of the box the reading line lies, in points.
    [[nodiscard]] double readingLineDepth() const;
    // Parses the value after "-demoSpoken": an optional sign and ASCII digits within
    // the signed 64-bit range.
    [[nodiscard]] static std::optional<qint64> parseDemoCount(const QString &text);

    static constexpr double minSpeed = SettingsTable::of(SettingsTable::Key::Speed).minimum;
    static constexpr double maxSpeed = SettingsTable::of(SettingsTable::Key::Speed).maximum;
    // Playing from the very top counts 3, 2, 1 first (when the setting is on).
    static constexpr qint64 countdownLength =
        qint64(SettingsTable::of(SettingsTable::Key::CountdownLength).number);
    // Narrower boxes (or none yet) are not measured: the text has no useful lines there.
    static constexpr double minMeasuredWidth = 10;

Q_SIGNALS:
    void hoveringChanged();
    // Something without a property changed (the panel was shown or hidden).
    void changed();

private:
    void registerHotKeys();
    // Makes the last run's current script current again and remembers each change.
    void reopenLastScript();
    // The reader said the last word while it played: the text has finished.
    void finishOnLastWord();
    void jumpToParagraph(bool forward);
    void jumpAmong(const QList<qsizetype> &starts, bool forward);
    // Puts the paragraph starting at `position` of `text` where the text starts
    // (the top for nothing), now or once the text is laid out, and following goes
    // on from its first word.
    void placeParagraph(const QString &text, std::optional<qsizetype> position);
    // Following goes on from the first word at or after `position`.
    void followFrom(const QString &text, qsizetype position);
    // Whether the prompter has laid its text out in a box wide enough to measure.
    [[nodiscard]] bool canMeasure() const;

    std::unique_ptr<ScriptStore> store_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<ScrollEngine> engine_;
    std::unique_ptr<PlaceKeeper> place_;
    std::unique_ptr<VoiceGate> voice_;
    std::unique_ptr<VoiceWait> voiceWait_;
    std::unique_ptr<WordTracker> tracker_;
    std::unique_ptr<TakeKeeper> takes_;
    std::unique_ptr<DisplayState> display_;
    std::unique_ptr<TextMeasurer> ownMeasurer_;
    std::unique_ptr<ReadingTimer> timer_;
    std::unique_ptr<OwnSpeedAndSize> ownSpeedAndSize_;
    std::unique_ptr<PanelHost> ownPanel_;
    PanelHost *panel_;
    bool hovering_ = false;
    HotKeyRegistrar *hotKeys_;
    TextMeasurer *measurer_;
    QStringList arguments_;
    QSet<quint32> fellBack_;
};
