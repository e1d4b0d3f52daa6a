/*
 * Runs a Viterbi search over the script's tokens, one frame at a time, within a window of words
 * around the committed position. Each push() advances every state in the window by one frame,
 * works out which position leads, and commits the lowest of the last few leads. Committing moves
 * the window on and clears the states that fall behind it. Scores are sums of log-probabilities
 * less penalties, shifted so that the best is zero; only their differences matter.
 */
#include "speech/scriptaligner.h"

#include <algorithm>

namespace {
// A state that cannot be reached. Finite, so that sums stay ordered.
constexpr float unreachable = -1e9f;
} // namespace

ScriptAligner::ScriptAligner(std::vector<Word> words, Tokens tokens, Tuning tuning)
    : words_(std::move(words))
    , tokens_(tokens)
    , tuning_(tuning)
{
    // With zero frames push() would empty leads_ and then take the minimum of nothing.
    tuning_.holdFrames = std::max(1, tuning_.holdFrames);
    for (std::size_t w = 0; w < words_.size(); ++w) {
        // Word w owns the tokens from firstToken_[w] up to firstToken_[w + 1], and a closing entry
        // after the loop makes that hold for the last word too. Words of 2, 0 and 3 tokens give 0,
        // 2, 2, 5.
        firstToken_.push_back(tokenOf_.size());
        for (int token : words_[w].tokens) {
            tokenOf_.push_back(token);
            wordOf_.push_back(w);
        }
    }
    firstToken_.push_back(tokenOf_.size());
    loop_.assign(tokenOf_.size(), unreachable);
    blank_.assign(tokenOf_.size(), unreachable);
    pause_.assign(words_.size() + 1, unreachable);
    garbage_.assign(words_.size() + 1, unreachable);
    byPosition_.assign(words_.size() + 1, unreachable);
    reset(0);
}

void ScriptAligner::reset(std::size_t words)
{
    std::fill(loop_.begin(), loop_.end(), unreachable);
    std::fill(blank_.begin(), blank_.end(), unreachable);
    std::fill(pause_.begin(), pause_.end(), unreachable);
    std::fill(garbage_.begin(), garbage_.end(), unreachable);
    committed_ = std::min(words, words_.size());
    best_ = committed_;
    // The only state alive at the start is the pause before the next word, so every path begins
    // there.
    pause_[committed_] = 0;
    leads_.clear();
    // The window opens at the starting place and its lower end never moves back, so a re-read
    // cannot go to words before it until the next reset.
    lo_ = committed_;
    hi_ = committed_;
    forgetOutside();
}

void ScriptAligner::push(std::span<const float> logProbs)
{
    // A frame of the wrong size is dropped whole: the scores and the recent leads stay as they
    // were.
    if (static_cast<int>(logProbs.size()) != tokens_.count)
        return;
    step(logProbs);
    const std::size_t lead = leadingPosition();
    leads_.push_back(lead);
    if (leads_.size() > static_cast<std::size_t>(tuning_.holdFrames))
        leads_.erase(leads_.begin());
    // The lowest lead of the full window is the one that held throughout: leads of 7, 8, 7 and 9
    // commit 7. After a reset nothing is committed until holdFrames frames have come in.
    if (leads_.size() == static_cast<std::size_t>(tuning_.holdFrames))
        commit(*std::min_element(leads_.begin(), leads_.end()));
}

void ScriptAligner::finish()
{
    commit(leadingPosition());
    leads_.clear();
}

void ScriptAligner::commit(std::size_t position)
{
    if (position <= committed_)
        return;
    committed_ = position;
    forgetOutside();
}

