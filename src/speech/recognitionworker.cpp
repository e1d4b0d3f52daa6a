/*
 * Turns queued audio into recognised words on a thread of its own, which takes its work from a
 * mailbox. Each round empties the mailbox under its mutex, then works without the lock: it learns
 * a script, begins or cancels a task, and decodes audio in chunks of fixed size. Decoded words
 * pass the evidence check and the stable feed before the task's handler gets them, first in
 * partial results and then in a final one. The statistics have a separate mutex, because other
 * threads read them. While no cepstral mean is known, a first utterance that lasts long enough is
 * decoded twice.
 */
#include "speech/recognitionworker.h"

#include <QElapsedTimer>

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "speech/cepstralfile.h"
#include "speech/lexicon.h"
#include "speech/pocketsphinxdecoder.h"
#include "speech/readingevidence.h"
#include "speech/scriptmodel.h"
#include "speech/speechlog.h"
#include "speech/stablefeed.h"
#include "speech/wordevidence.h"

// ----- The decoding thread -----

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

} // namespace

// What the decoding thread works with. It refers to members of the worker that owns it, so the
// thread must be stopped before those are destroyed.
struct RecognitionWorker::Impl {
    QString acousticModel;
    QString dictionary;
    QString cepstralFile;
    RecognitionMailbox &mailbox;
    std::atomic<bool> &failed;
    DecoderSounds &sounds;
    RecognitionWorker &owner;
    std::shared_ptr<const Lexicon> lexicon;

    std::unique_ptr<ScriptModelBuilder> builder;
    std::optional<ScriptModel> pendingModel; // built, not yet in the decoder
    QString learnt;                          // the text the decoder's model was built from
    std::unique_ptr<PocketSphinxDecoder> decoder;

    // The state of one utterance for one request. begin() makes it anew, so neither words nor
    // times pass from one task to the next.
    struct Task {
        std::shared_ptr<PocketSphinxRequest> request;
        std::shared_ptr<TaskHandler> handler;
        std::uint64_t id = 0;
        StableFeed feed;
        // Kept after it has been given to the feed, because a second decoding starts with a new
        // feed that needs it again.
        std::optional<std::pair<qsizetype, QStringList>> expectation;
        bool speechSeen = false;
        double utteranceSeconds = 0;
        QList<double> handedEnds; // audio time each handed-over word ended
    };
    std::optional<Task> task;
    // The request whose utterance ended last; audio it still receives belongs to the next task.
    std::shared_ptr<PocketSphinxRequest> finished;
    Clock::time_point finishedAt;
    std::vector<std::int16_t> pcm; // 16 kHz audio not yet decoded
    // Until the cepstral mean has been measured on this speaker, the first
    // utterance's audio is kept, and decoded again once it has been.
    bool calibrated = false;
    std::optional<std::vector<float>> voice; // the reader's mean from an earlier worker
    std::vector<std::int16_t> firstUtterance;
    std::size_t replaying = 0; // samples at the front of `pcm` decoded before

    ReadingEvidence evidence;

    mutable std::mutex statsMutex;
    Stats stats;
    Clock::time_point lastSave = Clock::now();

    Impl(QString model, QString dict, QString cmn, RecognitionMailbox &box, std::atomic<bool> &f,
         DecoderSounds &s, RecognitionWorker &o)
        : acousticModel(std::move(model))
        , dictionary(std::move(dict))
        , cepstralFile(std::move(cmn))
        , mailbox(box)
        , failed(f)
        , sounds(s)
        , owner(o)
    {}

    void run();
    void learn(const QString &text);
    void applyPendingModel();
    void begin(RecognitionMailbox::NewTask &&t);
    void decode(std::vector<MonoPiece> &&pieces, PocketSphinxRequest &from);
    void decodeChunks();
    void endTask(bool error);
    void deliver(bool isFinal, bool error);
    bool loadCepstralMean();
    void saveCepstralMean();
    void addBusy(double audio, double busy);
    [[nodiscard]] QList<WordEvidence::TimedWord> heardWords() const;
    void handedOver(const QList<WordEvidence::TimedWord> &heard);
    [[nodiscard]] RecognitionResult result(bool isFinal, bool readingEnded = false) const;
};

