#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>

#include "core/hotkeyregistrar.h"
#include "platform/hotkeybackend.h"

// The process's registry of global hot keys. It keeps the action for each id
// and hands the combinations to a backend chosen by the running platform:
// X11 key grabs on an X11 session, the desktop portal's GlobalShortcuts on a
// Wayland session (also when the application runs on XWayland, where grabs
// register without error but only see keys while an X11 window has the
// focus), and nothing elsewhere. A press is queued to the main thread, and the action for
// its id is looked up only when the queued call runs, so an action replaced in
// the meantime is the one that runs.
class HotKeys final : public QObject, public HotKeyRegistrar {
    Q_OBJECT
    Q_PROPERTY(QList<quint32> failedIds READ failedIds NOTIFY failedIdsChanged)

public:
    // The registry for the running platform, created on first use (a
    // QGuiApplication must exist by then) and kept for the life of the process.
    static HotKeys &shared();
    // The backend the running platform calls for; public for tests.
    [[nodiscard]] static std::unique_ptr<HotKeyBackend> backendForPlatform();

    explicit HotKeys(std::unique_ptr<HotKeyBackend> backend, QObject *parent = nullptr);
    ~HotKeys() override;
    Q_DISABLE_COPY_MOVE(HotKeys)

    void registerHotKey(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods,
                        std::function<void()> action) override;
    void setReleaseAction(quint32 id, std::function<void()> action) override;
    void releaseHotKey(quint32 id) override;
    [[nodiscard]] bool canReleaseHotKeys() const override { return backend_->canRelease(); }
    [[nodiscard]] bool isHotKeyHeld(quint32 id) const override { return working_.contains(id); }

    // Ids whose latest registration the system refused, in ascending order. On
    // the portal the answer comes a little later: watch failedIdsChanged().
    [[nodiscard]] QList<quint32> failedIds() const;
    [[nodiscard]] QString backendName() const { return backend_->name(); }
    // See HotKeyBackend::assignedTrigger().
    [[nodiscard]] QString assignedTrigger(quint32 id) const
    {
        return backend_->assignedTrigger(id);
    }
    // See HotKeyBackend::approval() and askAgain().
    [[nodiscard]] HotKeyApproval approval() const { return backend_->approval(); }
    void askAgain() { backend_->askAgain(); }
    // Whether the backend confirmed any combination as in effect (the portal's
    // answer may still be on its way).
    [[nodiscard]] bool anyWorking() const;

Q_SIGNALS:
    void failedIdsChanged();
    // The system answered a registration, either way.
    void answered();
    void triggersChanged();
    void approvalChanged();

private:
    void onRegistrationFinished(quint32 id, bool ok);
    void onActivated(quint32 id);
    void onDeactivated(quint32 id);
    // Runs the action an id has in `actions` when the queued call runs.
    void runQueued(const QHash<quint32, std::function<void()>> HotKeys::*actions, quint32 id);

    std::unique_ptr<HotKeyBackend> backend_;
    QHash<quint32, std::function<void()>> handlers_;
    QHash<quint32, std::function<void()>> releaseHandlers_;
    QSet<quint32> failed_;
    QSet<quint32> working_;
};
