#include "core/presentationclicker.h"

#include <QPointer>

#include "core/appmodel.h"
#include "core/clickerkeys.h"
#include "core/hotkeyregistrar.h"
#include "core/markers.h"

PresentationClicker::PresentationClicker(AppModel &model, HotKeyRegistrar &keys, QObject *parent)
    : QObject(parent)
    , model_(model)
    , keys_(keys)
{
    model_.prefs().watch(this, {Prefs::Key::PresentationClicker}, [this] { update(); });
    for (Press *press : {&forward_, &back_}) {
        press->hold.setSingleShot(true);
        press->hold.setInterval(int(holdSeconds * 1000));
        connect(&press->hold, &QTimer::timeout, this, [this, press] {
            if (!press->down)
                return;
            // Page Down played or paused the moment it went down: held, it
            // takes that back and jumps instead.
            if (press == &forward_)
                playPause();
            jump(press == &forward_);
        });
    }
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

void PresentationClicker::forwardPressed()
{
    // At once, as the play hot key does: a reader waiting for the text must not
    // wait for the key to come up.
    if (!forward_.down)
        playPause();
    pressed(forward_);
}

void PresentationClicker::forwardReleased()
{
    (void)released(forward_);
}

void PresentationClicker::backPressed()
{
    pressed(back_);
}

void PresentationClicker::backReleased()
{
    if (released(back_))
        stepBack();
}

void PresentationClicker::pressed(Press &press)
{
    // The system repeats a held key's press; the hold counts from the first.
    if (press.down)
        return;
    press.down = true;
    press.hold.start();
}

bool PresentationClicker::released(Press &press)
{
    if (!press.down)
        return false;
    press.down = false;
    if (!press.hold.isActive())
        return false; // held: the jump was the whole answer
    press.hold.stop();
    return true;
}

void PresentationClicker::jump(bool forward)
{
    const std::optional<Script> current = model_.store().current();
    const bool marked = current && !Markers::find(current->text).isEmpty();
    if (marked)
        forward ? model_.nextMarker() : model_.previousMarker();
    else
        forward ? model_.nextParagraph() : model_.previousParagraph();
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
    taken_ = true;
    QPointer<PresentationClicker> self(this);
    keys_.registerHotKey(ClickerKeys::playPause.id, QLatin1String(ClickerKeys::playPause.position),
                         Qt::NoModifier, [self] {
                             if (self)
                                 self->forwardPressed();
                         });
    keys_.setReleaseAction(ClickerKeys::playPause.id, [self] {
        if (self)
            self->forwardReleased();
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
    for (Press *press : {&forward_, &back_}) {
        press->down = false;
        press->hold.stop();
    }
    keys_.releaseHotKey(ClickerKeys::playPause.id);
    keys_.releaseHotKey(ClickerKeys::back.id);
}
