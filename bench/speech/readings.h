#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One reading of a script: its audio and when each word was said.
struct Reading {
    struct Word {
        qsizetype script = -1; // index in the script's words; -1 for a word not in the script
        double start = -1;     // seconds from the start of `audio`; negative when unknown
        double end = -1;
    };
    QString name;
    QString script;
    std::vector<float> audio; // mono, lead-in and closing silence included
    double rate = 0;
    std::vector<Word> words;
    // Followed through a recogniser process that is killed halfway (in a quiet room only).
    bool killRecogniser = false;

    [[nodiscard]] double seconds() const { return rate > 0 ? double(audio.size()) / rate : 0; }
};

// The script as sentences, one a line.
[[nodiscard]] QStringList benchScriptSentences();

// An espeak-ng reading of `sentences` in `order` (indices; -1 is `adLib`, not in the script).
[[nodiscard]] Reading synthesizedReading(const QString &name, const QString &voice,
                                         int wordsPerMinute, const QStringList &sentences,
                                         const QList<int> &order, const QString &adLib = {});

// The sentences read one by one, with the pause the synthesizer's lead-in and
// closing silence make (2.5 s) between them: a reader who stops after each line.
[[nodiscard]] Reading pausedReading(const QString &name, const QString &voice, int wordsPerMinute,
                                    const QStringList &sentences);

// The five recorded clips of the fixtures, in order with pauses between them.
[[nodiscard]] Reading recordedReading();
// The recorded clips in another `order` (indices of the five; -1 is `otherSpeaker`
// said by an espeak-ng voice), against the whole passage as the script.
[[nodiscard]] Reading recordedReading(const QString &name, const QList<int> &order,
                                      const QString &otherSpeaker = {});
// A reading of `rounds` passes over the bench script, each pass with its
// sentences in another order: a long script read without a break.
[[nodiscard]] Reading longReading(int rounds, int wordsPerMinute);
