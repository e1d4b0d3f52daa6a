#include "ui/mainwindow/prefslider.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSlider>

#include <algorithm>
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
    // The slider holds the setting's own value, so that a screen reader reads
    // what the box beside it shows; keys move it by one step.
    slider_->setSingleStep(int(std::lround(range_.step)));
    slider_->setPageStep(int(std::lround(range_.step)));
    applyRange();
    slider_->setAccessibleName(label);
    label_->setBuddy(slider_);
    value_->setFixedWidth(valueBoxWidth);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        if (refreshing_)
            return;
        // A drag may stop between steps: the setting lands on the nearest one.
        write_(onStep(position));
        refresh();
    });
    refresh();
}

double PrefSlider::onStep(double value) const
{
    const double steps = std::round((value - range_.minimum) / range_.step);
    return std::clamp(range_.minimum + steps * range_.step, range_.minimum, range_.maximum);
}

void PrefSlider::applyRange()
{
    refreshing_ = true;
    slider_->setRange(int(std::lround(range_.minimum)), int(std::lround(range_.maximum)));
    refreshing_ = false;
}

void PrefSlider::setRange(double minimum, double maximum)
{
    range_.minimum = minimum;
    range_.maximum = maximum;
    applyRange();
    if (withUnit_)
        fitValueBox();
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

QString PrefSlider::shownText(double value) const
{
    const QString text = valueText(value);
    return withUnit_ && !text.isEmpty() ? withUnit_(text, value) : text;
}

void PrefSlider::setUnit(std::function<QString(const QString &, double)> withUnit)
{
    withUnit_ = std::move(withUnit);
    fitValueBox();
    refresh();
}

void PrefSlider::fitValueBox()
{
    // A fixed width that holds every value of the range, so the slider beside it
    // never moves while it is dragged.
    const QFontMetrics metrics(value_->font());
    int widest = valueBoxWidth;
    for (double v = range_.minimum; v <= range_.maximum; v += std::max(range_.step, 1.0))
        widest = std::max(widest, metrics.horizontalAdvance(shownText(v)) + 2);
    value_->setFixedWidth(widest);
}

void PrefSlider::refresh()
{
    const double value = read_();
    value_->setText(shownText(value));
    const double shown = std::isfinite(value) ? onStep(value) : range_.minimum;
    refreshing_ = true;
    slider_->setValue(int(std::lround(shown)));
    refreshing_ = false;
}
