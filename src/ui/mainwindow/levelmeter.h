#pragma once

#include <QTimer>
#include <QWidget>

class VoiceGate;

// A live bar of the microphone's level with two marks: the room's noise floor
// and the threshold above which the voice moves the text. Drawn at most 20
// times a second, and only while something changed.
class LevelMeter final : public QWidget {
    Q_OBJECT
public:
    // The bar spans this many decibels below full scale.
    static constexpr double rangeDb = 60;
    static constexpr int frameMs = 50;

    // `gate` must outlive the meter.
    explicit LevelMeter(const VoiceGate &gate, QWidget *parent = nullptr);

    // Where `level` (root mean square, 0 to 1) falls on the bar, 0 to 1.
    [[nodiscard]] static double position(float level);
    // What the bar shows, in words (for screen readers and the tool tip).
    [[nodiscard]] QString description() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    const VoiceGate &gate_;
    QTimer frames_;
    float drawnLevel_ = -1;
    float drawnFloor_ = -1;
    float drawnThreshold_ = -1;
};
