#include "core/wordtracker.h"

#include "core/cuenotes.h"
#include "core/textcuts.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QSet>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTracker, "solvane.tracker", QtWarningMsg)

// Looked up when a problem arises, not at start-up: the translators are
// installed after static initialisation.
QString WordTracker::notAvailable()
{
    return QCoreApplication::translate(
        "WordTracker", "Speech recognition is not available on this device just now.");
}

QString WordTracker::noMicrophone()
{
    return QCoreApplication::translate("WordTracker", "No microphone was found.");
}

QString WordTracker::microphoneFailed()
{
    return QCoreApplication::translate("WordTracker", "The microphone could not be started.");
}

WordTracker::WordTracker(SpeechService *speech, AudioInputFactory audio, QObject *parent)
    : QObject(parent)
    , speech_(speech)
    , audio_(audio ? audio() : nullptr)
{}

WordTracker::~WordTracker()
{
    // The audio source must be stopped before the application quits.
    stop();
}

// ----- Matching state -----

void WordTracker::setSpoken(qsizetype spoken)
{
    // Never before the first word nor past the last.
    spoken = std::clamp(spoken, qsizetype(0), qsizetype(words_.size()));
    // Wherever the position is put, a far place still waiting for its
    // confirmation is no longer the question.
    pendingJump_ = -1;
    if (spoken_ == spoken)
        return;
    spoken_ = spoken;
    Q_EMIT spokenChanged();
}

void WordTracker::setSkipCueNotes(bool skip)
{
    if (skipCueNotes_ == skip)
        return;
    skipCueNotes_ = skip;
    // Every word may change: split the whole text again.
    const QString text = text_;
    text_.clear();
    wordText_.clear();
    ranges_.clear();
    words_.clear();
    load(text);
}

void WordTracker::load(const QString &text)
{
    if (text == text_)
        return;
    // The words come from the text with its cue notes blanked out, which keeps
    // every position, so the ranges hold for the text as shown.
    const QString words = CueNotes::spoken(text, skipCueNotes_);
    // An edit changes a short stretch of a long text: only that stretch, widened
    // to cut positions on both sides, is split again; the words before it stay
    // and the words after it move by the change in length.
    const auto [start, tail] = TextCuts::sharedEndsAtCuts(wordText_, words);
    const qsizetype oldEnd = wordText_.size() - tail;
    const qsizetype newEnd = words.size() - tail;
    const auto byLower = [](const TextRange &r, qsizetype at) { return r.lower < at; };
    const qsizetype first =
        std::lower_bound(ranges_.cbegin(), ranges_.cend(), start, byLower) - ranges_.cbegin();
    const qsizetype last =
        std::lower_bound(ranges_.cbegin(), ranges_.cend(), oldEnd, byLower) - ranges_.cbegin();
    WordMatching::Split middle = WordMatching::split(words.mid(start, newEnd - start));
    for (TextRange &r : middle.ranges) {
        r.lower += start;
        r.upper += start;
    }
    const qsizetype shift = newEnd - oldEnd;
    for (qsizetype i = last; i < ranges_.size(); ++i) {
        ranges_[i].lower += shift;
        ranges_[i].upper += shift;
    }
    ranges_.remove(first, last - first);
    words_.remove(first, last - first);
    ranges_.insert(first, middle.ranges.size(), TextRange{});
    words_.insert(first, middle.words.size(), QString());
    std::move(middle.ranges.begin(), middle.ranges.end(), ranges_.begin() + first);
    std::move(middle.words.begin(), middle.words.end(), words_.begin() + first);
    text_ = text;
    wordText_ = words;
    if (speech_ && recognizer_)
        recognizer_->setScript(wordText_);
    setSpoken(std::min(spoken_, qsizetype(words_.size())));
}

std::optional<Cuts> WordTracker::cuts() const
{
    if (ranges_.isEmpty())
        return std::nullopt;
    if (spoken_ >= 0 && spoken_ < ranges_.size()) {
        // What lies before the next word is said only as far as the last word said.
        const qsizetype said = spoken_ > 0 ? ranges_[spoken_ - 1].upper : 0;
        const TextRange &r = ranges_[spoken_];
        return Cuts{said, r.upper, r.lower};
    }
    return Cuts{text_.size(), text_.size()};
}

// ----- Live recognition -----

void WordTracker::setHeard(qsizetype heard)
{
    heard_ = heard;
    if (heard_ == 0)
        afterMatch_.clear();
}

void WordTracker::setRunning(bool running)
{
    if (running_ == running)
        return;
    running_ = running;
    Q_EMIT runningChanged();
}

void WordTracker::setProblem(const QString &problem)
{
    if (problem_ == problem)
        return;
    problem_ = problem;
    Q_EMIT problemChanged();
}

void WordTracker::setRecovering(bool recovering)
{
    if (recovering_ == recovering)
        return;
    recovering_ = recovering;
    Q_EMIT recoveringChanged();
}

void WordTracker::fail(const QString &problem)
{
    setProblem(problem);
    setRunning(false);
}