// Moves the window to the committed position. With 100 words committed, 60 back and 80 ahead it
// covers boundaries 40 to 180. Only states dropping out at the back need clearing; those beyond
// hi_ have not been written since the reset and are still unreachable.
void ScriptAligner::forgetOutside()
{
    const std::size_t n = words_.size();
    const std::size_t back = static_cast<std::size_t>(std::max(0, tuning_.reachBack));
    const std::size_t ahead = static_cast<std::size_t>(std::max(1, tuning_.reachAhead));
    const std::size_t lo = committed_ > back ? committed_ - back : 0;
    for (std::size_t b = lo_; b < lo; ++b) {
        pause_[b] = garbage_[b] = unreachable;
        for (std::size_t k = firstToken_[b]; k < firstToken_[b + 1]; ++k)
            loop_[k] = blank_[k] = unreachable;
    }
    lo_ = std::max(lo_, lo);
    hi_ = std::min(n, committed_ + ahead);
}

void ScriptAligner::step(std::span<const float> lp)
{
    // A pause takes a blank or a separator, whichever scores better in this frame; a model with no
    // separator leaves just the blank.
    const float pauseEmits =
        std::max(lp[tokens_.blank], tokens_.separator >= 0 ? lp[tokens_.separator] : unreachable);
    // If the best token scores -0.1 and the toll is 1, garbage scores -1.1, so a script token at
    // -3 loses 1.9 to it in this frame.
    const float garbageEmits = *std::max_element(lp.begin(), lp.end()) - tuning_.garbageFrame;
    const float blankEmits = lp[tokens_.blank];

    // Where each boundary stands after the last frame: paused, turned aside, or
    // just done with the word before it (an empty word passes straight through).
    std::vector<float> at(hi_ + 1 - lo_, unreachable);
    auto wordEnd = [&](std::size_t w) {
        const std::size_t first = firstToken_[w], end = firstToken_[w + 1];
        // An empty word has no states, so its end is the boundary before it. That value is ready
        // because the loop below fills the boundaries in rising order.
        return end > first ? loop_[end - 1] : at[w - lo_];
    };
    for (std::size_t b = lo_; b <= hi_; ++b) {
        float v = std::max(pause_[b], garbage_[b]);
        if (b > lo_)
            v = std::max(v, wordEnd(b - 1));
        at[b - lo_] = v;
    }

    // How well each word may be entered: from its own boundary, by leaving out
    // the words before it, or by going back to it to read again.
    std::vector<float> enter(hi_ - lo_, unreachable);
    // Carries the best earlier boundary along, taking off skipPerWord for each word passed.
    // Leaving out three words at the default penalties costs 3 here and 6 for skipFirst, 9 in all.
    float skipped = unreachable;
    for (std::size_t w = lo_; w < hi_; ++w) {
        float v = at[w - lo_];
        if (w > lo_) {
            skipped = std::max(skipped, at[w - 1 - lo_]) - tuning_.skipPerWord;
            v = std::max(v, skipped - tuning_.skipFirst);
        }
        if (words_[w].restart) {
            // Going back costs the same from any boundary up to reachBack words later, however far
            // the jump.
            const std::size_t last = std::min(hi_, w + static_cast<std::size_t>(tuning_.reachBack));
            float later = unreachable;
            for (std::size_t b = w + 1; b <= last; ++b)
                later = std::max(later, at[b - lo_]);
            v = std::max(v, later - tuning_.restart);
        }
        enter[w - lo_] = v;
    }

    const std::size_t tokensEnd = firstToken_[hi_];
    // The scores of the last frame are copied because the loop below overwrites them. Reading the
    // new ones would let a path run through several tokens in a single frame.
    std::vector<float> loop(loop_.begin() + firstToken_[lo_], loop_.begin() + tokensEnd);
    std::vector<float> blank(blank_.begin() + firstToken_[lo_], blank_.begin() + tokensEnd);
    const std::size_t base = firstToken_[lo_];
    for (std::size_t w = lo_; w < hi_; ++w) {
        const std::size_t first = firstToken_[w], end = firstToken_[w + 1];
        const float in = enter[w - lo_];
        for (std::size_t k = first; k < end; ++k) {
            const std::size_t j = k - first;
            float v = loop[k - base];
            if (j == 0) {
                v = std::max(v, in - tuning_.tokenStep);
            } else {
                v = std::max(v, blank[k - 1 - base] - tuning_.tokenStep);
                // CTC merges a token repeated without a blank between, so two equal tokens in a
                // row can only be told apart by way of the blank.
                if (tokenOf_[k] != tokenOf_[k - 1])
                    v = std::max(v, loop[k - 1 - base] - tuning_.tokenStep);
            }
            // Leaves out the one token before this one. A word's last token cannot be left out,
            // since the word ends only from there.
            const float skip = tuning_.tokenSkip + tuning_.tokenStep;
            if (j == 1)
                v = std::max(v, in - skip);
            else if (j >= 2)
                v = std::max(v, std::max(loop[k - 2 - base], blank[k - 2 - base]) - skip);
            loop_[k] = v + lp[tokenOf_[k]];
            // The last token has no blank of its own: the pause at the next boundary takes those
            // frames.
            blank_[k] =
                k + 1 < end ? std::max(blank[k - base], loop[k - base]) + blankEmits : unreachable;
        }
    }
    for (std::size_t b = lo_; b <= hi_; ++b) {
        // Out of the garbage loop back into the pause: otherwise the only way
        // back to frames of blank, which a pause explains for nothing, would be
        // to walk on into the script's next words.
        float paused = std::max(pause_[b], garbage_[b]);
        if (b > lo_) {
            const std::size_t first = firstToken_[b - 1], end = firstToken_[b];
            // Uses the copied scores, not wordEnd(), which would now read this frame's values and
            // count the frame twice.
            paused = std::max(paused, end > first ? loop[end - 1 - base] : at[b - 1 - lo_]);
        }
        pause_[b] = paused + pauseEmits;
        garbage_[b] = std::max(garbage_[b], at[b - lo_] - tuning_.garbageEnter) + garbageEmits;
    }

    // Keep the best at zero so that long readings stay well inside float range.
    float top = unreachable;
    for (std::size_t b = lo_; b <= hi_; ++b)
        top = std::max({top, pause_[b], garbage_[b]});
    for (std::size_t k = firstToken_[lo_]; k < tokensEnd; ++k)
        top = std::max({top, loop_[k], blank_[k]});
    // Scores of -3 and -7 become 0 and -4. The floor keeps unreachable states from sinking further
    // with each frame.
    auto settle = [top](float &v) { v = std::max(unreachable, v - top); };
    for (std::size_t b = lo_; b <= hi_; ++b) {
        settle(pause_[b]);
        settle(garbage_[b]);
    }
    for (std::size_t k = firstToken_[lo_]; k < tokensEnd; ++k) {
        settle(loop_[k]);
        settle(blank_[k]);
    }
}

