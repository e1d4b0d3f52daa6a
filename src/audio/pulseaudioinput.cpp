#include "audio/pulseaudioinput.h"

#include <QMetaObject>
#include <QTimer>

#include <pulse/pulseaudio.h>

#include <utility>

#include "audio/audiolog.h"
#include "audio/pulseloop.h"

namespace {
// How much the server hands over at a time: short enough to add little delay
// to the 64 ms a 1024-frame buffer lasts.
constexpr int fragmentMs = 20;
constexpr int msPerSecond = 1000;
constexpr int usPerMs = 1000;
// Waiting callers are told the input is ready at the latest after this, even by
// a server that hangs: the status handler tells the rest.
constexpr int readyAtLatestMs = 2000;

} // namespace

PulseAudioInput::PulseAudioInput(const SourceChoice *choice, QObject *parent)
    : QObject(parent)
    , loop_(pa_threaded_mainloop_new())
    , assembler_(BufferAssembler::SampleFormat::Float, channels, sampleRate)
    , choice_(choice)
{
    if (choice) {
        chosen_ = choice->name().toStdString();
        connect(choice, &SourceChoice::changed, this, &PulseAudioInput::takeChoice);
    }
    api_ = pa_threaded_mainloop_get_api(loop_);
    pa_threaded_mainloop_set_name(loop_, "solvane-audio");
    pa_threaded_mainloop_start(loop_);
}

PulseAudioInput::~PulseAudioInput()
{
    // stop() has released the lock by the time it returns. That matters, as the next step waits
    // for the client thread, which could not finish without it.
    stop();
    // After this the client thread is gone: nothing runs or reports any more.
    pa_threaded_mainloop_stop(loop_);
    if (retry_)
        api_->time_free(retry_);
    // With the thread stopped, no callback can be running, so no lock is needed and everything
    // dead can be released at once.
    buryContext();
    freeDead();
    pa_threaded_mainloop_free(loop_);
}

AudioInputFactory PulseAudioInput::factory(const SourceChoice *choice)
{
    return [choice] { return std::make_unique<PulseAudioInput>(choice); };
}

// ----- Main thread -----

void PulseAudioInput::whenReady(std::function<void()> ready)
{
    waitingForReady_.push_back(std::move(ready));
    bool settled = false;
    {
        const PulseLoopLock lock(loop_);
        if (!context_)
            connectContext();
        settled = settled_;
    }
    // Never synchronously, and never later than a hanging server allows.
    QTimer::singleShot(settled ? 0 : readyAtLatestMs, this, [this] { callReady(); });
}

void PulseAudioInput::takeChoice()
{
    const std::string chosen = choice_ ? choice_->name().toStdString() : std::string();
    const PulseLoopLock lock(loop_);
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    if (wanted_)
        queryDefaultSource();
}

QString PulseAudioInput::capturedSource()
{
    const PulseLoopLock lock(loop_);
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return {};
    return QString::fromStdString(streamSource());
}

void PulseAudioInput::callReady()
{
    // The list is emptied before the calls, so each callback runs once even though both the timer
    // and setMicrophone() lead here. If the server answers after 300 ms, the timer at 2000 ms
    // finds nothing left.
    for (const std::function<void()> &ready : std::exchange(waitingForReady_, {}))
        if (ready)
            ready();
}

AudioInput::Format PulseAudioInput::format()
{
    const PulseLoopLock lock(loop_);
    if (microphone_ == Microphone::absent)
        return {};
    return {double(sampleRate), channels};
}

void PulseAudioInput::installTap(Tap tap)
{
    const PulseLoopLock lock(loop_);
    tap_ = std::move(tap);
}

void PulseAudioInput::removeTap()
{
    const PulseLoopLock lock(loop_);
    tap_ = nullptr;
}

void PulseAudioInput::setStatusHandler(StatusHandler handler)
{
    // Needs no lock: the handler is read only in the call that report() queues to the main thread.
    statusHandler_ = std::move(handler);
}

bool PulseAudioInput::start()
{
    if (started_)
        return true;
    started_ = true;
    const PulseLoopLock lock(loop_);
    wanted_ = true;
    ++generation_;
    reported_.reset();
    if (!context_)
        connectContext();
    else if (pa_context_get_state(context_) == PA_CONTEXT_READY)
        queryDefaultSource();
    return true;
}

void PulseAudioInput::stop()
{
    if (!started_)
        return;
    started_ = false;
    const PulseLoopLock lock(loop_);
    wanted_ = false;
    ++generation_;
    dropStream();
}

// ----- Client thread -----

void PulseAudioInput::connectContext()
{
    // The callers are on the main thread or in the retry timer, not in a callback of a context or
    // stream, so the dead ones can be released here.
    buryContext();
    freeDead();
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Solvane");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "audio-input-microphone");
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "production");
    context_ = pa_context_new_with_proplist(api_, "Solvane", props);
    // The context has made its own copy of the properties.
    pa_proplist_free(props);
    pa_context_set_state_callback(
        context_,
        [](pa_context *, void *self) { static_cast<PulseAudioInput *>(self)->onContextState(); },
        this);
    // A refused connection may already have been handled by the state callback.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 && context_)
        contextFailed();
}

