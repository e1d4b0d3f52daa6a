#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

#include "core/take.h"

// Turns the moves of the reading position during a take into a Take: each word
// reached and when, stretches passed over, words read again, and pauses. With
// the words the recogniser heard and when, those decide; without, the moments
// of the moves do. It runs on the main thread at every move and every result,
// so its work is bounded by the few dozen words heard since the last move.
class TakeRecorder {
public:
    using Clock = std::function<double()>; // seconds, monotonic

    // Nothing reached for longer than this is a pause.
    static constexpr double pauseSeconds = 1.5;
    // Until the take has its own pace, a reader is taken to say this many words a
    // second (150 a minute, an unhurried speaker).
    static constexpr double defaultWordsPerSecond = 2.5;
    // Words the take's own pace needs before it replaces the default.
    static constexpr int ownPaceWords = 8;
    // A jump counts as passing over words only beyond this many words more than
    // the time since the last move allows to read: the recogniser hands words
    // over late and in bursts of up to four or five, which are never a skip.
    static constexpr qsizetype skipSlack = 4;

    explicit TakeRecorder(Clock clock = steadyClock());

    [[nodiscard]] static Clock steadyClock();

    // Begins a take of a script of `words` words at the first word.
    void start(const QUuid &scriptId, qsizetype words, const QByteArray &textDigest);
    [[nodiscard]] bool recording() const { return recording_; }
    // A word the recogniser heard the reader say, at `at` seconds of take time.
    struct Heard {
        qsizetype word = 0;
        double at = 0;
    };
    // A recognised word (plain form) and when it was said, in take time.
    struct HeardWord {
        QString word;
        double at = 0;
    };
    // Which of the script words [from, to) the `heard` words were: the alignment
    // with the fewest misheard, missing and extra words. A misheard word was
    // still said; a script word with no heard word was not heard.
    [[nodiscard]] static QList<Heard> align(const QStringList &script, qsizetype from, qsizetype to,
                                            const QList<HeardWord> &heard);

    // A reader who goes back over earlier words without moving the text: this
    // many heard in a row, as written, somewhere in the `rereadReach` script
    // words before the position, are read again.
    static constexpr qsizetype rereadWords = 4;
    static constexpr qsizetype rereadReach = 80;
    // A re-read this close to the position when the reader goes on from the
    // position was read to its end.
    static constexpr qsizetype rereadUnheard = 2;
    // Takes the words of `heard` (oldest first) that read again script words
    // behind the position out of it, as words read twice.
    void hearBehind(const QStringList &script, QList<HeardWord> &heard);

    // Up to this many script words between two heard ones, with no recognised
    // word for them, were still said when there was time to say them: the
    // recogniser misses short words, names and numbers. A longer run, or one
    // without the time, was passed over.
    static constexpr qsizetype unheardSlack = 5;
    // Nobody reads faster than this (400 words a minute).
    static constexpr double fastestSecondsPerWord = 0.15;

    // The reading position is now `spoken` (the number of words said). With
    // `heard`, the words of the move the recogniser heard and when; without,
    // the words and their times are judged from the moment of the move.
    void moveTo(qsizetype spoken, const QList<Heard> &heard = {});
    // Ends the take: it, or nothing when no word was reached.
    std::optional<Take> finish();
    // Drops the take under way.
    void discard();
    // The player was paused (true) or plays on (false). The take's clock stands
    // still in between: time the reader chose not to read is neither reading
    // nor a pause of theirs.
    void setHeld(bool held);
    [[nodiscard]] bool held() const { return heldSince_ >= 0; }

    [[nodiscard]] const Take &take() const { return take_; }
    [[nodiscard]] qsizetype position() const { return position_; }
    [[nodiscard]] qsizetype wordsReached() const { return take_.reached.size(); }
    // Seconds of the take so far, the player's pauses left out; 0 when none runs.
    [[nodiscard]] double elapsed() const;

private:
    // Take time now: clock time since the start, less the time held.
    [[nodiscard]] double now() const;
    [[nodiscard]] double secondsPerWord() const;
    void advance(qsizetype to, double now);
    void advanceHeard(qsizetype to, const QList<Heard> &heard, double now);
    void reach(qsizetype word, double at);

    Clock clock_;
    Take take_;
    bool recording_ = false;
    double startedAt_ = 0;        // clock time of the start
    double heldFor_ = 0;          // clock seconds held before the current hold
    double heldSince_ = -1;       // clock time the current hold began, or -1
    bool heldSinceReach_ = false; // the player was paused since the last word reached
    double lastMove_ = 0;         // take time of the last move of the position
    double lastReach_ = -1;       // take time of the last word reached, or -1
    qsizetype position_ = 0;
    qsizetype rereadAt_ = -1; // the next word of a re-read under way, or -1
    // The take's own pace: reading time and words over the moves without a pause.
    double readSeconds_ = 0;
    qsizetype readWords_ = 0;
};
