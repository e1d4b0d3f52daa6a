/*
 * Keeps a sliding window of per-frame scores and measures new words against its median. learn()
 * moves the median; fits() only reads it and lets through what cannot be judged.
 */
#include "speech/acousticfit.h"

#include <algorithm>
#include <vector>

namespace {
double perFrame(const WordEvidence::TimedWord &w)
{
    return double(w.acousticScore) / double(w.frames());
}

// The length test also keeps perFrame() from dividing by zero.
bool judged(const WordEvidence::TimedWord &w)
{
    return w.acousticScore < 0 && w.frames() >= AcousticFit::shortestFrames;
}
} // namespace

void AcousticFit::learn(const QList<WordEvidence::TimedWord> &words)
{
    bool changed = false;
    for (const WordEvidence::TimedWord &w : words) {
        if (!judged(w))
            continue;
        scores_.push_back(perFrame(w));
        if (scores_.size() > keptWords)
            scores_.pop_front();
        changed = true;
    }
    if (!changed || scores_.size() < neededWords)
        return;
    std::vector<double> sorted(scores_.cbegin(), scores_.cend());
    const auto middle = sorted.begin() + std::ptrdiff_t(sorted.size() / 2);
    // Only the middle element needs its sorted place: of 20 scores, the eleventh smallest.
    std::nth_element(sorted.begin(), middle, sorted.end());
    typical_ = *middle;
}

bool AcousticFit::fits(const WordEvidence::TimedWord &w) const
{
    if (!typical_ || *typical_ >= 0 || !judged(w))
        return true;
    // Scores are negative, so the ratio lowers the bar: a median of -5 accepts -9 and refuses -12.
    return perFrame(w) >= *typical_ * worstRatio;
}
