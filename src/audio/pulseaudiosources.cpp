/*
 * Keeps a list of microphones in step with the sound server across two threads. A ready connection
 * subscribes to changes, then asks for the default source's name and after it for the source list,
 * gathering the answers on the client thread. The finished list is posted to the main thread,
 * which stores it and signals if anything differs. A lost connection empties the list there and
 * starts a timer that connects afresh.
 */
#include "audio/pulseaudiosources.h"

#include <QMetaObject>

#include <pulse/pulseaudio.h>

#include "audio/audiolog.h"
#include "audio/pulseloop.h"

PulseAudioSources::PulseAudioSources(QObject *parent)
    : MicrophoneList(parent)
    , loop_(pa_threaded_mainloop_new())
{
    retry_.setSingleShot(true);
    retry_.setInterval(retryMs);
    connect(&retry_, &QTimer::timeout, this, &PulseAudioSources::reconnect);
    pa_threaded_mainloop_set_name(loop_, "solvane-sources");
    pa_threaded_mainloop_start(loop_);
    reconnect();
}

PulseAudioSources::~PulseAudioSources()
{
    {
        // The lock has to be released before the loop is stopped: stopping waits for the client
        // thread, which may need the lock to finish.
        const PulseLoopLock lock(loop_);
        dropContext();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

void PulseAudioSources::reconnect()
{
    const PulseLoopLock lock(loop_);
    connectContext();
}

void PulseAudioSources::connectContext()
{
    dropContext();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Solvane");
    pa_context_set_state_callback(
        context_,
        [](pa_context *, void *self) { static_cast<PulseAudioSources *>(self)->onContextState(); },
        this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        QMetaObject::invokeMethod(
            this, [this] { retry_.start(); }, Qt::QueuedConnection);
}

void PulseAudioSources::dropContext()
{
    if (!context_)
        return;
    // Disconnecting changes the state, so with the callback still set onContextState() would run
    // and post an empty list and a retry.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
    // Answers to the dropped context's queries no longer come; a flag left set would make query()
    // on the next context put itself off for good.
    querying_ = false;
    queryAgain_ = false;
}

void PulseAudioSources::onContextState()
{
    switch (pa_context_get_state(context_)) {
    case PA_CONTEXT_READY:
        pa_context_set_subscribe_callback(
            context_,
            [](pa_context *, pa_subscription_event_type_t, uint32_t, void *self) {
                static_cast<PulseAudioSources *>(self)->query();
            },
            this);
        pa_operation_unref(pa_context_subscribe(
            context_,
            pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SOURCE),
            nullptr, nullptr));
        // Events tell only of later changes, so the first list has to be asked for; asking after
        // subscribing leaves no gap between the two.
        query();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        qCDebug(lcAudio) << "no sound server to list the microphones of";
        // The context is freed on the main thread, outside its own callback.
        QMetaObject::invokeMethod(
            this,
            [this] {
                publish({}, {}, false);
                // Until the timer fires the dead context stays in context_; reconnect() then drops
                // it.
                retry_.start();
            },
            Qt::QueuedConnection);
        break;
    default:
        break;
    }
}

void PulseAudioSources::query()
{
    // Several changes at once (a module loads a source and becomes the default)
    // make one more query after the one under way.
    if (querying_) {
        queryAgain_ = true;
        return;
    }
    querying_ = true;
    gathering_.clear();
    pa_operation *op = pa_context_get_server_info(
        context_,
        [](pa_context *, const pa_server_info *info, void *self) {
            static_cast<PulseAudioSources *>(self)->onServerInfo(info);
        },
        this);
    // Without an operation no callback will come to clear the flag, and later queries would be put
    // off.
    if (op)
        pa_operation_unref(op);
    else
        querying_ = false;
}

void PulseAudioSources::onServerInfo(const pa_server_info *info)
{
    gatheringDefault_ = info && info->default_source_name
                            ? QString::fromUtf8(info->default_source_name)
                            : QString();
    pa_operation *op = pa_context_get_source_info_list(
        context_,
        [](pa_context *, const pa_source_info *source, int eol, void *self) {
            static_cast<PulseAudioSources *>(self)->onSourceInfo(source, eol);
        },
        this);
    if (op)
        pa_operation_unref(op);
    else
        querying_ = false;
}

void PulseAudioSources::onSourceInfo(const pa_source_info *info, int eol)
{
    if (info) {
        // A monitor only repeats what an output plays: it is not a microphone.
        if (info->monitor_of_sink == PA_INVALID_INDEX) {
            const QString name = QString::fromUtf8(info->name);
            const QString description = info->description && *info->description
                                            ? QString::fromUtf8(info->description)
                                            : name;
            // The default goes first and the others keep the server's order: a, b, c with b the
            // default become b, a, c. The check at the end then needs only the first entry.
            if (name == gatheringDefault_)
                gathering_.prepend({name, description});
            else
                gathering_.append({name, description});
        }
        return;
    }
    if (eol == 0)
        return;
    querying_ = false;
    QString defaultName = gatheringDefault_;
    if (gathering_.isEmpty() || gathering_.first().name != defaultName)
        defaultName.clear(); // the default is a monitor, or none
    // The lambda holds its own copy of the list, since the query below may clear gathering_ before
    // the main thread gets to it.
    QMetaObject::invokeMethod(
        this, [this, sources = gathering_, defaultName] { publish(sources, defaultName, true); },
        Qt::QueuedConnection);
    if (std::exchange(queryAgain_, false))
        query();
}

void PulseAudioSources::publish(const QList<Source> &sources, const QString &defaultName,
                                bool known)
{
    // A first answer without microphones equals the empty list held so far, but known_ turns true,
    // so it is still announced.
    if (sources == sources_ && defaultName == defaultName_ && known == known_)
        return;
    remember(sources);
    sources_ = sources;
    defaultName_ = defaultName;
    known_ = known;
    Q_EMIT changed();
}
