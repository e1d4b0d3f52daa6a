#pragma once

#include <QObject>
#include <QString>
#include <Qt>

// Where a desktop that asks the user before binding hot keys (GNOME's portal
// shows a dialog) stands: nothing asked, waiting for the answer, approved,
// refused (by the user or the desktop), or never answered because the portal
// went away while asking.
enum class HotKeyApproval { NotAsked, Pending, Approved, Refused, Unanswered };

// "none", "pending", "approved", "refused" or "unanswered", as the status reports it.
[[nodiscard]] QString hotKeyApprovalName(HotKeyApproval approval);

// One way of reserving system-wide key combinations. `HotKeys` owns one and
// keeps the actions; a backend only reserves combinations and reports presses.
//
// Both signals are emitted on the main thread. `registrationFinished` may come
// from inside `reserve()` (X11) or later (the desktop portal answers
// asynchronously).
class HotKeyBackend : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~HotKeyBackend() override = default;
    Q_DISABLE_COPY_MOVE(HotKeyBackend)

    // Short name for diagnostics: "x11", "portal" or "none".
    [[nodiscard]] virtual QString name() const = 0;
    virtual void reserve(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods) = 0;
    // Gives every combination reserved under an id back to the system at once.
    // Only backends that canRelease() do anything.
    virtual void release(quint32 id) { Q_UNUSED(id); }
    // Whether combinations can be reserved and released again while running
    // without the desktop asking the user each time. The portal cannot: every
    // change of its list binds the whole list again, which the desktop may
    // confirm with the user.
    [[nodiscard]] virtual bool canRelease() const { return false; }
    // The trigger the desktop actually gave an id, as the desktop describes it
    // ("Ctrl+Alt+P"), where the desktop (not this application) chooses it;
    // empty otherwise or while unknown.
    [[nodiscard]] virtual QString assignedTrigger(quint32 id) const
    {
        Q_UNUSED(id);
        return {};
    }

    // Where the desktop's approval of the whole list stands; only backends
    // whose desktop may ask the user report anything but NotAsked.
    [[nodiscard]] virtual HotKeyApproval approval() const { return HotKeyApproval::NotAsked; }
    // Asks the desktop to bind every reserved combination again, as after a
    // refusal; nothing while an answer is still awaited.
    virtual void askAgain() {}

Q_SIGNALS:
    void registrationFinished(quint32 id, bool ok);
    void activated(quint32 id);
    // The key of a delivered press was let go (only backends that can tell).
    void deactivated(quint32 id);
    // The desktop (or the user, in its settings) changed assigned triggers.
    void triggersChanged();
    void approvalChanged();
};

// Where no hot-key service exists (offscreen, unknown platforms): every
// combination is refused and nothing is ever delivered.
class NullHotKeyBackend final : public HotKeyBackend {
    Q_OBJECT

public:
    using HotKeyBackend::HotKeyBackend;
    [[nodiscard]] QString name() const override { return QStringLiteral("none"); }
    void reserve(quint32 id, const QString &, Qt::KeyboardModifiers) override
    {
        Q_EMIT registrationFinished(id, false);
    }
};
