/*
 * Turns the wish to own two hot keys into registrations, and their presses into prompter commands.
 * Preference changes and setPanelShown() both end in update(), which takes or gives back the keys,
 * recomputes held_ and emits changed() on a difference. The back key runs through a single-shot
 * timer: whether it is still running at release tells a short press from a hold.
 */
#include "presentationclicker.h"

#include <QPointer>

#include "appmodel.h"
#include "clickerkeys.h"
#include "hotkeyregistrar.h"

PresentationClicker::PresentationClicker(AppModel &model, HotKeyRegistrar &keys, QObject *parent)
    : QObject(parent)
    , model_(model)
    , keys_(keys)
{
    model_.prefs().watch(this, {Prefs::Key::PresentationClicker}, [this] { update(); });
    holdTimer_.setSingleShot(true);
    holdTimer_.setInterval(int(holdSeconds * 1000));
    // Firing leaves backDown_ set, so repeats of the held key cannot start a second hold before
    // the release.
    connect(&holdTimer_, &QTimer::timeout, this, [this] {
        if (backDown_)
            model_.previousParagraph();
    });
}

PresentationClicker::~PresentationClicker()
{
    giveBack();
}

void PresentationClicker::setPanelShown(bool shown)
{
    if (panelShown_ == shown)
        return;
    panelShown_ = shown;
    update();
}

bool PresentationClicker::available() const
{
    return keys_.canReleaseHotKeys();
}

bool PresentationClicker::wanted() const
{
    return available() && model_.prefs().presentationClicker() && panelShown_;
}

bool PresentationClicker::held() const
{
    return held_;
}

bool PresentationClicker::refused() const
{
    return taken_ && !held_;
}

void PresentationClicker::playPause()
{
    model_.playPause();
}

void PresentationClicker::stepBack()
{
    // Negative moves back: with a line height of 30, this nudges by -90.
    model_.engine().nudge(-backLines * model_.lineHeight());
}

void PresentationClicker::backPressed()
{
    // The system repeats a held key's press; the hold counts from the first.
    if (backDown_)
        return;
    backDown_ = true;
    holdTimer_.start();
}

void PresentationClicker::backReleased()
{
    if (!backDown_)
        return;
    backDown_ = false;
    // A release after 0.3 s finds the timer running and steps back; after 0.8 s it has fired and
    // nothing more happens.
    if (!holdTimer_.isActive())
        return; // held: the paragraph jump was the whole answer
    holdTimer_.stop();
    stepBack();
}

void PresentationClicker::update()
{
    // Comparing taken_ too reports a refusal: held_ stays false, yet refused() turns true.
    const bool wasTaken = taken_;
    if (wanted())
        take();
    else
        giveBack();
    // The system answers a grab at once where keys can be given back (X11).
    const bool held = taken_ && keys_.isHotKeyHeld(ClickerKeys::playPause.id) &&
                      keys_.isHotKeyHeld(ClickerKeys::back.id);
    if (held != held_ || taken_ != wasTaken) {
        held_ = held;
        Q_EMIT changed();
    }
}

void PresentationClicker::take()
{
    if (taken_)
        return;
    // Records that the keys were asked for, not granted, so a refused key is not requested again
    // until giveBack() has run.
    taken_ = true;
    // The pointer turns null when the clicker is destroyed, so a late callback does nothing.
    QPointer<PresentationClicker> self(this);
    keys_.registerHotKey(ClickerKeys::playPause.id, QLatin1String(ClickerKeys::playPause.position),
                         Qt::NoModifier, [self] {
                             if (self)
                                 self->playPause();
                         });
    keys_.registerHotKey(ClickerKeys::back.id, QLatin1String(ClickerKeys::back.position),
                         Qt::NoModifier, [self] {
                             if (self)
                                 self->backPressed();
                         });
    keys_.setReleaseAction(ClickerKeys::back.id, [self] {
        if (self)
            self->backReleased();
    });
}

void PresentationClicker::giveBack()
{
    if (!taken_)
        return;
    taken_ = false;
    // A press cut short by giving the key back does nothing.
    backDown_ = false;
    holdTimer_.stop();
    keys_.releaseHotKey(ClickerKeys::playPause.id);
    keys_.releaseHotKey(ClickerKeys::back.id);
}
