#pragma once

#include <QString>

// Where the acoustic model and its pronunciation dictionary are installed.
struct SpeechModelFiles {
    QString acousticModel; // a folder: mdef, means, variances, feat.params, noisedict ...
    QString dictionary;    // the model's pronunciation dictionary

    // The US English model from the pocketsphinx-en-us package.
    [[nodiscard]] static SpeechModelFiles installed();
    // Whether the files the decoder needs are all there.
    [[nodiscard]] bool present() const;
};
