#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include "core/scrolltimer.h"

// Moves the script's text: `offset` is how far, in points, the text has moved up.
// It knows nothing of scripts, fonts or speech; the model installs three functions
// (speed, gate, follow target) and the text view writes its measurements.
class ScrollEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(double offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(qint64 countdown READ countdown NOTIFY countdownChanged)
    Q_PROPERTY(bool finished READ finished WRITE setFinished NOTIFY finishedChanged)
    Q_PROPERTY(
        double contentHeight READ contentHeight WRITE setContentHeight NOTIFY contentHeightChanged)
    Q_PROPERTY(double viewHeight READ viewHeight WRITE setViewHeight NOTIFY viewHeightChanged)

public:
    using Clock = std::function<double()>; // seconds, monotonic

    static constexpr double tickInterval = 1.0 / 60.0;
    static constexpr double countdownInterval = 1.0;
    static constexpr double maxSteadyStep = 0.25; // seconds of motion after a stall
    static constexpr double followRate = 5.0;     // share of the distance covered per second

    explicit ScrollEngine(QObject *parent = nullptr);
    // For tests: a clock of their own, and timers of their own or Qt's.
    explicit ScrollEngine(Clock clock, ScrollTimer::Factory timers = ScrollTimer::qtTimers(),
                          QObject *parent = nullptr);
    ~ScrollEngine() override;
    Q_DISABLE_COPY_MOVE(ScrollEngine)

    [[nodiscard]] double offset() const { return offset_; }
    [[nodiscard]] bool playing() const { return playing_; }
    [[nodiscard]] qint64 countdown() const { return countdown_; }
    [[nodiscard]] bool finished() const { return finished_; }
    void setOffset(double offset);
    void setFinished(bool finished);

    // Measured by the text view: the laid-out text's height and the view's height.
    [[nodiscard]] double contentHeight() const { return contentHeight_; }
    [[nodiscard]] double viewHeight() const { return viewHeight_; }
    void setContentHeight(double height);
    void setViewHeight(double height);

    // Installed by the model; called afresh on every tick.
    std::function<double()> speed = [] { return 30.0; };
    std::function<bool()> gate = [] { return true; };
    std::function<std::optional<double>()> followTarget = [] { return std::optional<double>(); };

    // contentHeight − viewHeight / 2, never below 0.
    [[nodiscard]] double endOffset() const;
    // Fraction of the way to the end offset, in [0, 1].
    [[nodiscard]] double progress() const;

    void toggle(qint64 countdownFrom);
    void play(qint64 countdownFrom);
    void pause();
    void nudge(double delta);
    void tick(double dt);

    [[nodiscard]] bool tickTimerActive() const { return tickTimer_->isActive(); }

    // How evenly the tick timer fired since playing last began, for measuring.
    struct TickStats {
        qint64 ticks = 0;
        double maxGap = 0; // seconds
        double totalGap = 0;
    };
    [[nodiscard]] const TickStats &tickStats() const { return stats_; }
    [[nodiscard]] bool countdownTimerActive() const { return countTimer_->isActive(); }

Q_SIGNALS:
    void offsetChanged();
    void playingChanged();
    void countdownChanged();
    void finishedChanged();
    void contentHeightChanged();
    void viewHeightChanged();

private:
    void begin();
    void onTick();
    void onCountdown();
    void setPlaying(bool playing);
    void setCountdown(qint64 countdown);

    Clock clock_;
    double offset_ = 0;
    double contentHeight_ = 0;
    double viewHeight_ = 0;
    bool playing_ = false;
    qint64 countdown_ = 0;
    bool finished_ = false;
    double last_ = 0;
    TickStats stats_;
    std::unique_ptr<ScrollTimer> tickTimer_;
    std::unique_ptr<ScrollTimer> countTimer_;
};
