#pragma once

#include <deque>

// Tells from the sound alone that the reader has said the script's last words
// when the recogniser did not make them out (a weak last word in a hall, a
// name it does not know). With one or two words left, a voiced stretch that
// begins after the last recognised word where the level stops falling (not the
// decaying tail of that word in a reverberant room), as long as those words take to say,
// followed by a silence longer than any pause inside a sentence, ends the
// reading. A pause with nothing voiced never does.
//
// The recognised words and the words left reach this later than the audio (the
// words left come back from the application), and on a busy machine the last
// word's sound may already be heard by then; so the recent audio is kept and
// judged again from the last word whenever either changes. The verdict depends
// on the audio's own times only, not on when the news arrived.
class ReadingEnd {
public:
    static constexpr double silenceSeconds = 0.8;
    // Sound this soon after the last recognised word still belongs to it.
    static constexpr double gapSeconds = 0.1;
    static constexpr double shortestSeconds = 0.15;
    static constexpr double secondsPerPhone = 0.25;
    static constexpr double slackSeconds = 0.3;
    // A new sound rises above the level just before it or, buried in a hall's
    // tail, stops that tail from falling: a tail alone keeps less than this
    // share of its level from one piece of audio to the next.
    static constexpr float tailFall = 0.95f;
    static constexpr int wordsLeftAtMost = 2;
    // Audio kept for judging again: far longer than the last words and the
    // silence after them, and than any delay of the news about them.
    static constexpr double keptSeconds = 10;

    // A recognised word handed on ended at `seconds` (audio time).
    void wordHeard(double seconds);
    // The words left in the script and how many phones they have together.
    void expect(int wordsLeft, int phones);
    // One piece of audio from `start` to `end` seconds, its level and whether it
    // stands above the room's floor; true once, when the reading has just ended.
    bool hear(double start, double end, float level, bool voiced);

private:
    struct Piece {
        double start = 0;
        double end = 0;
        float level = 0;
        bool voiced = false;
    };
    // Judges one piece after the one before it; true when the reading ends there.
    bool judge(const Piece &piece, float levelBefore);
    // Judges the kept audio again from the start; true when the reading ended in it.
    bool judgeAgain();

    std::deque<Piece> recent_;
    bool stale_ = false; // the words changed since the kept audio was judged
    double lastWordEnd_ = -1;
    int wordsLeft_ = 0;
    int phones_ = 0;
    bool onset_ = false;
    double voicedSeconds_ = 0;
    double lastVoicedEnd_ = 0;
    bool ended_ = false;
};