RecognitionResult RecognitionWorker::Impl::result(bool isFinal, bool readingEnded) const
{
    return RecognitionResult{task->feed.handedOver(), isFinal, readingEnded,
                             evidence.ages(task->handedEnds)};
}

void RecognitionWorker::Impl::handedOver(const QList<WordEvidence::TimedWord> &heard)
{
    // Runs after the feed has accepted words, because it passes on the new number of words handed
    // over, and before deliver(), whose result works out the ages from `handedEnds`.
    evidence.handedOver(task->handedEnds, task->feed.handedOver().size(), heard,
                        sounds.offScript());
}

// The hypothesis without the words that do not stand on the reader's sound.
QList<WordEvidence::TimedWord> RecognitionWorker::Impl::heardWords() const
{
    return evidence.heardWords(
        decoder->segments(), decoder->frameLevels(),
        [this](const QString &w) { return int(owner.pronunciation(w).size()); });
}

namespace {
QStringList wordsOf(const QList<WordEvidence::TimedWord> &timed)
{
    QStringList out;
    for (const WordEvidence::TimedWord &w : timed)
        out.append(w.word);
    return out;
}
} // namespace

RecognitionWorker::RecognitionWorker(QString acousticModel, QString dictionary,
                                     QString cepstralFile)
    : RecognitionWorker(std::make_shared<RecognitionMailbox>(), std::move(acousticModel),
                        std::move(dictionary), std::move(cepstralFile))
{}

// The base class and this class share one mailbox: the base takes a copy of the pointer before the
// member takes the original. `mailbox_` must be initialised before `impl_`, which is given a
// reference to what it points at.
RecognitionWorker::RecognitionWorker(std::shared_ptr<RecognitionMailbox> mailbox,
                                     QString acousticModel, QString dictionary,
                                     QString cepstralFile)
    : ThreadedEngine(mailbox)
    , mailbox_(std::move(mailbox))
    , impl_(std::make_unique<Impl>(std::move(acousticModel), std::move(dictionary),
                                   std::move(cepstralFile), *mailbox_, failed_, sounds_, *this))
{
    // Comes last, since run() uses the mailbox and the implementation at once.
    startThread([this] { impl_->run(); });
}

RecognitionWorker::~RecognitionWorker()
{
    // Only with the thread stopped may this thread read the decoder, which saving the mean does.
    stopThread();
    impl_->saveCepstralMean();
}

// Only leaves the mean in the mailbox. It is used when a decoder is created, so it has to be there
// before the first script; a round that finds both takes the voice before it learns the script.
void RecognitionWorker::setVoice(std::vector<float> mean)
{
    {
        const std::lock_guard<std::mutex> lock(mailbox_->mutex);
        mailbox_->voice = std::move(mean);
    }
    mailbox_->wake.notify_one();
}

std::shared_ptr<RecognitionRequest> RecognitionWorker::makeRequest()
{
    return std::make_shared<PocketSphinxRequest>(mailbox_);
}

std::unique_ptr<RecognitionTask>
RecognitionWorker::startTask(std::shared_ptr<RecognitionRequest> request,
                             SpeechRecognizer::ResultHandler handler)
{
    // A request of another kind gives null here: nothing is queued, and the returned task has an
    // id that the decoding thread will not meet.
    auto own = std::dynamic_pointer_cast<PocketSphinxRequest>(request);
    auto shared = std::make_shared<TaskHandler>(std::move(handler));
    std::uint64_t id = 0;
    {
        const std::lock_guard<std::mutex> lock(mailbox_->mutex);
        id = mailbox_->nextTaskId++;
        // There is room for one new task, so a second one started before the thread wakes takes
        // the place of the first.
        if (own)
            mailbox_->newTask = RecognitionMailbox::NewTask{own, shared, id};
    }
    mailbox_->wake.notify_one();
    return std::make_unique<PocketSphinxTask>(mailbox_, id, shared);
}