std::size_t ScriptAligner::leadingPosition()
{
    // A state's position is the words it has said: a word counts once its last
    // token is under way.
    std::vector<float> &best = byPosition_;
    for (std::size_t b = lo_; b <= hi_; ++b)
        best[b] = std::max(pause_[b], garbage_[b]);
    for (std::size_t k = firstToken_[lo_]; k < firstToken_[hi_]; ++k) {
        const std::size_t w = wordOf_[k];
        // In a word of three tokens at index 4, the first two count as position 4 and the third as
        // position 5.
        const std::size_t position = k + 1 == firstToken_[w + 1] ? w + 1 : w;
        best[position] = std::max({best[position], loop_[k], blank_[k]});
    }
    // A tie goes to the earlier position, so equal evidence does not move the reader on.
    std::size_t top = lo_;
    for (std::size_t b = lo_; b <= hi_; ++b)
        if (best[b] > best[top])
            top = b;
    best_ = top;

    // Position p leads if the best score is at least the margin above everything before p. With
    // scores -9, -5, -2 and 0 from lo_ on and a margin of 4, the second position after lo_ is the
    // furthest to pass: it leads by 5, the third only by 2. What lies before p can only grow, so
    // the first failure ends the walk.
    std::size_t lead = committed_;
    float before = unreachable;
    for (std::size_t p = lo_ + 1; p <= top; ++p) {
        before = std::max(before, best[p - 1]);
        if (best[top] - before < tuning_.margin)
            break;
        lead = std::max(lead, p);
    }
    return lead;
}
