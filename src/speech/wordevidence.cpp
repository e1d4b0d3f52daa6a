/*
 * Tests each recognised word for a plausible length and then for enough loud frames, and keeps the
 * words that pass both in their order.
 */
#include "speech/wordevidence.h"

#include <algorithm>

bool WordEvidence::heard(const TimedWord &w, const std::vector<float> &levels, float threshold,
                         int phones)
{
    const int frames = w.frames();
    if (frames <= 0)
        return false;
    // A word of three phones may take up to 3 * 30 + 30 = 120 frames, or 1.2 s.
    if (phones > 0 && frames > phones * framesPerPhone + slackFrames)
        return false;
    int voiced = 0;
    int known = 0;
    for (int f = std::max(w.startFrame, 0); f <= w.endFrame; ++f) {
        if (std::size_t(f) >= levels.size())
            break;
        ++known;
        // A frame exactly at the threshold is not voiced.
        if (levels[std::size_t(f)] > threshold)
            ++voiced;
    }
    // Frames not measured yet (the newest word's end) decide nothing.
    return known == 0 || double(voiced) >= voicedShare * double(known);
}

QStringList WordEvidence::heardWords(const QList<TimedWord> &words,
                                     const std::vector<float> &levels, float threshold,
                                     const std::function<int(const QString &)> &phones)
{
    QStringList out;
    for (const TimedWord &w : words)
        if (heard(w, levels, threshold, phones ? phones(w.word) : 0))
            out.append(w.word);
    return out;
}
