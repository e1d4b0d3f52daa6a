#pragma once

#include <QWidget>

#include <optional>

class AppModel;
class PrefSlider;
class QComboBox;
class QLabel;
class QPushButton;
class ScriptTiming;

// What a presenter changes from one reading to the next, kept beside the editor:
// the speed (with the words a minute it gives for the current script), the
// letter size, where the prompter shows, and the script's target time. The rest
// is in the preferences.
class ReadingControls : public QWidget {
    Q_OBJECT
public:
    explicit ReadingControls(AppModel &model, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ReadingControls)

    [[nodiscard]] PrefSlider *speedSlider() const { return speed_; }
    // The letter size of the display the prompter shows on: the panel's, or the
    // full-screen one while its screen is connected. Its label names which.
    [[nodiscard]] PrefSlider *fontSizeSlider() const { return fontSize_; }
    [[nodiscard]] QLabel *wordsPerMinute() const { return wordsPerMinute_; }
    // Where the prompter shows: the panel, or full screen on one of the screens.
    [[nodiscard]] QComboBox *displayChoice() const { return display_; }
    [[nodiscard]] QLabel *displayNote() const { return displayNote_; }
    [[nodiscard]] QPushButton *preferencesButton() const { return preferences_; }
    // The current script's target time and whether it remembers its speed and size.
    [[nodiscard]] ScriptTiming *scriptTiming() const { return scriptTiming_; }

    // The speed in words a minute for the current script, or nothing when it
    // cannot be worked out (no words, no speed, follow mode).
    void setWordsPerMinute(std::optional<double> wordsPerMinute);

    static constexpr int columnSpacing = 14;
    static constexpr int rowSpacing = 8;

Q_SIGNALS:
    void preferencesRequested();

private:
    void refreshDisplay();
    void refreshFollow();
    [[nodiscard]] bool showsFullScreen() const;

    AppModel &model_;
    PrefSlider *speed_ = nullptr;
    PrefSlider *fontSize_ = nullptr;
    QLabel *wordsPerMinute_ = nullptr;
    QComboBox *display_ = nullptr;
    QLabel *displayNote_ = nullptr;
    QPushButton *preferences_ = nullptr;
    ScriptTiming *scriptTiming_ = nullptr;
};
