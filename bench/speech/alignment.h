#pragma once

#include <QStringList>

#include <vector>

// Where each word of a known transcript lies in a recording: PocketSphinx
// decoding the whole recording at once with a language model of that transcript
// alone, which leaves it nothing to choose but the timing.
struct WordSpan {
    double start = -1;
    double end = -1; // seconds; negative when the word was not found
};

// `samples` are 16 kHz mono; `text` is the transcript in the script's spelling.
// One span per word of WordMatching::split(text).
[[nodiscard]] std::vector<WordSpan> alignWords(const std::vector<float> &samples,
                                               const QString &text);
