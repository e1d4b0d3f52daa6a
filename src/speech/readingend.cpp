/*
 * Judges pieces of audio one by one for a voiced stretch and the silence after it. hear() stores a
 * piece and judges it alone, or replays the kept audio from cleared totals when the words have
 * changed. A verdict holds until a later word or another count of words left withdraws it.
 */
#include "speech/readingend.h"

#include <algorithm>

void ReadingEnd::wordHeard(double seconds)
{
    if (seconds <= lastWordEnd_)
        return;
    lastWordEnd_ = seconds;
    ended_ = false;
    stale_ = true;
}

void ReadingEnd::expect(int wordsLeft, int phones)
{
    if (wordsLeft != wordsLeft_)
        ended_ = false;
    stale_ = stale_ || wordsLeft != wordsLeft_ || phones != phones_;
    wordsLeft_ = wordsLeft;
    phones_ = phones;
}

bool ReadingEnd::hear(double start, double end, float level, bool voiced)
{
    const float before = recent_.empty() ? 0.0f : recent_.back().level;
    recent_.push_back({start, end, level, voiced});
    // The piece just added ends at `end`, so the queue cannot run empty here.
    while (recent_.front().end < end - keptSeconds)
        recent_.pop_front();
    if (ended_)
        return false;
    ended_ = stale_ ? judgeAgain() : judge(recent_.back(), before);
    return ended_;
}

bool ReadingEnd::judgeAgain()
{
    stale_ = false;
    onset_ = false;
    voicedSeconds_ = 0;
    lastVoicedEnd_ = 0;
    float before = 0;
    for (const Piece &piece : recent_) {
        if (judge(piece, before))
            return true;
        before = piece.level;
    }
    return false;
}

bool ReadingEnd::judge(const Piece &piece, float levelBefore)
{
    if (wordsLeft_ < 1 || wordsLeft_ > wordsLeftAtMost || piece.start < lastWordEnd_ + gapSeconds)
        return false;
    if (piece.voiced) {
        onset_ = onset_ || piece.level >= levelBefore * tailFall;
        if (onset_) {
            voicedSeconds_ += piece.end - piece.start;
            lastVoicedEnd_ = piece.end;
        }
        return false;
    }
    // Six phones allow 6 * 0.25 + 0.3 = 1.8 s of sound. One word with no known phones counts as
    // one phone: 0.55 s.
    const double longest = std::max(phones_, wordsLeft_) * secondsPerPhone + slackSeconds;
    return onset_ && voicedSeconds_ >= shortestSeconds && voicedSeconds_ <= longest &&
           piece.end - lastVoicedEnd_ >= silenceSeconds;
}
