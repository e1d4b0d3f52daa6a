#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "core/audioinput.h"
#include "core/noisefloor.h"

// Listens to the microphone and says whether the reader is speaking: a buffer
// louder than the threshold counts as speech, held for a short time afterwards so
// the text does not stop between words. No recognition happens here.
//
// It also measures the room's background: where that is louder than the fixed
// default allows (a fan, a hum, people talking nearby), the threshold rises a few
// decibels above it, so the room alone does not move the text; it never falls
// below the default.
class VoiceGate : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool speaking READ speaking NOTIFY speakingChanged)
    Q_PROPERTY(float level READ level NOTIFY levelChanged)
    Q_PROPERTY(bool denied READ denied NOTIFY deniedChanged)
    Q_PROPERTY(Problem problem READ problem NOTIFY problemChanged)
    Q_PROPERTY(float threshold READ threshold NOTIFY thresholdChanged)
    Q_PROPERTY(float noiseFloor READ noiseFloor NOTIFY noiseFloorChanged)

public:
    // Why the gate cannot hear the reader; `denied` is any of them.
    enum class Problem {
        none,
        noMicrophone, // the sound system knows no microphone
        failed,       // the microphone could not be started, or the sound server went away
    };
    Q_ENUM(Problem)

    using Clock = std::function<double()>; // seconds, monotonic

    static constexpr float defaultThreshold = 0.015f;
    static constexpr double holdSeconds = 0.8;
    // How far above the quietest buffer of the last seconds a buffer must be to
    // count as speech: 9.5 dB, about 6 dB above the average of steady noise,
    // clears the buffer-to-buffer swing of a fan's hum.
    static constexpr float aboveNoiseFloor = 3.0f;
    // Measured in rooms with a fan, pink noise and other people talking at 10 and
    // 20 dB below the reader, and with reverberation: the text holds in the
    // reader's pauses where the fixed threshold never stops it, moves through
    // 78-99 % of the speech, and a quiet room behaves as with the fixed threshold.
    static constexpr bool measuresNoiseFloorByDefault = true;

    // The sensitivity that keeps defaultThreshold, on a scale of 0 to 100; each end
    // moves the threshold this many decibels (more sensitive: lower).
    static constexpr double middleSensitivity = 50;
    static constexpr double sensitivityRangeDb = 12;

    explicit VoiceGate(AudioInputFactory audio = {}, Clock clock = {}, QObject *parent = nullptr);
    ~VoiceGate() override;
    Q_DISABLE_COPY_MOVE(VoiceGate)

    [[nodiscard]] bool speaking() const { return speaking_; }
    [[nodiscard]] float level() const { return level_; }
    [[nodiscard]] bool denied() const { return problem_ != Problem::none; }
    [[nodiscard]] Problem problem() const { return problem_; }
    [[nodiscard]] bool running() const { return running_; }
    [[nodiscard]] float threshold() const { return threshold_; }
    // The background heard over the last seconds; 0 until a second has been heard
    // (the threshold already rises above the quietest buffer heard before that).
    [[nodiscard]] float noiseFloor() const { return noiseFloor_; }
    // Off keeps the fixed threshold; measuresNoiseFloorByDefault says which is used.
    void setMeasuresNoiseFloor(bool on);
    [[nodiscard]] bool measuresNoiseFloor() const { return measuresNoiseFloor_; }
    // How quiet a voice still counts, 0 to 100: sets the threshold of a quiet room,
    // which a measured noise floor may still raise.
    void setSensitivity(double sensitivity);
    // The threshold of a quiet room at `sensitivity`.
    [[nodiscard]] static float quietThreshold(double sensitivity);

    // A stop() before the microphone's answer arrives cancels the start.
    void start();
    void stop();

    // Root mean square of the first channel, in single precision; 0 for no frames.
    [[nodiscard]] static float measure(const AudioInput::Buffer &buffer);
    // One measured level, on the main thread.
    void update(float level);

Q_SIGNALS:
    void speakingChanged();
    void levelChanged();
    void deniedChanged();
    void problemChanged();
    void thresholdChanged();
    void noiseFloorChanged();
    void runningChanged();

private:
    void begin();
    void setProblem(Problem problem);
    void onAudioStatus(AudioInput::Status status);
    void fallSilent();
    void hear(float level, double now);
    void forgetRoom();
    // The floor as known (0 before a second has been heard), and the room's level
    // at most, which sets the threshold meanwhile.
    void setNoiseFloor(float floor, float atMost);

    std::unique_ptr<AudioInput> audio_;
    Clock clock_;
    bool speaking_ = false;
    float level_ = 0;
    Problem problem_ = Problem::none;
    float threshold_ = defaultThreshold;
    float quietThreshold_ = defaultThreshold;
    NoiseFloor room_;
    float noiseFloor_ = 0;
    bool measuresNoiseFloor_ = measuresNoiseFloorByDefault;
    bool running_ = false;
    bool wanted_ = false; // started and not stopped since
    double lastLoud_;
    bool previousLoud_ = false;
};