// A context is unreferenced only outside its own callbacks: a failed one waits
// here until the next retry.
void PulseAudioInput::buryContext()
{
    if (!context_)
        return;
    // Disconnecting changes the state, which would call onContextState() again from in here if the
    // callbacks were still set.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    deadContexts_.push_back(context_);
    context_ = nullptr;
}

void PulseAudioInput::onContextState()
{
    switch (pa_context_get_state(context_)) {
    case PA_CONTEXT_READY:
        qCDebug(lcAudio) << "connected to the sound server";
        // The kind of event is ignored: whatever changed, asking for the default source again
        // gives the current answer.
        pa_context_set_subscribe_callback(
            context_,
            [](pa_context *, pa_subscription_event_type_t, uint32_t, void *self) {
                static_cast<PulseAudioInput *>(self)->queryDefaultSource();
            },
            this);
        pa_operation_unref(pa_context_subscribe(
            context_,
            pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SOURCE),
            nullptr, nullptr));
        // The subscription reports only later changes, so the present state has to be asked for
        // once.
        queryDefaultSource();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        contextFailed();
        break;
    default:
        break;
    }
}

void PulseAudioInput::contextFailed()
{
    // The error must be read first, as buryContext() sets context_ to null.
    qCDebug(lcAudio) << "no sound server:" << pa_strerror(pa_context_errno(context_));
    dropStream();
    buryContext();
    setMicrophone(Microphone::unknown, false);
    retryLater();
}

void PulseAudioInput::queryDefaultSource()
{
    // Also called by the retry timer, when the context may still be connecting; the READY state
    // then repeats the query.
    if (!context_ || pa_context_get_state(context_) != PA_CONTEXT_READY)
        return;
    pa_operation *op = pa_context_get_server_info(
        context_,
        [](pa_context *, const pa_server_info *info, void *self) {
            static_cast<PulseAudioInput *>(self)->onServerInfo(info);
        },
        this);
    if (op)
        pa_operation_unref(op);
}

void PulseAudioInput::onServerInfo(const pa_server_info *info)
{
    default_ = info && info->default_source_name ? info->default_source_name : "";
    if (chosen_.empty()) {
        queryDefaultByName();
        return;
    }
    pa_operation *op = pa_context_get_source_info_by_name(
        context_, chosen_.c_str(),
        [](pa_context *, const pa_source_info *source, int eol, void *self) {
            static_cast<PulseAudioInput *>(self)->onChosenInfo(source, eol);
        },
        this);
    if (op)
        pa_operation_unref(op);
}

void PulseAudioInput::onChosenInfo(const pa_source_info *info, int eol)
{
    // A monitor only repeats what an output plays: it is not a microphone.
    if (info && info->monitor_of_sink == PA_INVALID_INDEX) {
        target_ = info->name;
        setMicrophone(Microphone::present, true);
    } else if (info || eol < 0) {
        // The chosen source is gone (or was never a microphone): the default
        // stands in until the server has it again.
        queryDefaultByName();
    }
}

void PulseAudioInput::queryDefaultByName()
{
    if (default_.empty()) {
        setMicrophone(Microphone::absent, true);
        return;
    }
    pa_operation *op = pa_context_get_source_info_by_name(
        context_, default_.c_str(),
        [](pa_context *, const pa_source_info *source, int eol, void *self) {
            static_cast<PulseAudioInput *>(self)->onSourceInfo(source, eol);
        },
        this);
    if (op)
        pa_operation_unref(op);
}

void PulseAudioInput::onSourceInfo(const pa_source_info *info, int eol)
{
    if (eol < 0) // the default source named by the server does not exist
        setMicrophone(Microphone::absent, true);
    if (!info)
        return;
    const bool microphone = info->monitor_of_sink == PA_INVALID_INDEX;
    if (microphone)
        target_ = info->name;
    setMicrophone(microphone ? Microphone::present : Microphone::absent, true);
}

void PulseAudioInput::setMicrophone(Microphone microphone, bool serverUp)
{
    microphone_ = microphone;
    serverUp_ = serverUp;
    if (!settled_) {
        settled_ = true;
        QMetaObject::invokeMethod(this, &PulseAudioInput::callReady, Qt::QueuedConnection);
    }
    if (!wanted_)
        return;
    if (!serverUp) {
        report(Status::failed);
    } else if (microphone == Microphone::absent) {
        dropStream();
        report(Status::noDevice);
    } else if (!stream_ || streamSource() != target_) {
        // A new default, or the chosen source back: the stream moves there.
        dropStream();
        openStream();
    }
}

