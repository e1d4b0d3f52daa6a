/*
 * Ties each registered id to its actions and to the outcome the backend reports for it. A
 * registration stores its action and goes to the backend, whose answer returns through
 * onRegistrationFinished(), which files the id under working_ or failed_. A press or key release
 * comes back as a signal and ends in runQueued(), which looks in the matching action table. The
 * constructor makes these connections, so they exist before the first reserve().
 */
#include "platform/hotkeys.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>

#include "platform/desktopsession.h"
#include "platform/platformlog.h"
#include "platform/portal/portalhotkeybackend.h"
#include "platform/x11/x11hotkeybackend.h"

QString hotKeyApprovalName(HotKeyApproval approval)
{
    switch (approval) {
    case HotKeyApproval::NotAsked:
        break;
    case HotKeyApproval::Pending:
        return QStringLiteral("pending");
    case HotKeyApproval::Approved:
        return QStringLiteral("approved");
    case HotKeyApproval::Refused:
        return QStringLiteral("refused");
    case HotKeyApproval::Unanswered:
        return QStringLiteral("unanswered");
    }
    return QStringLiteral("none");
}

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
    // The session is tested before the Qt platform, so an xcb application inside a Wayland session
    // never reaches the key grabs below.
    if (DesktopSession::current() == DesktopSession::Kind::Wayland ||
        platform.startsWith(QLatin1String("wayland")))
        return std::make_unique<PortalHotKeyBackend>(QDBusConnection::sessionBus());
    if (platform == QLatin1String("xcb")) {
        // A null result from create() falls through to the backend that refuses everything.
        if (std::unique_ptr<HotKeyBackend> x11 = X11HotKeyBackend::create())
            return x11;
    }
    return std::make_unique<NullHotKeyBackend>();
}

// A null `backend` is replaced here, so backend_ is never null and the inline accessors use it
// unchecked.
HotKeys::HotKeys(std::unique_ptr<HotKeyBackend> backend, QObject *parent)
    : QObject(parent)
    , backend_(backend ? std::move(backend) : std::make_unique<NullHotKeyBackend>())
{
    connect(backend_.get(), &HotKeyBackend::registrationFinished, this,
            &HotKeys::onRegistrationFinished);
    connect(backend_.get(), &HotKeyBackend::activated, this, &HotKeys::onActivated);
    connect(backend_.get(), &HotKeyBackend::deactivated, this, &HotKeys::onDeactivated);
    connect(backend_.get(), &HotKeyBackend::triggersChanged, this, &HotKeys::triggersChanged);
    connect(backend_.get(), &HotKeyBackend::approvalChanged, this, &HotKeys::approvalChanged);
    qCDebug(lcPlatform) << "hot keys through" << backend_->name();
}

HotKeys::~HotKeys() = default;

void HotKeys::registerHotKey(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods,
                             std::function<void()> action)
{
    // Stored first, because the backend may answer from inside reserve().
    handlers_.insert(id, std::move(action));
    backend_->reserve(id, xkbKeyName, mods);
}

void HotKeys::setReleaseAction(quint32 id, std::function<void()> action)
{
    releaseHandlers_.insert(id, std::move(action));
}

void HotKeys::releaseHotKey(quint32 id)
{
    // A press already queued finds no action and does nothing.
    handlers_.remove(id);
    releaseHandlers_.remove(id);
    working_.remove(id);
    backend_->release(id);
    // Only dropping an id that had failed alters failedIds(), so only then are listeners told.
    if (failed_.remove(id))
        Q_EMIT failedIdsChanged();
}

bool HotKeys::anyWorking() const
{
    return !working_.isEmpty();
}

QList<quint32> HotKeys::failedIds() const
{
    // QSet has no defined order, hence the sort.
    QList<quint32> ids(failed_.cbegin(), failed_.cend());
    std::sort(ids.begin(), ids.end());
    return ids;
}

void HotKeys::onRegistrationFinished(quint32 id, bool ok)
{
    qCDebug(lcPlatform) << "hot key" << id << (ok ? "registered" : "refused");
    // Worked out before the sets change: a first refusal of id 3 gives true, a second one false,
    // and a later success true again, since remove() reports that 3 was there.
    const bool changed = ok ? failed_.remove(id) : !failed_.contains(id);
    if (ok)
        working_.insert(id);
    else {
        failed_.insert(id);
        working_.remove(id);
    }
    if (changed)
        Q_EMIT failedIdsChanged();
    // Sent even when failedIds() stayed the same, and after both sets are updated, so listeners
    // read the new state.
    Q_EMIT answered();
}

void HotKeys::onActivated(quint32 id)
{
    runQueued(&HotKeys::handlers_, id);
}

void HotKeys::onDeactivated(quint32 id)
{
    runQueued(&HotKeys::releaseHandlers_, id);
}

void HotKeys::runQueued(const QHash<quint32, std::function<void()>> HotKeys::*actions, quint32 id)
{
    // Always queued, even when the backend already runs on the main thread:
    // the key handler returns at once and actions run in arrival order.
    QPointer<HotKeys> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, actions, id] {
            if (!self)
                return;
            // A copy, so an action that registers its own id again stays alive.
            const std::function<void()> action = ((*self).*actions).value(id);
            // value() yields an empty function for an id without an entry, and calling that would
            // throw.
            if (action)
                action();
        },
        Qt::QueuedConnection);
}
