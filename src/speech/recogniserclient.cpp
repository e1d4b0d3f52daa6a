/*
 * Runs the recogniser as a child process and talks to it in frames over its standard input and
 * output. Commands go out through send(), which first writes the audio waiting in the outbox, so
 * the process sees both in order. onOutput() cuts the answers into frames, and handle() routes
 * results to the handlers in tasks_. An exit, a failed start, a broken stream or a silence noticed
 * by checkAlive() leads to onDied(), which ends the running tasks with an error and brings up a
 * new process, given the learnt voice and the script again.
 */
#include "speech/recogniserclient.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMetaObject>

#include <algorithm>

#include <sys/eventfd.h>
#include <unistd.h>

#include "speech/recogniserserver.h"
#include "speech/remoterecognizer.h"
#include "speech/scratchfolder.h"
#include "speech/speechlog.h"

using namespace RecogniserProtocol;

namespace {
constexpr int watchdogEveryMs = 250;
constexpr int shutdownWaitMs = 1500;
constexpr int killWaitMs = 500;
constexpr int pollMs = 20;
} // namespace

RecogniserClient::RecogniserClient(QString program, QStringList arguments, SpeechModelFiles files,
                                   QObject *parent)
    : QObject(parent)
    , program_(std::move(program))
    , arguments_(std::move(arguments))
    , files_(std::move(files))
    , outbox_(std::make_shared<Outbox>())
{
    // Requests share the outbox and may outlive this client, so the destructor clears this pointer
    // again.
    outbox_->client = this;
    if (outbox_->wake >= 0) {
        woken_ = new QSocketNotifier(outbox_->wake, QSocketNotifier::Read, this);
        connect(woken_, &QSocketNotifier::activated, this, [this] {
            std::uint64_t count = 0;
            // Reading resets the eventfd's counter; without it the notifier would fire again and
            // again. The count itself does not matter, because flushAudio() empties the whole
            // ring.
            [[maybe_unused]] const ssize_t got = ::read(outbox_->wake, &count, sizeof count);
            flushAudio();
        });
    }
    watchdog_.setInterval(watchdogEveryMs);
    connect(&watchdog_, &QTimer::timeout, this, &RecogniserClient::checkAlive);
    relaunch_.setSingleShot(true);
    connect(&relaunch_, &QTimer::timeout, this, &RecogniserClient::launch);
}

RecogniserClient::RecogniserClient(QObject *parent)
    : RecogniserClient(QCoreApplication::applicationFilePath(),
                       {QLatin1String(RecogniserServer::option)}, SpeechModelFiles::installed(),
                       parent)
{}

RecogniserClient::~RecogniserClient()
{
    {
        // A request on another thread may be using the outbox, so the client is taken out of it
        // under the lock.
        const std::lock_guard<std::mutex> lock(outbox_->mutex);
        outbox_->client = nullptr;
        outbox_->ring.clear();
    }
    shuttingDown_ = true;
    watchdog_.stop();
    relaunch_.stop();
    if (!process_)
        return;
    // From here on the process's exit must not reach onDied(), which would treat it as a death.
    process_->disconnect(this);
    // The end of its input ends the process; it saves what it learnt of the voice.
    process_->closeWriteChannel();
    // The process gets up to 1500 ms to finish by itself, then it is killed and given 500 ms more.
    if (!process_->waitForFinished(shutdownWaitMs)) {
        process_->kill();
        process_->waitForFinished(killWaitMs);
    }
    delete process_;
}

std::unique_ptr<SpeechRecognizer> RecogniserClient::recognizer(const QString &locale)
{
    // The model is US English; it serves every English locale better than nothing.
    const QString language = locale.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0)
        return nullptr;
    ensureRunning();
    return std::make_unique<RemoteRecognizer>(this);
}

