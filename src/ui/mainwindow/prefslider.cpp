#include "prefslider.h"

#include <QLabel>
#include <QSlider>

#include <cmath>

namespace {
// Beyond this a double no longer fits a 64-bit whole number.
constexpr double largestExactWhole = 9.0e18;
} // namespace

PrefSlider::PrefSlider(const QString &label, Range range, std::function<double()> read,
                       std::function<void(double)> write, QWidget *parent)
    : QObject(parent)
    , range_(range)
    , read_(std::move(read))
    , write_(std::move(write))
    , label_(new QLabel(label, parent))
    , slider_(new QSlider(Qt::Horizontal, parent))
    , value_(new QLabel(parent))
{
    // The slider counts steps from the minimum, so it can only land on the steps.
    const int steps = int(std::lround((range_.maximum - range_.minimum) / range_.step));
    slider_->setRange(0, steps);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setAccessibleName(label);
    label_->setBuddy(slider_);
    value_->setFixedWidth(valueBoxWidth);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        if (refreshing_)
            return;
        write_(range_.minimum + position * range_.step);
        refresh();
    });
    refresh();
}

void PrefSlider::setMaximum(double maximum)
{
    range_.maximum = maximum;
    refreshing_ = true;
    slider_->setRange(0, int(std::lround((range_.maximum - range_.minimum) / range_.step)));
    refreshing_ = false;
    refresh();
}

QString PrefSlider::valueText(double value)
{
    if (!std::isfinite(value))
        return {};
    const double whole = std::trunc(value);
    if (std::abs(whole) < largestExactWhole)
        return QString::number(static_cast<long long>(whole));
    return QString::number(whole, 'f', 0);
}

void PrefSlider::refresh()
{
    const double value = read_();
    value_->setText(valueText(value));
    int position = 0;
    if (std::isfinite(value)) {
        const double clamped = std::clamp(value, range_.minimum, range_.maximum);
        position = int(std::lround((clamped - range_.minimum) / range_.step));
    }
    refreshing_ = true;
    slider_->setValue(position);
    refreshing_ = false;
    slider_->setAccessibleDescription(value_->text());
}