bool RecognitionWorker::queuesEmpty() const
{
    // Takes no lock, so the caller has to hold the mailbox mutex.
    const RecognitionMailbox &m = *mailbox_;
    return !m.newTask && (!m.current || m.current->inbox_.empty());
}

QMap<QString, QString> RecognitionWorker::dictionarySounds() const
{
    return sounds_.dictionary();
}

QStringList RecognitionWorker::pronunciation(const QString &word) const
{
    return sounds_.pronunciation(word);
}

RecognitionWorker::Stats RecognitionWorker::stats() const
{
    const std::lock_guard<std::mutex> lock(impl_->statsMutex);
    return impl_->stats;
}

void RecognitionWorker::Impl::addBusy(double audio, double busy)
{
    const std::lock_guard<std::mutex> lock(statsMutex);
    stats.audioSeconds += audio;
    stats.decodingSeconds += busy;
}

void RecognitionWorker::Impl::run()
{
    while (true) {
        std::optional<QString> script;
        std::optional<RecognitionMailbox::NewTask> newTask;
        std::set<std::uint64_t> cancelled;
        std::vector<MonoPiece> pieces, carried;
        std::optional<std::pair<qsizetype, QStringList>> expectation;
        bool ended = false;
        {
            std::unique_lock<std::mutex> lock(mailbox.mutex);
            const bool going = mailbox.waitForWork(lock, [this] {
                const RecognitionMailbox &m = mailbox;
                return m.voice || m.newTask || !m.cancelled.empty() ||
                       (m.current && (!m.current->inbox_.empty() || m.current->ended_));
            });
            if (!going)
                break;
            // Swapping takes the work out quickly, so the slow decoding below runs unlocked and
            // more audio can be queued meanwhile.
            script.swap(mailbox.script);
            if (mailbox.voice)
                voice = std::exchange(mailbox.voice, std::nullopt);
            newTask.swap(mailbox.newTask);
            cancelled.swap(mailbox.cancelled);
            // Samples left in `pcm` come just before those in the finished request's inbox, so
            // they are kept together or dropped together. A request that was ended, or a pause of
            // `carryOverSeconds` or more, breaks the link, and old sound must not stand in front
            // of the new utterance.
            if (newTask) {
                // The last utterance's tail goes first, if it is recent enough.
                if (finished && !finished->ended_ && secondsSince(finishedAt) < carryOverSeconds)
                    carried.swap(finished->inbox_);
                else
                    pcm.clear();
                if (finished)
                    finished->inbox_.clear();
                finished.reset();
                if (task && !task->request->ended_)
                    task->request->inbox_.clear();
                mailbox.current = newTask->request;
            }
            if (mailbox.current) {
                pieces.swap(mailbox.current->inbox_);
                ended = mailbox.current->ended_;
                expectation.swap(mailbox.current->expectation_);
            }
        }
        ++owner.progress_;
        if (script) {
            // The progress counter stands still during learning, and this flag is what tells the
            // heartbeat that the thread is not stuck. The learnt handler is called afterwards,
            // when the new sounds have been published.
            owner.learning_ = true;
            learn(*script);
            owner.learning_ = false;
            ++owner.progress_;
            owner.tellLearnt();
        }
        if (newTask) {
            task.reset();
            begin(std::move(*newTask));
            // These pieces are older than the new request's own, so they are converted first;
            // decode() appends the others behind them.
            for (MonoPiece &p : carried)
                task->request->converter_.convert(p.mono.data(), int(p.mono.size()), p.rate, pcm);
        }
        // The id of a task that has already ended matches nothing and has no effect. For the
        // running task no final result is delivered, and the audio taken in this round is dropped
        // with it. What was kept for calibration goes too, so an unfinished calibration starts
        // again with the next task.
        if (task && cancelled.count(task->id)) {
            // Stopped: the words of an unfinished utterance no longer matter.
            if (decoder && decoder->inUtterance())
                decoder->endUtterance();
            task.reset();
            pcm.clear();
            firstUtterance.clear();
            replaying = 0;
            const std::lock_guard<std::mutex> lock(mailbox.mutex);
            mailbox.current.reset();
            continue;
        }
        if (!task)
            continue;
        if (expectation) {
            task->feed.expect(expectation->first, expectation->second);
            task->expectation = expectation;
            // Two words of three and two phones, for instance, are announced as expect(2, 5). This
            // happens before the round's audio is decoded, so that the audio is already judged by
            // it.
            int phones = 0;
            for (const QString &w : expectation->second)
                phones += int(owner.pronunciation(w).size());
            evidence.expect(int(expectation->second.size()), phones);
        }
        if (!decoder) {
            pcm.clear(); // nothing to decode with: no script, or the model did not load
            continue;
        }
        decode(std::move(pieces), *task->request);
        // decode() may have ended the task itself at a pause, and then there is nothing left to
        // end.
        if (task && ended)
            endTask(false);
    }
}

