/*
 * Tells when playing text is waiting for the reader's voice. Changes in the engine, the voice gate
 * and two preferences all lead to update(), which reads their state anew and either sets the wait,
 * clears it or lets a short breath run first.
 */
#include "core/voicewait.h"

#include "core/prefs.h"
#include "core/scrollengine.h"
#include "core/voicegate.h"

VoiceWait::VoiceWait(const ScrollEngine &engine, Prefs &prefs, const VoiceGate &voice,
                     QObject *parent)
    : QObject(parent)
    , engine_(engine)
    , prefs_(prefs)
    , voice_(voice)
{
    breath_.setSingleShot(true);
    breath_.setInterval(breathMs);
    // update() stops this timer as soon as the reader speaks or listening ends, so it runs out
    // only after an unbroken silence.
    connect(&breath_, &QTimer::timeout, this, [this] { setWaiting(true); });
    connect(&engine, &ScrollEngine::playingChanged, this, &VoiceWait::update);
    connect(&engine, &ScrollEngine::countdownChanged, this, &VoiceWait::update);
    connect(&voice, &VoiceGate::speakingChanged, this, &VoiceWait::update);
    connect(&voice, &VoiceGate::deniedChanged, this, &VoiceWait::update);
    connect(&voice, &VoiceGate::runningChanged, this, &VoiceWait::update);
    prefs.watch(this, {Prefs::Key::Voice, Prefs::Key::Follow}, [this] { update(); });
    // Picks up a state already in force before the connections were made.
    update();
}

void VoiceWait::update()
{
    // A lost microphone is named by the prompter itself; the wait is only for a
    // reader who can be heard.
    const bool listening = engine_.playing() && engine_.countdown() == 0 && prefs_.voice() &&
                           !prefs_.follow() && voice_.running() && !voice_.denied();
    if (!listening) {
        // Each new spell of listening starts as unheard, so after a pause the wait begins at once,
        // without a breath, until the reader speaks.
        heard_ = false;
        breath_.stop();
        setWaiting(false);
        return;
    }
    if (voice_.speaking()) {
        heard_ = true;
        breath_.stop();
        setWaiting(false);
        return;
    }
    // A running breath is left alone: restarting it on an unrelated change would put the wait off.
    if (!heard_)
        setWaiting(true);
    else if (!waiting_ && !breath_.isActive())
        breath_.start();
}

void VoiceWait::setWaiting(bool waiting)
{
    if (waiting_ == waiting)
        return;
    waiting_ = waiting;
    Q_EMIT waitingChanged();
}
