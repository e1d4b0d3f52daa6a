#pragma once

#include <QList>
#include <QString>

#include <vector>

// Speech from espeak-ng with the time each word starts. espeak-ng keeps global
// state (the recogniser uses it for pronunciations), so synthesis runs in a
// child process: this program started again with `synthesisFlag`.
struct Synthesis {
    std::vector<float> samples;
    double rate = 0;
    struct WordStart {
        int textPosition = 0; // characters from the start of the text
        double seconds = 0;
    };
    QList<WordStart> wordStarts;

    static constexpr const char *synthesisFlag = "--synthesize";

    // Runs the child; empty samples on failure.
    [[nodiscard]] static Synthesis speak(const QString &voice, int wordsPerMinute,
                                         const QString &text);
    // The child's side: arguments voice, rate, text file, output file.
    static int childMain(const QStringList &arguments);
};