void RecognitionWorker::Impl::learn(const QString &text)
{
    // The text alone does not decide. If A is in the decoder, B is pending and A comes again,
    // returning here would let B take over later, so A is built again and replaces B.
    if (text == learnt && !pendingModel)
        return;
    QElapsedTimer clock;
    clock.start();
    // The dictionary is read for the first script only; later scripts use the same lexicon and
    // builder.
    if (!builder) {
        lexicon = std::make_shared<const Lexicon>(dictionary);
        builder = std::make_unique<ScriptModelBuilder>(lexicon);
    }
    pendingModel = builder->build(text);
    sounds.publish(lexicon, pendingModel->pronunciations, pendingModel->offScript);
    {
        const std::lock_guard<std::mutex> lock(statsMutex);
        stats.modelBuildMs = double(clock.nsecsElapsed()) / 1e6;
    }
    applyPendingModel();
}

// Called after learning and again after each task, so a model that had to wait is taken up at the
// first moment without an utterance. Does nothing when no model is pending.
void RecognitionWorker::Impl::applyPendingModel()
{
    if (!pendingModel)
        return;
    if (pendingModel->isEmpty()) {
        // A script without words: nothing to listen for.
        decoder.reset();
        learnt = pendingModel->text;
        pendingModel.reset();
        return;
    }
    // The model is not changed in the middle of an utterance. Once speech has been heard the new
    // model waits, so that no words are lost; with silence only, the utterance is closed and the
    // next chunk opens another.
    if (decoder && decoder->inUtterance()) {
        if (task && task->speechSeen)
            return;              // taken up when this utterance ends
        decoder->endUtterance(); // only silence so far
    }
    QElapsedTimer clock;
    clock.start();
    bool ok = false;
    if (decoder) {
        ok = decoder->useScript(*pendingModel);
    } else {
        // A failure leaves the decoder null, so the next different script tries to load it again
        // and `failed` follows the outcome.
        decoder = PocketSphinxDecoder::create(acousticModel, *pendingModel);
        ok = decoder != nullptr;
        failed = !ok;
        // The voice handed over from an earlier worker comes first, and the file is read only if
        // there is none or the decoder refuses it. If both fail, the first utterance is used to
        // measure the mean.
        if (ok)
            calibrated = (voice && decoder->setCepstralMean(*voice)) || loadCepstralMean();
    }
    if (!ok)
        qCWarning(lcSpeech) << "the script's language model could not be used";
    learnt = pendingModel->text;
    pendingModel.reset();
    const std::lock_guard<std::mutex> lock(statsMutex);
    stats.modelLoadMs = double(clock.nsecsElapsed()) / 1e6;
}