QString RecogniserClient::currentLocale() const
{
    return QLocale().name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

qint64 RecogniserClient::processId() const
{
    return process_ ? process_->processId() : 0;
}

void RecogniserClient::ensureRunning()
{
    // An active relaunch_ timer is the pause after repeated quick deaths; launching now would cut
    // it short.
    if (!process_ && !relaunch_.isActive() && files_.present())
        launch();
}

void RecogniserClient::launch()
{
    if (shuttingDown_)
        return;
    // A process killed (by the watchdog here, or with the whole program earlier)
    // left its folder of script files behind.
    ScratchFolder::removeAbandoned();
    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Half a frame left from the last process would garble the first answer of this one, so the
    // buffer starts empty. The sync numbers restart as well, and waitUntilIdle() asks again when
    // it sees a new process.
    input_ = FrameBuffer(maxFrameBytes);
    answered_ = false;
    current_ = {};
    syncSent_ = synced_ = 0;
    connect(process_, &QProcess::readyReadStandardOutput, this, &RecogniserClient::onOutput);
    connect(process_, &QProcess::finished, this, &RecogniserClient::onDied);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        // A process that fails to start emits no finished(), so this is the one notice of it.
        // Other errors are left to finished() and the watchdog.
        if (e == QProcess::FailedToStart)
            onDied();
    });
    process_->start(program_, arguments_);
    sinceLaunch_.start();
    // The wait for the first answer is measured from the launch.
    sinceAlive_.start();
    watchdog_.start();
    // Writes made before the process has started are kept until it has. A new
    // process starts from the voice the last one learnt, not from scratch.
    if (!voice_.empty())
        send(encodeVoice(voice_));
    if (script_)
        send(encodeScript(*script_));
}

void RecogniserClient::onDied()
{
    // A death can be noticed both by a signal and by a direct call after kill(); whichever comes
    // second finds no process and stops here.
    if (!process_ || shuttingDown_)
        return;
    qCWarning(lcSpeech) << "the recogniser process ended" << process_->exitStatus()
                        << process_->exitCode() << "; starting another";
    QProcess *gone = process_;
    // Cleared before the wait and the handlers below, so that code they run does not write to the
    // dead process.
    process_ = nullptr;
    gone->disconnect(this);
    if (gone->state() != QProcess::NotRunning) {
        gone->kill();
        gone->waitForFinished(killWaitMs);
    }
    // This may be running inside one of the process's own signals, so it cannot be deleted on the
    // spot.
    gone->deleteLater();
    watchdog_.stop();
    // The dead process's counts move into the running total, and current_ starts from zero for the
    // next one.
    earlier_.audioSeconds += current_.audioSeconds;
    earlier_.decodingSeconds += current_.decodingSeconds;
    earlier_.utterances += current_.utterances;
    current_ = {};
    ++restarts_;
    // Counts deaths in a row that came soon after launch; one longer run sets the count back to 0.
    // Reaching the allowed number puts a pause before the next launch.
    quickDeaths_ = sinceLaunch_.elapsed() < quickDeathMs ? quickDeaths_ + 1 : 0;
    {
        const std::lock_guard<std::mutex> lock(outbox_->mutex);
        outbox_->ring.clear(); // audio of tasks the process took with it
    }
    if (script_)
        setRecovering(true);
    // The tasks died with the process: each ends with an error, and its owner
    // starts another where it stands.
    std::vector<std::shared_ptr<Handler>> ended;
    // The handlers are copied out and the map emptied before they are called, because a handler
    // may start or cancel tasks, which would change the map during the loop.
    for (auto &[id, h] : tasks_)
        ended.push_back(h);
    tasks_.clear();
    for (const std::shared_ptr<Handler> &h : ended)
        if (h->call)
            h->call(std::nullopt, true);
    if (quickDeaths_ >= quickDeathsAllowed)
        relaunch_.start(pauseAfterQuickDeathsMs);
    else
        launch();
}

void RecogniserClient::checkAlive()
{
    if (!process_)
        return;
    // Until its first frame arrives a process is held to a separate limit.
    const qint64 limit = answered_ ? answerTimeoutMs : firstAnswerTimeoutMs;
    if (sinceAlive_.elapsed() <= limit)
        return;
    qCWarning(lcSpeech) << "the recogniser stopped answering";
    process_->kill();
    // Called directly instead of waiting for the exit signal; onDied() then disconnects the
    // process, so the signal does not repeat the work.
    onDied();
}

void RecogniserClient::setRecovering(bool on)
{
    if (recovering_ == on)
        return;
    recovering_ = on;
    Q_EMIT recoveringChanged(on);
}

