#include "core/takerecorder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/script.h"
#include "core/wordmatching.h"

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
    rereadAt_ = -1;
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

void TakeRecorder::moveTo(qsizetype spoken, const QList<Heard> &heard)
{
    if (!recording_)
        return;
    spoken = std::clamp(spoken, qsizetype(0), take_.words);
    if (spoken == position_)
        return;
    const double now = this->now();
    rereadAt_ = -1;
    if (spoken < position_) {
        take_.backs.append({position_, spoken, now});
        position_ = spoken;
        lastMove_ = now;
        // The time spent going back is no pause of the reader's.
        lastReach_ = now;
        return;
    }
    if (!heard.isEmpty() && heard.first().word >= position_ && heard.last().word < spoken)
        advanceHeard(spoken, heard, now);
    else
        advance(spoken, now);
}

void TakeRecorder::reach(qsizetype word, double at)
{
    // Silence around a pause of the player is the player's break, not the reader's.
    if (heldSinceReach_) {
        heldSinceReach_ = false;
    } else if (lastReach_ >= 0 && at - lastReach_ > pauseSeconds) {
        take_.pauses.append({word, lastReach_, at - lastReach_});
    } else if (lastReach_ >= 0) {
        readSeconds_ += at - lastReach_;
        readWords_ += 1;
    }
    take_.reached.append({word, at});
    lastReach_ = at;
}

void TakeRecorder::advanceHeard(qsizetype to, const QList<Heard> &heard, double now)
{
    // Times never run backwards, nor ahead of now.
    double floor = std::max(lastReach_, 0.0);
    const auto timeOf = [&](double at) { return std::clamp(at, floor, now); };
    qsizetype w = position_;
    for (qsizetype k = 0; k < heard.size(); ++k) {
        const Heard &h = heard[k];
        if (h.word < w)
            continue;
        const double at = timeOf(h.at);
        // Script words between two heard ones that no recognised word stands
        // for: a few, in the time it takes to say them, were said unheard; more
        // were passed over. A reader who says a whole sentence makes the
        // recogniser write something, if not those words.
        const qsizetype gap = h.word - w;
        const double start = lastReach_ >= 0 ? std::max(lastReach_, floor) : at;
        const bool sayable =
            gap <= unheardSlack && at - start >= double(gap) * fastestSecondsPerWord;
        const qsizetype unheard = sayable ? gap : 0;
        if (unheard < gap)
            take_.skips.append({w, h.word, at});
        for (qsizetype i = 0; i < unheard; ++i)
            reach(h.word - unheard + i, start + (at - start) * double(i + 1) / double(unheard + 1));
        reach(h.word, at);
        floor = at;
        w = h.word + 1;
    }
    if (w < to)
        take_.skips.append({w, to, now});
    lastMove_ = now;
    position_ = to;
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

void TakeRecorder::hearBehind(const QStringList &script, QList<HeardWord> &heard)
{
    if (!recording_)
        return;
    const qsizetype end = std::min(position_, qsizetype(script.size()));
    const auto timeOf = [&](double at) { return std::clamp(at, std::max(lastReach_, 0.0), now()); };
    qsizetype k = 0;
    while (k < heard.size()) {
        if (rereadAt_ >= 0 && rereadAt_ < end) {
            // A word misheard in the middle of a re-read is still read again,
            // when the next one goes on with it.
            const bool misheard = k + 1 < heard.size() && rereadAt_ + 1 < end &&
                                  WordMatching::same(heard[k + 1].word, script[rereadAt_ + 1]);
            if (WordMatching::same(heard[k].word, script[rereadAt_]) || misheard) {
                reach(rereadAt_++, timeOf(heard[k].at));
                heard.remove(k);
                continue;
            }
            // The reader goes on where the text stands: the last words of the
            // re-read were said unheard.
            if (end < script.size() && end - rereadAt_ <= rereadUnheard &&
                WordMatching::same(heard[k].word, script[end])) {
                const double start = std::max(lastReach_, 0.0);
                const double at = timeOf(heard[k].at);
                const qsizetype left = end - rereadAt_;
                for (qsizetype i = 1; rereadAt_ < end; ++i)
                    reach(rereadAt_++, start + (at - start) * double(i) / double(left + 1));
                rereadAt_ = -1;
                return;
            }
            if (k + 1 == heard.size())
                return; // the next word tells
        }
        rereadAt_ = -1;
        // Does a re-read begin here?
        if (heard.size() - k < rereadWords)
            return;
        const auto readAgainAt = [&](qsizetype j) {
            for (qsizetype i = 0; i < rereadWords; ++i)
                if (!WordMatching::same(heard[k + i].word, script[j + i]))
                    return false;
            return true;
        };
        qsizetype from = -1;
        for (qsizetype j = end - rereadWords; j >= std::max<qsizetype>(0, end - rereadReach); --j)
            if (readAgainAt(j)) {
                from = j;
                break;
            }
        if (from < 0) {
            ++k;
            continue;
        }
        take_.backs.append({position_, from, timeOf(heard[k].at)});
        rereadAt_ = from;
    }
}

QList<TakeRecorder::Heard> TakeRecorder::align(const QStringList &script, qsizetype from,
                                               qsizetype to, const QList<HeardWord> &heard)
{
    from = std::clamp(from, qsizetype(0), qsizetype(script.size()));
    to = std::clamp(to, from, qsizetype(script.size()));
    const qsizetype n = to - from;
    const qsizetype h = heard.size();
    const auto same = [&](qsizetype i, qsizetype j) {
        return WordMatching::same(heard[i].word, script[from + j]);
    };
    // cost[i][j]: heard[0, i) against script words [from, from + j).
    std::vector<std::vector<int>> cost(size_t(h + 1), std::vector<int>(size_t(n + 1)));
    for (qsizetype j = 0; j <= n; ++j)
        cost[0][size_t(j)] = int(j);
    for (qsizetype i = 1; i <= h; ++i) {
        cost[size_t(i)][0] = int(i);
        for (qsizetype j = 1; j <= n; ++j)
            cost[size_t(i)][size_t(j)] =
                std::min({cost[size_t(i - 1)][size_t(j - 1)] + (same(i - 1, j - 1) ? 0 : 1),
                          cost[size_t(i - 1)][size_t(j)] + 1, cost[size_t(i)][size_t(j - 1)] + 1});
    }
    QList<Heard> out;
    for (qsizetype i = h, j = n; i > 0 && j > 0;) {
        const int here = cost[size_t(i)][size_t(j)];
        if (here == cost[size_t(i - 1)][size_t(j - 1)] + (same(i - 1, j - 1) ? 0 : 1)) {
            out.prepend({from + j - 1, heard[i - 1].at});
            --i;
            --j;
        } else if (here == cost[size_t(i)][size_t(j - 1)] + 1) {
            --j;
        } else {
            --i;
        }
    }
    return out;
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