void RecognitionWorker::Impl::begin(RecognitionMailbox::NewTask &&t)
{
    task.emplace();
    task->request = std::move(t.request);
    task->handler = std::move(t.handler);
    task->id = t.id;
}

void RecognitionWorker::Impl::decode(std::vector<MonoPiece> &&pieces, PocketSphinxRequest &from)
{
    for (MonoPiece &p : pieces)
        from.converter_.convert(p.mono.data(), int(p.mono.size()), p.rate, pcm);
    decodeChunks();
}

// Decodes whole chunks only: of two and a half chunks, the half stays in `pcm` for the next call.
// The loop also stops when endTask() has cleared the task, which leaves the sound after a pause
// for the task that follows.
void RecognitionWorker::Impl::decodeChunks()
{
    std::size_t at = 0;
    while (task && pcm.size() - at >= std::size_t(chunkSamples)) {
        const double started = threadSeconds();
        const bool wasSpeaking = decoder->inUtterance() && decoder->inSpeech();
        // Says how many seconds of the coming audio are a repeat: 32000 samples at 16 kHz are 2.0
        // seconds, and 0 means that all of it is new.
        if (!decoder->inUtterance())
            evidence.utteranceBegins(double(replaying) / PocketSphinxDecoder::sampleRate);
        const bool ok = decoder->process(pcm.data() + at, chunkSamples);
        ++owner.progress_;
        // The evidence heard replayed chunks the first time; a chunk that is at least partly new
        // still has to be heard.
        if (replaying < std::size_t(chunkSamples))
            evidence.hear(pcm.data() + at, chunkSamples, PocketSphinxDecoder::sampleRate,
                          wasSpeaking);
        if (!calibrated)
            firstUtterance.insert(firstUtterance.end(), pcm.begin() + std::ptrdiff_t(at),
                                  pcm.begin() + std::ptrdiff_t(at + chunkSamples));
        at += chunkSamples;
        const double chunkSeconds = double(chunkSamples) / PocketSphinxDecoder::sampleRate;
        // Audio decoded a second time is not counted twice.
        const double newAudio = replaying >= std::size_t(chunkSamples) ? 0.0 : chunkSeconds;
        // The smaller of the two is taken because the count is unsigned and would wrap round below
        // zero.
        replaying -= std::min(replaying, std::size_t(chunkSamples));
        if (!ok) {
            addBusy(newAudio, threadSeconds() - started);
            endTask(true);
            break;
        }
        const bool speaking = decoder->inSpeech();
        // Stays true once speech has begun, which is how the end of speech below differs from
        // silence before it.
        task->speechSeen = task->speechSeen || speaking;
        if (task->speechSeen) {
            task->utteranceSeconds += chunkSeconds;
            if (!calibrated && task->utteranceSeconds >= calibrationSeconds) {
                // Decode the utterance again from its start with the mean measured on it.
                decoder->endUtterance();
                // The decoded samples go and the whole first utterance is put in front of the
                // rest. With 48000 samples kept and 500 not yet decoded, `pcm` holds 48500, of
                // which 48000 count as replayed.
                pcm.erase(pcm.begin(), pcm.begin() + std::ptrdiff_t(at));
                pcm.insert(pcm.begin(), firstUtterance.begin(), firstUtterance.end());
                replaying = firstUtterance.size();
                firstUtterance = {};
                calibrated = true;
                at = 0;
                task->speechSeen = false;
                task->utteranceSeconds = 0;
                // The second pass finds the words from the beginning, so what the first pass
                // gathered must go. The handler gets nothing twice, as partial results are held
                // back until the mean is calibrated.
                task->feed = StableFeed();
                task->handedEnds.clear();
                if (task->expectation)
                    task->feed.expect(task->expectation->first, task->expectation->second);
                addBusy(newAudio, threadSeconds() - started);
                continue;
            }
            if (calibrated) {
                const QList<WordEvidence::TimedWord> heard = heardWords();
                if (task->feed.partial(wordsOf(heard))) {
                    handedOver(heard);
                    deliver(false, false);
                }
            }
        } else if (!calibrated && firstUtterance.size() > std::size_t(leadInSamples)) {
            // Before speech only the little the voice detector looks back on matters.
            firstUtterance.erase(firstUtterance.begin(),
                                 firstUtterance.end() - std::ptrdiff_t(leadInSamples));
        }
        addBusy(newAudio, threadSeconds() - started);
        // Tells the handler while the task goes on, as a result that is not final. It comes before
        // the check for the end of the utterance, because endTask() clears the task that result()
        // reads.
        if (evidence.takeReadingEnded()) {
            if (task->handler)
                task->handler->call(result(false, true), false);
        }
        // Speech without a pause is cut off after `longestUtteranceSeconds`; the samples behind
        // the cut remain for the next task.
        if (task->speechSeen && (!speaking || task->utteranceSeconds > longestUtteranceSeconds))
            endTask(false);
    }
    // Done once after the loop, since each removal at the front moves all the samples behind it. A
    // chunk that failed is removed as well and not tried again.
    pcm.erase(pcm.begin(), pcm.begin() + std::ptrdiff_t(at));
}