void RecogniserClient::send(const QByteArray &frame)
{
    // Without a process the frame is dropped. Voice and script are not lost by this, since
    // launch() sends them from the stored copies.
    if (!process_)
        return;
    flushAudio(); // in the order it was given
    process_->write(frame);
}

void RecogniserClient::flushAudio()
{
    std::vector<QByteArray> frames;
    {
        const std::lock_guard<std::mutex> lock(outbox_->mutex);
        outbox_->flushQueued = false;
        // Audio for a process that is gone is thrown away, because its tasks ended with it.
        if (!process_) {
            outbox_->ring.clear();
            return;
        }
        std::vector<float> piece;
        outbox_->ring.drain([&](const AudioRing::Piece &p) {
            // A piece comes as two runs of samples, which are joined before cutting so that a
            // frame can cross the seam. If the limit were 1000 samples, a piece of 2500 would give
            // frames of 1000, 1000 and 500.
            piece.assign(p.first, p.first + p.firstCount);
            piece.insert(piece.end(), p.second, p.second + p.secondCount);
            for (std::size_t at = 0; at < piece.size(); at += std::size_t(maxAudioSamples)) {
                const int n = int(std::min(piece.size() - at, std::size_t(maxAudioSamples)));
                frames.push_back(encodeAudio(p.task, p.sampleRate, piece.data() + at, n));
            }
        });
    }
    // The writing happens after the lock is released, so whoever adds audio waits for the encoding
    // at most, not for the pipe.
    for (const QByteArray &f : frames) {
        // A process that reads nothing gets no more: the watchdog ends it soon.
        if (process_->bytesToWrite() > backlogBytes)
            break;
        process_->write(f);
    }
}

// Non-blocking, so that a read with nothing pending returns at once, and closed on exec, so that
// the child does not inherit it. If creation fails the descriptor is -1: no notifier is made, and
// audio leaves with the next send().
RecogniserClient::Outbox::Outbox()
    : wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{}

RecogniserClient::Outbox::~Outbox()
{
    if (wake >= 0)
        ::close(wake);
}

void RecogniserClient::onOutput()
{
    if (!process_)
        return;
    QProcess *from = process_;
    input_.append(from->readAllStandardOutput());
    // A handler called from handle() can lead to this process being replaced. The loop then stops,
    // because input_ belongs to the new process.
    while (process_ == from) {
        std::optional<Frame> f = input_.next();
        if (!f)
            break;
        handle(*f);
    }
    if (process_ == from && input_.broken()) {
        qCWarning(lcSpeech) << "the recogniser sent a frame too large to trust";
        process_->kill();
        onDied();
    }
}

void RecogniserClient::handle(const Frame &frame)
{
    // A frame of whatever kind counts as a sign of life, an unknown one included.
    answered_ = true;
    sinceAlive_.start();
    const QByteArray &payload = frame.payload;
    switch (frame.kind) {
    case Kind::Alive:
        break;
    case Kind::Failed:
        modelFailed_ = true;
        setRecovering(false);
        break;
    case Kind::Sounds:
        // A readable answer with sounds ends the recovery and withdraws an earlier model failure;
        // an unreadable one changes nothing.
        if (std::optional<QHash<QString, QStringList>> sounds = decodeSounds(payload)) {
            sounds_ = std::move(*sounds);
            modelFailed_ = false;
            setRecovering(false);
        }
        break;
    case Kind::Result: {
        std::optional<Result> r = decodeResult(payload);
        const auto it = r ? tasks_.find(r->task) : tasks_.end();
        if (it == tasks_.end())
            break; // malformed, or cancelled since
        // This copy keeps the handler alive during the call, even when its entry is erased below
        // or the callback cancels the task.
        const std::shared_ptr<Handler> h = it->second;
        // A final result or an error is a task's last, so the entry goes before the handler runs.
        if ((r->result && r->result->isFinal) || r->error)
            tasks_.erase(it);
        if (h->call)
            h->call(std::move(r->result), r->error);
        break;
    }
    case Kind::VoiceLearnt:
        // Kept on this side so that launch() can give it to the next process.
        if (std::optional<std::vector<float>> mean = decodeVoiceLearnt(payload))
            voice_ = std::move(*mean);
        break;
    case Kind::Synced:
        if (const std::optional<Synced> s = decodeSynced(payload)) {
            synced_ = std::max(synced_, s->sequence);
            // The reported figures replace the previous ones and are not added to them, so
            // repeated answers do not count audio twice.
            current_ = {};
            current_.audioSeconds = s->audioSeconds;
            current_.decodingSeconds = s->decodingSeconds;
            current_.utterances = int(s->utterances);
        }
        break;
    default:
        break;
    }
}

