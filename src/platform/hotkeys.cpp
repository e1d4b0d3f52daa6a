#include "hotkeys.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>

#include "platformlog.h"
#include "portal/portalhotkeybackend.h"
#include "x11/x11hotkeybackend.h"

HotKeys &HotKeys::shared()
{
    // Never destroyed: the grabs go with the display connection at exit, and a
    // registry outliving QGuiApplication must not touch a closed connection.
    static HotKeys *const instance = new HotKeys(backendForPlatform());
    return *instance;
}

std::unique_ptr<HotKeyBackend> HotKeys::backendForPlatform()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        if (std::unique_ptr<HotKeyBackend> x11 = X11HotKeyBackend::create())
            return x11;
    } else if (platform.startsWith(QLatin1String("wayland"))) {
        return std::make_unique<PortalHotKeyBackend>(QDBusConnection::sessionBus());
    }
    return std::make_unique<NullHotKeyBackend>();
}

HotKeys::HotKeys(std::unique_ptr<HotKeyBackend> backend, QObject *parent)
    : QObject(parent)
    , backend_(backend ? std::move(backend) : std::make_unique<NullHotKeyBackend>())
{
    connect(backend_.get(), &HotKeyBackend::registrationFinished, this,
            &HotKeys::onRegistrationFinished);
    connect(backend_.get(), &HotKeyBackend::activated, this, &HotKeys::onActivated);
    connect(backend_.get(), &HotKeyBackend::triggerDescribed, this, &HotKeys::triggerDescribed);
    qCDebug(lcPlatform) << "hot keys through" << backend_->name();
}

HotKeys::~HotKeys() = default;

void HotKeys::registerHotKey(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods,
                             std::function<void()> action)
{
    handlers_.insert(id, std::move(action));
    backend_->reserve(id, xkbKeyName, mods);
}

QList<quint32> HotKeys::failedIds() const
{
    QList<quint32> ids(failed_.cbegin(), failed_.cend());
    std::sort(ids.begin(), ids.end());
    return ids;
}

void HotKeys::onRegistrationFinished(quint32 id, bool ok)
{
    qCDebug(lcPlatform) << "hot key" << id << (ok ? "registered" : "refused");
    const bool changed = ok ? failed_.remove(id) : !failed_.contains(id);
    if (!ok)
        failed_.insert(id);
    if (changed)
        Q_EMIT failedIdsChanged();
}

void HotKeys::onActivated(quint32 id)
{
    // Always queued, even when the backend already runs on the main thread:
    // the press handler returns at once and actions run in arrival order.
    QPointer<HotKeys> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, id] {
            if (!self)
                return;
            // A copy, so an action that registers its own id again stays alive.
            const std::function<void()> action = self->handlers_.value(id);
            if (action)
                action();
        },
        Qt::QueuedConnection);
}
