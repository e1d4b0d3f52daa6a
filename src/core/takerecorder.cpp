#include "takerecorder.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "script.h"

TakeRecorder::TakeRecorder(Clock clock)
    : clock_(std::move(clock))
{}

TakeRecorder::Clock TakeRecorder::steadyClock()
{
    return [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

void TakeRecorder::start(const QUuid &scriptId, qsizetype words, const QByteArray &textDigest)
{
    take_ = Take{};
    take_.scriptId = scriptId;
    take_.recordedAt = ReferenceDate::now();
    take_.words = words;
    take_.textDigest = textDigest;
    take_.reached.reserve(words);
    recording_ = true;
    startedAt_ = clock_();
    heldFor_ = 0;
    heldSince_ = -1;
    heldSinceReach_ = false;
    lastMove_ = 0;
    lastReach_ = -1;
    position_ = 0;
    readSeconds_ = 0;
    readWords_ = 0;
}

double TakeRecorder::now() const
{
    const double clock = heldSince_ >= 0 ? heldSince_ : clock_();
    return clock - startedAt_ - heldFor_;
}

double TakeRecorder::elapsed() const
{
    return recording_ ? now() : 0;
}

void TakeRecorder::setHeld(bool held)
{
    if (!recording_ || held == this->held())
        return;
    if (held) {
        heldSince_ = clock_();
        heldSinceReach_ = true;
        return;
    }
    heldFor_ += clock_() - heldSince_;
    heldSince_ = -1;
}

double TakeRecorder::secondsPerWord() const
{
    if (readWords_ >= ownPaceWords && readSeconds_ > 0)
        return readSeconds_ / double(readWords_);
    return 1.0 / defaultWordsPerSecond;
}

void TakeRecorder::moveTo(qsizetype spoken)
{
    if (!recording_)
        return;
    spoken = std::clamp(spoken, qsizetype(0), take_.words);
    if (spoken == position_)
        return;
    const double now = this->now();
    if (spoken < position_) {
        take_.backs.append({position_, spoken, now});
        position_ = spoken;
        lastMove_ = now;
        // The time spent going back is no pause of the reader's.
        lastReach_ = now;
        return;
    }
    advance(spoken, now);
}

void TakeRecorder::advance(qsizetype to, double now)
{
    const qsizetype from = position_;
    const qsizetype jump = to - from;
    const double since = now - lastMove_;
    const double perWord = secondsPerWord();
    // How many of the words passed the reader can have said since the last move;
    // the rest were passed over. The words said are the last ones: a reader who
    // skips a sentence is found again a few words into the next.
    const auto readable = std::max<qsizetype>(1, std::lround(since / perWord));
    qsizetype read = jump;
    if (jump > readable + skipSlack) {
        read = std::min(readable, jump);
        take_.skips.append({from, to - read, now});
    }
    // The words of one move were said one after another up to now, at the take's
    // pace, never before the last word reached.
    const double floor = lastReach_ < 0 ? lastMove_ : lastReach_;
    const double step = read > 0 ? std::min(perWord, (now - floor) / double(read)) : 0;
    const double first = now - step * double(read - 1);
    // Silence around a pause of the player is the player's break, not the reader's.
    if (heldSinceReach_) {
        heldSinceReach_ = false;
    } else if (lastReach_ >= 0 && first - lastReach_ > pauseSeconds) {
        take_.pauses.append({to - read, lastReach_, first - lastReach_});
    } else if (lastReach_ >= 0) {
        readSeconds_ += now - lastReach_;
        readWords_ += read;
    }
    for (qsizetype i = 0; i < read; ++i)
        take_.reached.append({to - read + i, first + step * double(i)});
    lastReach_ = now;
    lastMove_ = now;
    position_ = to;
}

std::optional<Take> TakeRecorder::finish()
{
    if (!recording_)
        return std::nullopt;
    recording_ = false;
    take_.duration = now();
    take_.complete = position_ >= take_.words && take_.words > 0;
    if (take_.reached.isEmpty())
        return std::nullopt;
    return std::move(take_);
}

void TakeRecorder::discard()
{
    recording_ = false;
    take_ = Take{};
}