void RecogniserClient::setScript(const QString &text)
{
    if (script_ && *script_ == text)
        return;
    // Stored before sending, so that a process launched later receives it even if none is running
    // now.
    script_ = text;
    ensureRunning();
    send(encodeScript(text));
}

QStringList RecogniserClient::pronunciation(const QString &word) const
{
    return sounds_.value(word);
}

std::shared_ptr<RecognitionRequest> RecogniserClient::makeRequest()
{
    // The number is given to the request, before a task exists; startTask() uses the same one,
    // which ties the request's audio to its handler.
    return std::make_shared<RemoteRequest>(outbox_, nextTaskId_++);
}

std::unique_ptr<RecognitionTask>
RecogniserClient::startTask(std::shared_ptr<RecognitionRequest> request,
                            SpeechRecognizer::ResultHandler handler)
{
    auto own = std::dynamic_pointer_cast<RemoteRequest>(request);
    // A request of another kind, or a null one, gets a task numbered 0 that is not registered, so
    // its handler is not called.
    if (!own)
        return std::make_unique<RemoteTask>(this, 0);
    ensureRunning();
    const std::uint64_t id = own->id();
    // The handler is registered before the process hears of the task, so that an answer can find
    // it.
    tasks_[id] = std::make_shared<Handler>(Handler{std::move(handler)});
    send(encodeNewTask(id));
    own->started(*this);
    return std::make_unique<RemoteTask>(this, id);
}

void RecogniserClient::cancelTask(std::uint64_t id)
{
    // Cancelling the placeholder task 0 sends nothing. Another number is sent even when its entry
    // is gone, as after a final result.
    if (tasks_.erase(id) == 0 && id == 0)
        return;
    send(encodeCancel(id));
}

void RecogniserClient::sendExpectation(std::uint64_t id, qsizetype delivered,
                                       const QStringList &next)
{
    send(encodeExpect(id, delivered, next));
}

void RecogniserClient::sendEndAudio(std::uint64_t id)
{
    send(encodeEndAudio(id));
}

bool RecogniserClient::waitUntilIdle(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    std::uint64_t target = 0;
    const QProcess *asked = nullptr;
    while (clock.elapsed() < timeoutMs) {
        if (!process_) {
            // Running the event loop lets the relaunch timer fire, without which no process would
            // appear during this wait.
            QCoreApplication::processEvents(QEventLoop::AllEvents, pollMs);
            continue;
        }
        if (process_ != asked) {
            // A new process, or the first question: all sent before it is decoded
            // once it answers.
            asked = process_;
            // If this is the third question, it carries 3, and the wait ends once synced_ has
            // reached 3.
            send(encodeSync(++syncSent_));
            target = syncSent_;
        }
        if (synced_ >= target)
            return true;
        // Waits up to 20 ms for whatever has to happen next: the start, then the writing, then an
        // answer. Bytes that arrive reach onOutput() through the process's signal, and that
        // updates synced_.
        QProcess *p = process_;
        if (p->state() == QProcess::Starting)
            p->waitForStarted(pollMs);
        else if (p->bytesToWrite() > 0)
            p->waitForBytesWritten(pollMs);
        else
            p->waitForReadyRead(pollMs);
        // The watchdog's timer does not run while this waits.
        checkAlive();
    }
    return false;
}

RecognitionWorker::Stats RecogniserClient::stats() const
{
    // Adds the live process to the finished ones: 30 s of audio from earlier processes and 12 s
    // from this one give 42 s. The current figures are as fresh as the last Synced answer.
    RecognitionWorker::Stats s = earlier_;
    s.audioSeconds += current_.audioSeconds;
    s.decodingSeconds += current_.decodingSeconds;
    s.utterances += current_.utterances;
    return s;
}
