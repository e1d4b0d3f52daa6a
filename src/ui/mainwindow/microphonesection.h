#pragma once

#include <QWidget>

#include <memory>

#include "core/audioinput.h"

class LevelMeter;
class MicrophoneList;
class PrefSlider;
class Prefs;
class QComboBox;
class QLabel;
class VoiceGate;

// The microphone voice and follow listen to: the sound server's sources with the
// system default first, a live level meter with the room's noise floor and the
// voice threshold, the sensitivity of voice mode, and a note while the chosen
// microphone is gone.
class MicrophoneSection final : public QWidget {
    Q_OBJECT
public:
    // `microphones` must outlive the section; `meterInput` opens the meter's own
    // input while the section shows (none: no meter).
    MicrophoneSection(Prefs &prefs, MicrophoneList &microphones, AudioInputFactory meterInput,
                      QWidget *parent = nullptr);
    ~MicrophoneSection() override;
    Q_DISABLE_COPY_MOVE(MicrophoneSection)

    [[nodiscard]] QComboBox *choice() const { return choice_; }
    [[nodiscard]] LevelMeter *meter() const { return meter_; }
    [[nodiscard]] PrefSlider *sensitivity() const { return sensitivity_; }
    [[nodiscard]] QLabel *missingNote() const { return missing_; }
    // The note while `chosen` is not connected.
    [[nodiscard]] static QString missingText(const QString &chosen);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();

    Prefs &prefs_;
    MicrophoneList &microphones_;
    std::unique_ptr<VoiceGate> meterGate_;
    QComboBox *choice_;
    LevelMeter *meter_ = nullptr;
    PrefSlider *sensitivity_;
    QLabel *missing_;
};
