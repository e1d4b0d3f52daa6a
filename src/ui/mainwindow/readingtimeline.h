#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

// The line under the editor that says how many words the current script has,
// how long it takes to read aloud and, in steady motion, to scroll at the set speed.
class ReadingTimeLine {
    Q_DECLARE_TR_FUNCTIONS(ReadingTimeLine)
public:
    struct Inputs {
        bool hasScript = false;
        qsizetype words = 0;
        double contentHeight = 0; // the measured text height in points
        double viewHeight = 0;    // the visible height in points
        double lineHeight = 0;
        double speed = 0; // tenths of a line per second
        // Moving at the set speed; in follow and voice mode the reader sets the pace.
        bool steady = true;
    };
    // Empty without a script. The time at the set speed only where it applies:
    // steady motion, something measured, a speed, and text that scrolls at all.
    [[nodiscard]] static QString text(const Inputs &in);
    // Lines a second times the script's words a line, in words a minute; nothing
    // without words, lines or speed.
    [[nodiscard]] static std::optional<double> wordsPerMinute(double speed, qsizetype words,
                                                              int lines);
    // The words a minute the main window shows beside the speed: where the line
    // tells the time at this speed, the words over that time, so the two agree;
    // elsewhere as above.
    [[nodiscard]] static std::optional<double> wordsPerMinute(const Inputs &in, int lines);
    // The whole seconds the text takes to scroll at the set speed, where the line
    // tells them.
    [[nodiscard]] static std::optional<long long> secondsAtSpeed(const Inputs &in);

    // The pace of reading aloud that the time to read aloud assumes.
    static constexpr double readAloudWordsPerMinute = 150;
};
