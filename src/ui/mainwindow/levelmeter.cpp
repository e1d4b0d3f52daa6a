/*
 * Draws a voice gate's level on a decibel scale. A timer calls refresh(), which compares the
 * gate's figures with those last seen and asks for a repaint when one has changed; paintEvent()
 * then reads the gate afresh. decibels() and position() turn a linear level into a place on the
 * bar, and description() puts the same figures into words for the tool tip.
 */
#include "ui/mainwindow/levelmeter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/voicegate.h"

namespace {
constexpr int barHeight = 10;
constexpr int markWidth = 2;
constexpr int preferredWidth = 240;
constexpr int smallestWidth = 80;
constexpr double dbPerDecade = 20;
const QColor quietFill(0x6f, 0x8f, 0xaf);
const QColor voiceFill(0x3d, 0xb8, 0x6b);
const QColor floorMark(0x9a, 0x9a, 0x9a);
const QColor thresholdMark(0xff, 0xc8, 0x3d);

// Zero has no logarithm, so silence is put at the bar's lower end, -60 dB; a level of 0.1 gives
// -20 dB.
double decibels(float level)
{
    return level > 0 ? dbPerDecade * std::log10(double(level)) : -LevelMeter::rangeDb;
}
} // namespace

LevelMeter::LevelMeter(const VoiceGate &gate, QWidget *parent)
    : QWidget(parent)
    , gate_(gate)
{
    setAccessibleName(tr("Microphone level"));
    frames_.setInterval(frameMs);
    connect(&frames_, &QTimer::timeout, this, &LevelMeter::refresh);
    // Ticks only while the gate listens: a closed microphone costs nothing.
    connect(&gate, &VoiceGate::runningChanged, this, [this] {
        if (gate_.running())
            frames_.start();
        else
            frames_.stop();
        refresh();
    });
    // The gate may be running already, and then no signal comes to start the timer.
    if (gate.running())
        frames_.start();
}

double LevelMeter::position(float level)
{
    // A level of 0.1 is -20 dB and lands at (-20 + 60) / 60, about 0.67. Levels under 0.001 stay
    // at 0 and those over 1 at 1.
    return std::clamp((decibels(level) + rangeDb) / rangeDb, 0.0, 1.0);
}

QString LevelMeter::description() const
{
    const auto db = [](float level) { return QString::number(std::lround(decibels(level))); };
    if (!gate_.running())
        return tr("The microphone is not listening.");
    QString text =
        tr("Level %1 dB, voice threshold %2 dB").arg(db(gate_.level()), db(gate_.threshold()));
    // A noise floor of 0 is left out here, and so is its mark in paintEvent().
    if (gate_.noiseFloor() > 0)
        text += tr(", room %1 dB").arg(db(gate_.noiseFloor()));
    return text;
}

QSize LevelMeter::sizeHint() const
{
    return {preferredWidth, barHeight};
}

QSize LevelMeter::minimumSizeHint() const
{
    return {smallestWidth, barHeight};
}

void LevelMeter::refresh()
{
    const float level = gate_.level();
    const float floor = gate_.noiseFloor();
    const float threshold = gate_.threshold();
    // The drawn figures start at -1, which no level from 0 to 1 equals, so the first call gets
    // past this check.
    if (level == drawnLevel_ && floor == drawnFloor_ && threshold == drawnThreshold_)
        return;
    drawnLevel_ = level;
    drawnFloor_ = floor;
    drawnThreshold_ = threshold;
    setToolTip(description());
    update();
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0, (height() - barHeight) / 2.0, width(), barHeight);
    const double radius = barHeight / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Mid));
    p.drawRoundedRect(bar, radius, radius);
    if (!gate_.running())
        return;
    const auto at = [&bar](float level) { return bar.left() + bar.width() * position(level); };
    const float level = gate_.level();
    p.setBrush(level > gate_.threshold() ? voiceFill : quietFill);
    p.drawRoundedRect(QRectF(bar.left(), bar.top(), at(level) - bar.left(), bar.height()), radius,
                      radius);
    if (gate_.noiseFloor() > 0) {
        p.setBrush(floorMark);
        p.drawRect(
            QRectF(at(gate_.noiseFloor()) - markWidth / 2.0, bar.top(), markWidth, bar.height()));
    }
    // Drawn last, so it stays visible where it meets the fill or the floor mark.
    p.setBrush(thresholdMark);
    p.drawRect(QRectF(at(gate_.threshold()) - markWidth / 2.0, bar.top() - 2, markWidth,
                      bar.height() + 4));
}
