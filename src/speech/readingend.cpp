#include "readingend.h"

#include <algorithm>

void ReadingEnd::restart()
{
    onset_ = false;
    voicedSeconds_ = 0;
    ended_ = false;
}

void ReadingEnd::wordHeard(double seconds)
{
    if (seconds <= lastWordEnd_)
        return;
    lastWordEnd_ = seconds;
    restart();
}

void ReadingEnd::expect(int wordsLeft, int phones)
{
    if (wordsLeft != wordsLeft_)
        restart();
    wordsLeft_ = wordsLeft;
    phones_ = phones;
}

bool ReadingEnd::hear(double start, double end, float level, bool voiced)
{
    const float before = previousLevel_;
    previousLevel_ = level;
    if (wordsLeft_ < 1 || wordsLeft_ > wordsLeftAtMost || ended_ ||
        start < lastWordEnd_ + gapSeconds)
        return false;
    if (voiced) {
        onset_ = onset_ || level >= before * tailFall;
        if (onset_) {
            voicedSeconds_ += end - start;
            lastVoicedEnd_ = end;
        }
        return false;
    }
    const double longest = std::max(phones_, wordsLeft_) * secondsPerPhone + slackSeconds;
    if (onset_ && voicedSeconds_ >= shortestSeconds && voicedSeconds_ <= longest &&
        end - lastVoicedEnd_ >= silenceSeconds) {
        ended_ = true;
        return true;
    }
    return false;
}