void PulseAudioInput::openStream()
{
    // Called from the context's callbacks only: no dead stream is in its own.
    for (pa_stream *s : std::exchange(deadStreams_, {}))
        pa_stream_unref(s);
    const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32LE, uint32_t(sampleRate), uint8_t(channels)};
    stream_ = pa_stream_new(context_, "Microphone", &sampleFormat, nullptr);
    if (!stream_) {
        report(Status::failed);
        retryLater();
        return;
    }
    pa_stream_set_state_callback(
        stream_,
        [](pa_stream *, void *self) { static_cast<PulseAudioInput *>(self)->onStreamState(); },
        this);
    pa_stream_set_read_callback(
        stream_,
        [](pa_stream *, size_t, void *self) { static_cast<PulseAudioInput *>(self)->onReadable(); },
        this);
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.fragsize = uint32_t(pa_usec_to_bytes(pa_usec_t(fragmentMs) * msPerSecond, &sampleFormat));
    capturing_ = target_;
    if (pa_stream_connect_record(stream_, target_.empty() ? nullptr : target_.c_str(), &attr,
                                 PA_STREAM_ADJUST_LATENCY) < 0) {
        dropStream();
        report(Status::failed);
        retryLater();
    }
}

std::string PulseAudioInput::streamSource() const
{
    // The server may have moved a ready stream already (off a source unplugged).
    if (stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY)
        if (const char *name = pa_stream_get_device_name(stream_))
            return name;
    return capturing_;
}

void PulseAudioInput::onStreamState()
{
    switch (pa_stream_get_state(stream_)) {
    case PA_STREAM_READY:
        qCDebug(lcAudio) << "capturing from" << pa_stream_get_device_name(stream_);
        retriedAtOnce_ = false;
        report(Status::capturing);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        // The source went away or refused; the context says whether the server did.
        if (context_)
            qCDebug(lcAudio) << "capture ended:" << pa_strerror(pa_context_errno(context_));
        dropStream();
        if (wanted_ && context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) {
            if (!retriedAtOnce_) {
                // Most often its source was unplugged: the default (or a chosen
                // source that returned) takes over without a gap.
                retriedAtOnce_ = true;
                queryDefaultSource();
            } else {
                report(Status::failed);
            }
            retryLater();
        }
        break;
    default:
        break;
    }
}

void PulseAudioInput::onReadable()
{
    const void *data = nullptr;
    size_t bytes = 0;
    while (stream_ && pa_stream_readable_size(stream_) > 0) {
        // Zero bytes means the buffer is empty, and then nothing may be dropped. A hole has a size
        // but no data and must be dropped like any other fragment.
        if (pa_stream_peek(stream_, &data, &bytes) < 0 || bytes == 0)
            break;
        if (data && tap_) // no data: a hole in the stream, nothing to hand over
            assembler_.push(static_cast<const char *>(data), qsizetype(bytes), tap_);
        // Done even without a tap, so old sound does not pile up and reach a tap installed later.
        pa_stream_drop(stream_);
    }
}

void PulseAudioInput::dropStream()
{
    assembler_.reset();
    capturing_.clear();
    if (!stream_)
        return;
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_set_read_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    deadStreams_.push_back(stream_);
    stream_ = nullptr;
}

void PulseAudioInput::retryLater()
{
    timeval at{};
    pa_timeval_add(pa_gettimeofday(&at), pa_usec_t(retryMs) * usPerMs);
    // One timer serves all failures: restarting it moves a pending retry or arms one that has
    // fired, so retries never multiply.
    if (retry_) {
        api_->time_restart(retry_, &at);
        return;
    }
    retry_ = api_->time_new(
        api_, &at,
        [](pa_mainloop_api *, pa_time_event *, const timeval *, void *self) {
            static_cast<PulseAudioInput *>(self)->onRetry();
        },
        this);
}

// Must not run inside a callback of one of these streams or contexts, as it may release the last
// reference.
void PulseAudioInput::freeDead()
{
    for (pa_stream *s : std::exchange(deadStreams_, {}))
        pa_stream_unref(s);
    for (pa_context *c : std::exchange(deadContexts_, {}))
        pa_context_unref(c);
}

void PulseAudioInput::onRetry()
{
    freeDead();
    if (!context_) {
        // Keep an eye on the server only while someone wants to listen.
        if (wanted_)
            connectContext();
        // When nobody wants to listen, no new retry is set, so the attempts end until the next
        // start() or whenReady().
        return;
    }
    // Asking for the source again, rather than opening directly, lets setMicrophone() notice if
    // the microphone has gone in the meantime.
    if (wanted_ && !stream_)
        queryDefaultSource();
}

void PulseAudioInput::report(Status status)
{
    if (reported_ == status)
        return;
    reported_ = status;
    const int generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, status, generation] {
            int current = 0;
            {
                const PulseLoopLock lock(loop_);
                current = generation_;
            }
            // A report from before the last start() or stop() is stale.
            if (started_ && generation == current && statusHandler_)
                statusHandler_(status);
        },
        Qt::QueuedConnection);
}