void WordTracker::start(bool withOwnMicrophone)
{
    // Tapped but not running: the microphone was lost and comes back by itself.
    if (running_ || tapped_)
        return;
    wanted_ = true;
    usesEngine_ = withOwnMicrophone;
    if (!speech_) {
        fail(notAvailable());
        return;
    }
    if (!audio_) {
        fail(noMicrophone());
        return;
    }
    QPointer<WordTracker> self(this);
    audio_->whenReady([self] {
        if (self && self->wanted_)
            self->begin();
    });
}

void WordTracker::begin()
{
    std::unique_ptr<SpeechRecognizer> recognizer = speech_->recognizer(speech_->currentLocale());
    if (!recognizer)
        recognizer = speech_->recognizer(QStringLiteral("en-US"));
    if (!recognizer || !recognizer->isAvailable()) {
        fail(notAvailable());
        return;
    }
    recognizer_ = std::move(recognizer);
    recognizer_->setScript(wordText_);
    SpeechRecognizer *heardBy = recognizer_.get();
    pronounce_ = [heardBy](const QString &word) { return heardBy->pronunciation(word); };
    recognizer_->setRecoveryHandler([this](bool recovering) { setRecovering(recovering); });
    setProblem(QString());

    if (usesEngine_ && !tapped_) {
        const AudioInput::Format format = audio_->format();
        if (!(format.sampleRate > 0) || format.channels <= 0) {
            fail(noMicrophone());
            return;
        }
        // The tap only hands the buffer to whichever request is current.
        audio_->installTap([this](const AudioInput::Buffer &buffer) {
            if (std::shared_ptr<RecognitionRequest> request = request_.load())
                request->append(buffer);
        });
        tapped_ = true;
        // The input calls back through the audio object the tracker owns, so
        // the handler cannot outlive the tracker.
        audio_->setStatusHandler([this](AudioInput::Status status) { onAudioStatus(status); });
        if (!audio_->start()) {
            audio_->setStatusHandler({});
            audio_->removeTap();
            tapped_ = false;
            fail(microphoneFailed());
            return;
        }
    }
    newTask();
    setRunning(true);
}

void WordTracker::onAudioStatus(AudioInput::Status status)
{
    if (!tapped_ || !wanted_)
        return;
    if (status == AudioInput::Status::capturing) {
        if (running_)
            return;
        // The microphone is back: listen from where the reader is now.
        setProblem(QString());
        newTask();
        setRunning(true);
        return;
    }
    // Nothing is heard until the input reports that it captures again; the
    // unfinished utterance ends here, and the tap stays for the return.
    if (task_)
        task_->cancel();
    task_.reset();
    if (std::shared_ptr<RecognitionRequest> request = request_.exchange(nullptr))
        request->endAudio();
    fail(status == AudioInput::Status::noDevice ? noMicrophone() : microphoneFailed());
}

void WordTracker::newTask()
{
    if (!recognizer_ || !wanted_)
        return;
    if (task_)
        task_->cancel();
    task_.reset();
    std::shared_ptr<RecognitionRequest> request = recognizer_->makeRequest();
    request_.store(request);
    heard_ = 0;
    afterMatch_.clear();
    request->expect(0, words_.mid(spoken_, expectedWords));
    const RecognitionRequest *madeFor = request.get();
    // Results arrive on any thread and are handled on the main thread. The task
    // is cancelled before the tracker goes (stop(), newTask()), and a cancelled
    // task calls nobody, so the handler may hold the tracker itself; a result
    // already posted is dropped with the tracker's pending events.
    task_ = recognizer_->startTask(
        request, [this, madeFor](std::optional<RecognitionResult> result, bool error) {
            QMetaObject::invokeMethod(
                this,
                [this, madeFor, result = std::move(result), error]() mutable {
                    onResult(madeFor, std::move(result), error);
                },
                Qt::QueuedConnection);
        });
}

void WordTracker::onResult(const RecognitionRequest *request,
                           std::optional<RecognitionResult> result, bool error)
{
    if (request_.load().get() != request || request == nullptr)
        return; // a replaced task, or stopped
    if (result) {
        handleWords(result->segments, result->isFinal, result->ages);
        if (result->readingEnded)
            readingEnded();
        if (error || result->isFinal)
            newTask();
        return;
    }
    if (error)
        newTask();
}

