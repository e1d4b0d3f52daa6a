#pragma once

#include <QObject>

#include <functional>

class QLabel;
class QSlider;
class QWidget;

// One slider of the settings grid bound to a numeric setting: it moves the
// setting over its range on its steps, and shows the setting's value truncated
// toward zero in a right-aligned box of fixed width. Ranges and steps are whole
// numbers, and the slider's value is the setting's.
class PrefSlider : public QObject {
    Q_OBJECT
public:
    struct Range {
        double minimum;
        double maximum;
        double step;
    };
    PrefSlider(const QString &label, Range range, std::function<double()> read,
               std::function<void(double)> write, QWidget *parent);
    Q_DISABLE_COPY_MOVE(PrefSlider)

    [[nodiscard]] QLabel *label() const { return label_; }
    [[nodiscard]] QSlider *slider() const { return slider_; }
    [[nodiscard]] QLabel *valueBox() const { return value_; }

    // Shows the setting's current value.
    void refresh();
    // Shows the value with its unit ("420 px", "3 lines"): `withUnit` gets the
    // whole-number text and the value. The box grows to fit the widest value.
    void setUnit(std::function<QString(const QString &text, double value)> withUnit);
    // Moves the range, keeping the step.
    void setRange(double minimum, double maximum);
    [[nodiscard]] double minimum() const { return range_.minimum; }
    [[nodiscard]] double maximum() const { return range_.maximum; }

    // The value box's text for a setting: whole number toward zero, empty when
    // the value is not a finite number.
    [[nodiscard]] static QString valueText(double value);

    static constexpr int valueBoxWidth = 28;

private:
    // The nearest step of the range to `value`.
    [[nodiscard]] double onStep(double value) const;
    [[nodiscard]] QString shownText(double value) const;
    void applyRange();
    void fitValueBox();

    Range range_;
    std::function<double()> read_;
    std::function<void(double)> write_;
    std::function<QString(const QString &, double)> withUnit_;
    QLabel *label_;
    QSlider *slider_;
    QLabel *value_;
    bool refreshing_ = false;
};
