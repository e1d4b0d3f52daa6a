#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include "core/settingstable.h"
#include "ui/mainwindow/mainwindowservices.h"

class AppModel;
class ColourWell;
class FontSection;
class PrefSlider;
class Prefs;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The application's settings, bound to the preferences (and, for the two voice
// switches, to the model), kept in step with changes made elsewhere. What changes
// from one reading to the next (speed, letter size, where the prompter shows)
// is in the main window instead (ReadingControls).
class SettingsPane : public QWidget {
    Q_OBJECT
public:
    SettingsPane(AppModel &model, const MainWindowServices &services, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(SettingsPane)

    using Key = SettingsTable::Key;

    // The controls, for keyboard order and tests. A setting bound by its key has
    // its control found by the key; null when this pane does not offer it.
    [[nodiscard]] QCheckBox *switchFor(Key key) const { return switches_.value(key); }
    [[nodiscard]] PrefSlider *sliderFor(Key key) const { return sliders_.value(key); }
    [[nodiscard]] ColourWell *wellFor(Key key) const { return wells_.value(key); }
    // The voice switches go through the model, which starts and stops the microphone.
    [[nodiscard]] QCheckBox *followSwitch() const { return follow_; }
    [[nodiscard]] QLabel *followNote() const { return followNote_; }
    [[nodiscard]] QCheckBox *voiceSwitch() const { return voice_; }
    [[nodiscard]] QLabel *microphoneMessage() const { return microphone_; }
    [[nodiscard]] QLabel *captureNote() const { return captureNote_; }
    [[nodiscard]] QLabel *clickerHelp() const { return clickerHelp_; }
    [[nodiscard]] QLabel *clickerProblem() const { return clickerProblem_; }
    // Why the clicker cannot take its keys here or now; empty when it can.
    void setClickerProblem(const QString &problem);
    [[nodiscard]] const QList<QPushButton *> &spacingSegments() const { return segments_; }
    [[nodiscard]] QPushButton *whiteOnBlackButton() const { return whiteOnBlack_; }
    [[nodiscard]] QPushButton *requestFeatureButton() const { return requestFeature_; }
    // A section from elsewhere (the phone remote, the hot keys) under its heading,
    // placed below the others and above the start-up switch and the footer.
    void addSection(QWidget *section, const QString &title = {});
    // Null when the services offer no way to start at login.
    [[nodiscard]] QCheckBox *autostartSwitch() const { return autostart_; }
    [[nodiscard]] QLabel *autostartNote() const { return autostartNote_; }
    // Says when the text and background colours are too close to read.
    [[nodiscard]] QLabel *contrastNote() const { return contrastNote_; }
    [[nodiscard]] FontSection *fontSection() const { return fontSection_; }

    static constexpr int columnSpacing = 14;
    static constexpr int rowSpacing = 8;
    static constexpr int switchSpacing = 6;
    static constexpr int segmentedMaxWidth = 420;
    static constexpr int noteMaxLines = 3;

Q_SIGNALS:
    // A section grew while the focus is in it (a switch there showed more of it,
    // such as the phone's pairing code): the window brings all of it into view.
    void sectionGrew(QWidget *section);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSliders();
    QWidget *buildSwitches();
    // The reading line and cue notes.
    QWidget *buildReadingAids();
    QWidget *buildVoice();
    QWidget *buildColours();
    QWidget *buildStartup();
    QWidget *buildFooter();
    [[nodiscard]] QLabel *heading(const QString &text);
    [[nodiscard]] QLabel *note(QWidget *box, QVBoxLayout *column, bool error);
    static void keepPlace(QLabel *hint);
    void refreshContrast();
    // A switch bound to `key`, added to `column`.
    QCheckBox *addSwitch(QVBoxLayout *column, Key key, const QString &text);
    void refreshFollow();
    void refreshVoice();
    void refreshSpacing();
    void refreshAutostart();

    AppModel &model_;
    MainWindowServices services_;
    QHash<Key, QCheckBox *> switches_;
    QHash<Key, PrefSlider *> sliders_;
    QHash<Key, ColourWell *> wells_;
    QCheckBox *follow_ = nullptr;
    QLabel *followNote_ = nullptr;
    QCheckBox *voice_ = nullptr;
    QLabel *microphone_ = nullptr;
    QLabel *captureNote_ = nullptr;
    QLabel *clickerHelp_ = nullptr;
    QLabel *clickerProblem_ = nullptr;
    QList<QPushButton *> segments_;
    QPushButton *whiteOnBlack_ = nullptr;
    QPushButton *requestFeature_ = nullptr;
    QCheckBox *autostart_ = nullptr;
    QLabel *autostartNote_ = nullptr;
    QLabel *contrastNote_ = nullptr;
    FontSection *fontSection_ = nullptr;
    // What the sections from elsewhere are placed above.
    QWidget *sectionsEnd_ = nullptr;
    // The last widget of the sections above the footer, for the keyboard order.
    QWidget *lastSectionEnd_ = nullptr;
};