// Closes the utterance, delivers the final result and makes room for the next task. The task must
// stay set until deliver() has read its words, and be cleared before the next round looks for
// work.
void RecognitionWorker::Impl::endTask(bool error)
{
    if (!task)
        return;
    const double started = threadSeconds();
    QStringList final;
    QList<WordEvidence::TimedWord> heard;
    // Without an open utterance the list of final words stays empty, but a final result is
    // delivered all the same.
    if (decoder && decoder->inUtterance()) {
        decoder->endUtterance();
        heard = heardWords();
        final = wordsOf(heard);
    }
    addBusy(0, threadSeconds() - started);
    if (!error && task->feed.finish(final))
        handedOver(heard);
    if (!error)
        evidence.learn(heard);
    // A short first utterance has still taught the mean something.
    calibrated = true;
    firstUtterance = {};
    if (!error && decoder && owner.voiceHandler_)
        owner.voiceHandler_(decoder->cepstralMean());
    deliver(true, error);
    {
        const std::lock_guard<std::mutex> lock(statsMutex);
        ++stats.utterances;
    }
    finished = task->request;
    finishedAt = Clock::now();
    task.reset();
    {
        const std::lock_guard<std::mutex> lock(mailbox.mutex);
        // Left in place, the ended request would wake run() again at once. A task started
        // meanwhile is not lost, because it waits in `newTask` until run() makes it current.
        mailbox.current.reset();
    }
    applyPendingModel();
    // Between utterances the decoder is free, and the interval limits how often the file is
    // written. The destructor saves what was learnt after the last time.
    if (secondsSince(lastSave) > saveEverySeconds)
        saveCepstralMean();
}

void RecognitionWorker::Impl::deliver(bool isFinal, bool error)
{
    if (!task->handler)
        return;
    if (error && !isFinal) {
        task->handler->call(std::nullopt, true);
        return;
    }
    qCDebug(lcSpeech) << (isFinal ? "final" : "partial") << task->feed.handedOver();
    // After an error the final result still carries the words handed over before it, with the
    // error flag set.
    task->handler->call(result(isFinal), error);
}

bool RecognitionWorker::Impl::loadCepstralMean()
{
    const std::optional<std::vector<float>> mean = CepstralFile::load(cepstralFile);
    // False, when there is no usable mean or the decoder refuses it, leaves the measuring to the
    // first utterance.
    return mean && decoder->setCepstralMean(*mean);
}

void RecognitionWorker::Impl::saveCepstralMean()
{
    // Set even if nothing is written below, so the next attempt waits for the full interval in
    // that case too.
    lastSave = Clock::now();
    if (decoder && !cepstralFile.isEmpty())
        CepstralFile::save(cepstralFile, decoder->cepstralMean());
}
