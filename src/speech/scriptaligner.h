#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Follows a reader through a known script from an acoustic model's per-frame
// token log-probabilities (a CTC model: one token, a blank or a word separator
// each frame). Rather than transcribing freely, it searches the script's own
// token sequence online:
// - each token loops on itself and on blanks, so a word may take any time;
// - a word may be left out, at a cost that grows with how many are skipped;
// - at a sentence or line start the reader may start again (a re-read);
// - at every word boundary a garbage loop, which scores every frame as its
//   best token less a toll, absorbs what is not the script's next words:
//   ad-libs, fillers, another voice, noise.
// A position (words said) is committed only when every state past it beats
// every state before it by a margin, and has done so for several frames in a
// row; so sound that the garbage loop or staying put explains as well never
// moves it. It never moves back: a re-read is followed but only commits again
// once it passes the committed position.
class ScriptAligner {
public:
    struct Word {
        std::vector<int> tokens; // the word as the model spells it
        bool restart = false;    // it starts a sentence or a line
    };
    struct Tokens {
        int count = 0;      // size of each frame of log-probabilities
        int blank = 0;      // the CTC blank
        int separator = -1; // the token between words, or -1
    };
    // Penalties are in the model's log-probability units (nats), per frame
    // where they say so. Frames are typically 20 ms.
    struct Tuning {
        float tokenStep = 0.5f;    // moving on to the next token
        float tokenSkip = 5.0f;    // leaving one token of a word out (a name spelt differently)
        float skipFirst = 6.0f;    // leaving words out: this once...
        float skipPerWord = 1.0f;  // ...and this for each word left out
        float restart = 6.0f;      // going back to a sentence or line start
        float garbageEnter = 2.0f; // turning aside into the garbage loop
        float garbageFrame = 1.0f; // each frame spent there
        float margin = 4.0f;       // lead a position needs over everything before it
        int holdFrames = 4;        // frames in a row it must keep that lead
        int reachAhead = 80;       // words ahead of the committed position searched
        int reachBack = 60;        // words behind it kept for re-reads
    };

    ScriptAligner(std::vector<Word> words, Tokens tokens, Tuning tuning);
    ScriptAligner(std::vector<Word> words, Tokens tokens)
        : ScriptAligner(std::move(words), tokens, Tuning{})
    {}

    // Starts the search afresh with `words` already said (the listener's place).
    void reset(std::size_t words);
    // One frame of log-probabilities, `Tokens::count` of them.
    void push(std::span<const float> logProbs);
    // No more audio: commits what leads now, without waiting for it to hold.
    void finish();

    // How many of the script's words have been said.
    [[nodiscard]] std::size_t committed() const { return committed_; }
    [[nodiscard]] std::size_t wordCount() const { return words_.size(); }
    // The position the best path is at right now (may be behind for a re-read).
    [[nodiscard]] std::size_t bestPosition() const { return best_; }

private:
    // The furthest position that leads everything before it by the margin now.
    std::size_t leadingPosition();
    void step(std::span<const float> logProbs);
    void commit(std::size_t position);
    void forgetOutside();

    std::vector<Word> words_;
    Tokens tokens_;
    Tuning tuning_;
    // The search's states: for each token of the script its own loop and the
    // blank after it; for each word boundary (before word b, and after the last
    // word) the pause before the word and the garbage loop.
    std::vector<std::size_t> firstToken_; // per word, index into the token arrays
    std::vector<int> tokenOf_;            // per token, the model's token id
    std::vector<std::size_t> wordOf_;     // per token, its word
    std::vector<float> loop_, blank_;     // per token
    std::vector<float> pause_, garbage_;  // per boundary
    std::vector<float> byPosition_;       // per boundary, scratch
    std::vector<std::size_t> leads_;      // leading positions of the recent frames
    std::size_t committed_ = 0;
    std::size_t best_ = 0;
    std::size_t lo_ = 0, hi_ = 0; // boundaries searched: [lo_, hi_]
};