void WordTracker::handleWords(const QStringList &transcription, bool isFinal,
                              const QList<double> &ages)
{
    const bool timed = ages.size() == transcription.size();
    QStringList words;
    QList<double> wordAges;
    words.reserve(transcription.size());
    for (qsizetype i = 0; i < transcription.size(); ++i) {
        QString p = WordMatching::plain(transcription[i]);
        if (p.isEmpty())
            continue;
        words.append(std::move(p));
        if (timed)
            wordAges.append(ages[i]);
    }
    heard_ = std::min(heard_, qsizetype(words.size()));
    const QStringList fresh = words.mid(heard_);
    qsizetype from = spoken_;
    WordMatching::Advance step = WordMatching::advance(from, fresh, words_, isFinal);
    if (step.at == from && pendingJump_ >= 0) {
        // The reader has not gone on where the text stands; do the new words
        // go on from the far place the recent ones pointed to, each as written?
        // One word is not enough: the language model often carries its guess a
        // word further.
        const qsizetype needed =
            std::min(qsizetype(confirmingWords), qsizetype(words_.size()) - pendingJump_);
        bool goesOn = needed > 0 && fresh.size() >= needed;
        for (qsizetype i = 0; goesOn && i < needed; ++i)
            goesOn = WordMatching::same(fresh[i], words_[pendingJump_ + i]);
        if (goesOn) {
            const WordMatching::Advance there =
                WordMatching::advance(pendingJump_, fresh, words_, isFinal);
            qCDebug(lcTracker) << "the jump to" << pendingJump_ << "is confirmed by" << fresh;
            from = pendingJump_;
            step = there;
        }
    }
    heard_ += step.used;
    if (timed && step.used > 0)
        Q_EMIT wordsHeard(fresh.mid(0, step.used), wordAges.mid(heard_ - step.used, step.used));
    const bool moved = step.at != spoken_;
    if (moved) {
        // The words consumed after the one that made the last move matched nothing.
        qsizetype matched = 1;
        while (matched < step.used &&
               WordMatching::advance(from, fresh.mid(0, matched), words_).at != step.at)
            ++matched;
        afterMatch_ = fresh.mid(matched, step.used - matched);
        setSpoken(step.at);
    } else {
        afterMatch_.append(fresh.mid(0, step.used));
        if (pendingJump_ >= 0) {
            pendingAge_ += int(step.used);
            if (pendingAge_ >= anchorHistory) {
                qCDebug(lcTracker) << "no word went on from" << pendingJump_ << "; staying";
                pendingJump_ = -1;
            }
        }
    }
    reanchor(fresh.mid(0, step.used), moved);
    if (isFinal && spoken_ < words_.size() &&
        ScriptEnding::reached(spoken_, afterMatch_ + words.mid(heard_), words_, pronounce_)) {
        qCDebug(lcTracker) << "the last words were said:" << afterMatch_ + words.mid(heard_);
        setSpoken(words_.size());
    } else if (isFinal && spoken_ < words_.size() && endsAtFarPlace(words.mid(heard_))) {
        qCDebug(lcTracker) << "the reader went on to the end from" << pendingJump_;
        setSpoken(words_.size());
    }
    if (std::shared_ptr<RecognitionRequest> request = request_.load())
        request->expect(transcription.size(), words_.mid(spoken_, expectedWords));
}

// A far place among the script's last words leaves no next words to wait for:
// when the utterance ends there, what was heard after the match must be the
// rest of the script.
bool WordTracker::endsAtFarPlace(const QStringList &unconsumed) const
{
    if (pendingJump_ < 0 || words_.size() - pendingJump_ > ScriptEnding::within)
        return false;
    return WordMatching::advance(pendingJump_, unconsumed, words_, true).at == words_.size() ||
           ScriptEnding::reached(pendingJump_, unconsumed, words_, pronounce_);
}

void WordTracker::readingEnded()
{
    const qsizetype left = words_.size() - spoken_;
    if (left < 1 || left > ScriptEnding::within)
        return;
    qCDebug(lcTracker) << "the reader fell silent after the last words";
    setSpoken(words_.size());
}

// Once the position falls more than a few words behind the reader, the
// look-ahead of advance() can no longer reach them. When recent words have
// stopped moving the position, look further ahead for the place those words fit
// clearly better than anywhere else, and continue from there.
void WordTracker::reanchor(const QStringList &consumed, bool moved)
{
    // Only words that matched nothing tell where the reader went since.
    if (moved) {
        recent_ = afterMatch_;
        stalled_ = int(recent_.size());
    } else {
        recent_.append(consumed);
        stalled_ += int(consumed.size());
    }
    if (recent_.size() > anchorHistory)
        recent_ = recent_.mid(recent_.size() - anchorHistory);
    if (stalled_ < stallWords)
        return;
    const qsizetype found = WordMatching::anchor(spoken_, recent_, words_);
    if (found <= spoken_)
        return;
    // A far place is taken only once the next words go on from it. Over a
    // television, an ad-lib or a misheard number, the language model can write a
    // few words of a later sentence in a row; a reader who really went there
    // goes on reading from it.
    if (found - spoken_ > WordMatching::anchorNear) {
        if (found != pendingJump_) {
            qCDebug(lcTracker) << "a jump from" << spoken_ << "to" << found
                               << "waits for the next words";
            pendingJump_ = found;
            pendingAge_ = 0;
        }
        return;
    }
    qCDebug(lcTracker) << "re-anchored from" << spoken_ << "to" << found << "on" << recent_;
    setSpoken(found);
    stalled_ = 0;
    recent_.clear();
    afterMatch_.clear();
}

void WordTracker::stop()
{
    wanted_ = false;
    if (task_)
        task_->cancel();
    task_.reset();
    if (std::shared_ptr<RecognitionRequest> request = request_.exchange(nullptr))
        request->endAudio();
    if (tapped_) {
        audio_->stop();
        audio_->removeTap();
        audio_->setStatusHandler({});
        tapped_ = false;
    }
    setRecovering(false);
    setRunning(false);
}
