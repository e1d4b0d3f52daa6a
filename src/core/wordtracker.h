#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

#include "core/audioinput.h"
#include "core/scriptending.h"
#include "core/speechrecognizer.h"
#include "core/wordmatching.h"

// Follows the reader through the script: cuts the text into comparable words,
// moves `spoken` forward as recognised words arrive, and runs live on-device
// recognition on its own microphone.
class WordTracker : public QObject {
    Q_OBJECT
    Q_PROPERTY(qsizetype spoken READ spoken WRITE setSpoken NOTIFY spokenChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
    Q_PROPERTY(bool recovering READ recovering NOTIFY recoveringChanged)

public:
    // ----- Messages, in the user's language -----
    [[nodiscard]] static QString notAvailable();
    [[nodiscard]] static QString noMicrophone();
    [[nodiscard]] static QString microphoneFailed();

    // Without a speech service or microphone, following reports "not available".
    explicit WordTracker(SpeechService *speech = nullptr, AudioInputFactory audio = {},
                         QObject *parent = nullptr);
    ~WordTracker() override;
    Q_DISABLE_COPY_MOVE(WordTracker)

    [[nodiscard]] const QString &text() const { return text_; }
    [[nodiscard]] const QList<TextRange> &ranges() const { return ranges_; }
    [[nodiscard]] const QStringList &words() const { return words_; }
    [[nodiscard]] qsizetype spoken() const { return spoken_; }
    void setSpoken(qsizetype spoken);
    [[nodiscard]] std::optional<Cuts> cuts() const;
    // The words to light in `shown`, for the panel and the phone alike: only
    // while following, and only when `shown` is the very text this tracker cut
    // into words (not one edited or chosen since).
    [[nodiscard]] std::optional<Cuts> litCuts(const QString &shown, bool following) const
    {
        return following && shown == text_ ? cuts() : std::nullopt;
    }
    void load(const QString &text);
    // Whether the words in cue notes are left out of `words` (and of what the
    // recogniser is told to expect); on by default.
    void setSkipCueNotes(bool skip);
    [[nodiscard]] bool skipCueNotes() const { return skipCueNotes_; }

    [[nodiscard]] bool running() const { return running_; }
    [[nodiscard]] QString problem() const { return problem_; }
    // The recogniser failed while listening and is being started again; the
    // position holds meanwhile.
    [[nodiscard]] bool recovering() const { return recovering_; }
    [[nodiscard]] qsizetype heard() const { return heard_; }
    void setHeard(qsizetype heard);
    [[nodiscard]] bool wanted() const { return wanted_; }
    [[nodiscard]] bool tapped() const { return tapped_; }

    void start(bool withOwnMicrophone);
    void stop();

    // Re-anchoring: after this many consumed words that did not move the position,
    // the last `anchorHistory` recognised words are aligned with the script ahead
    // (see WordMatching::anchor()).
    static constexpr int stallWords = 3;
    static constexpr int anchorHistory = 8;
    // A jump beyond the near look-ahead is taken once this many following words
    // go on from the far place, each heard as written.
    static constexpr int confirmingWords = 2;
    // Script words from `spoken` on that the current request is told to expect.
    static constexpr int expectedWords = 8;

    // Handles one result for the current task as the recogniser would deliver it;
    // public so tests can drive the matching without a recogniser. A final result
    // ends an utterance, where the reader may have said the last words unheard.
    // `ages` tell, word by word, how many seconds ago the reader said it (see
    // RecognitionResult::ages); without them nothing tells when words were said.
    void handleWords(const QStringList &transcription, bool isFinal = false,
                     const QList<double> &ages = {});
    // The recogniser heard the reader say something after the last recognised
    // word and fall silent: with one or two words left, they were said.
    void readingEnded();
    // Where the phones of recognised and script words come from; the recogniser's
    // dictionary once following runs. Without one, words sound like their letters.
    void setPronounce(ScriptEnding::Pronounce pronounce) { pronounce_ = std::move(pronounce); }

Q_SIGNALS:
    // Recognised words (plain forms) just consumed, and how many seconds ago
    // each was said; before any move of `spoken` they make.
    void wordsHeard(const QStringList &words, const QList<double> &ages);
    void spokenChanged();
    void runningChanged();
    void problemChanged();
    void recoveringChanged();

private:
    void begin();
    void newTask();
    void onResult(const RecognitionRequest *request, std::optional<RecognitionResult> result,
                  bool error);
    void onAudioStatus(AudioInput::Status status);
    void setRunning(bool running);
    void setProblem(const QString &problem);
    void setRecovering(bool recovering);
    void fail(const QString &problem);
    void reanchor(const QStringList &consumed, bool moved);
    [[nodiscard]] bool endsAtFarPlace(const QStringList &unconsumed) const;

    // Matching state
    QString text_;
    QString wordText_; // text_ as its words are taken from: its cue notes blanked out
    bool skipCueNotes_ = true;
    QList<TextRange> ranges_;
    QStringList words_;
    qsizetype spoken_ = 0;

    // Live state
    SpeechService *speech_;
    std::unique_ptr<AudioInput> audio_;
    std::unique_ptr<SpeechRecognizer> recognizer_;
    // Read by the audio thread's tap, replaced on the main thread.
    std::atomic<std::shared_ptr<RecognitionRequest>> request_;
    std::unique_ptr<RecognitionTask> task_;
    bool running_ = false;
    QString problem_;
    bool recovering_ = false;
    bool tapped_ = false;
    bool usesEngine_ = true;
    qsizetype heard_ = 0;
    bool wanted_ = false;
    QStringList recent_;     // the last recognised words consumed, newest last
    int stalled_ = 0;        // consumed words since the position last moved
    QStringList afterMatch_; // consumed words of this task since the position last moved
    // A place far ahead that the recent words fit, taken once the next words go on from it.
    qsizetype pendingJump_ = -1;
    int pendingAge_ = 0; // words consumed since it was found
    ScriptEnding::Pronounce pronounce_;
};
