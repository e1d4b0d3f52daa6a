#pragma once

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class Prefs;
class ScriptStore;
class ScrollEngine;
class WordTracker;

// The reading's clock: the time read so far, the time left at the current pace and,
// for a script with a target duration, how far ahead of or behind it the reading is.
//
// Time counts only while the text plays (not during the 3, 2, 1 countdown), and
// starts again from nothing when the text goes back to the start. How much is done
// is the share of the script's words said in follow mode, else of the way to the
// end. The pace is the set speed in steady motion; in voice and follow mode the
// reader's own pace so far (pauses included), and until a little has been read the
// set speed (voice) or a reading-aloud pace (follow).
class ReadingTimer : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<double()>; // seconds, monotonic

    // Below this much reading, the reader's own pace says too little.
    static constexpr double minSecondsForPace = 10;
    // The words a minute follow mode assumes until the reader's own pace is known.
    static constexpr double readAloudWordsPerMinute = 150;
    // How often, while it plays, the shown seconds are brought up to date.
    static constexpr int refreshMs = 250;

    // Everything must outlive the timer.
    ReadingTimer(ScrollEngine &engine, WordTracker &tracker, const Prefs &prefs,
                 const ScriptStore &store, Clock clock = {}, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ReadingTimer)

    struct Reading {
        double elapsed = 0;           // seconds read
        std::optional<double> left;   // seconds left at the current pace
        std::optional<double> target; // the script's target duration
        std::optional<double> lead;   // ahead of the target (positive) or behind
        friend bool operator==(const Reading &, const Reading &) = default;
    };
    [[nodiscard]] Reading reading() const;
    [[nodiscard]] double elapsed() const;
    // Whether time counts now: the text plays, past its countdown.
    [[nodiscard]] bool counting() const { return running(); }
    // The share of the script done, in [0, 1].
    [[nodiscard]] double done() const;

    // Back to nothing read: the text went back to the start.
    void reset();

    // A duration as a person types it: "5" (minutes), "5:00", "1:02:03"; nothing for
    // anything else, an empty text or no time at all.
    [[nodiscard]] static std::optional<double> parseClock(const QString &text);
    // "1:05", "12:00", "1:02:03"; negative values count as their size.
    [[nodiscard]] static QString clockText(double seconds);
    // What the prompter shows: "1:05 · 3:55 left · 0:12 ahead".
    [[nodiscard]] static QString text(const Reading &reading);
    // For the status report and the phone: seconds (null where unknown) and the text.
    [[nodiscard]] static QJsonObject toJson(const Reading &reading);

Q_SIGNALS:
    // What reading() answers may have changed: a second passed while playing, or
    // the text played, paused or went back.
    void changed();

private:
    void update();
    [[nodiscard]] bool running() const;
    [[nodiscard]] std::optional<double> left(double elapsed, double done) const;

    ScrollEngine &engine_;
    WordTracker &tracker_;
    const Prefs &prefs_;
    const ScriptStore &store_;
    Clock clock_;
    double banked_ = 0;                  // seconds read before the current run
    std::optional<double> runningSince_; // clock time the current run began
    QTimer refresh_;
};
