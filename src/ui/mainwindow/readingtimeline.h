#pragma once

#include <QCoreApplication>
#include <QString>

// The line under the editor that says how long the current script takes to
// scroll at the set speed.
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
    };
    // Empty when it cannot be worked out: no script, nothing measured, no speed.
    [[nodiscard]] static QString text(const Inputs &in);

    static constexpr double wordsPerMinute = 150;
};
