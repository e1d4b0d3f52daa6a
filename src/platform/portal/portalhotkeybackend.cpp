/*
 * Turns registered key combinations into one shortcut list and binds it through D-Bus calls to the
 * portal. reserve() records a trigger and schedules bindAll(), which creates a session;
 * onSessionCreated() then sends the list, and onBound() sorts the ids into accepted and refused
 * and reports them. busy_ stays set from the first request to the last answer, and whatever is
 * registered meanwhile sets again_, which starts another round afterwards. Presses and trigger
 * changes arrive as D-Bus signals and count only when they carry the current session_.
 */
#include "platform/portal/portalhotkeybackend.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <xkbcommon/xkbcommon.h>

#include "core/useractions.h"
#include "platform/platformlog.h"
#include "platform/portal/portalrequest.h"
#include "platform/portal/portalshortcut.h"

namespace {

// The keysym name at a key position on a US layout ("AD10" gives "p").
QString usKeysymName(const QString &xkbKeyName)
{
    // One deleter with an overload for each type, so both unique_ptrs below can share it.
    struct Deleter {
        void operator()(xkb_context *c) const { xkb_context_unref(c); }
        void operator()(xkb_keymap *k) const { xkb_keymap_unref(k); }
    };
    // The flag keeps XKB_DEFAULT_ environment variables from filling in fields left empty below,
    // such as the options, so the result is the same on every machine's settings.
    const std::unique_ptr<xkb_context, Deleter> context(
        xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context)
        return {};
    xkb_rule_names names{};
    names.rules = "evdev";
    names.model = "pc105";
    names.layout = "us";
    const std::unique_ptr<xkb_keymap, Deleter> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return {};
    const xkb_keycode_t code =
        xkb_keymap_key_by_name(keymap.get(), xkbKeyName.toLatin1().constData());
    // The keymap has no key of this name; the empty result makes preferredTrigger() fall back to
    // the name itself.
    if (code == XKB_KEYCODE_INVALID)
        return {};
    const xkb_keysym_t *syms = nullptr;
    // Layout 0, level 0 is the unshifted symbol: "AD01" gives "q" and not "Q", since Shift is
    // written as a modifier of its own.
    if (xkb_keymap_key_get_syms_by_level(keymap.get(), code, 0, 0, &syms) < 1)
        return {};
    constexpr int maxKeysymName = 64;
    char buffer[maxKeysymName];
    if (xkb_keysym_get_name(syms[0], buffer, sizeof buffer) <= 0)
        return {};
    return QString::fromLatin1(buffer);
}

} // namespace

PortalHotKeyBackend::PortalHotKeyBackend(QDBusConnection bus, QObject *parent)
    : HotKeyBackend(parent)
    , bus_(std::move(bus))
{
    // QtDBus can marshal a custom type only once it is registered, so this has to precede the
    // first shortcut list sent or received.
    Portal::registerTypes();
}

void PortalHotKeyBackend::listenForActivations()
{
    // listening_ holds the result of the Activated hook, so a hook that failed is tried again with
    // the next session, while one that worked is not made twice and presses are not reported
    // double.
    if (listening_)
        return;
    // Made once a session exists: QtDBus 6.4 dropped every Activated signal
    // for a hook made on a session-bus connection that had only just opened.
    listening_ =
        bus_.connect(QLatin1String(Portal::service), QLatin1String(Portal::path),
                     QLatin1String(Portal::globalShortcuts), QStringLiteral("Activated"), this,
                     SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    // The user may change the triggers in the desktop's settings at any time.
    bus_.connect(QLatin1String(Portal::service), QLatin1String(Portal::path),
                 QLatin1String(Portal::globalShortcuts), QStringLiteral("ShortcutsChanged"), this,
                 SLOT(onShortcutsChanged(QDBusObjectPath, QList<PortalShortcut>)));
}

PortalHotKeyBackend::~PortalHotKeyBackend()
{
    closeSession();
}

// The modifiers come out in a fixed order whatever `mods` holds: "AD01" with Shift and Control
// gives "CTRL+SHIFT+q".
QString PortalHotKeyBackend::preferredTrigger(const QString &xkbKeyName, Qt::KeyboardModifiers mods)
{
    QString key = usKeysymName(xkbKeyName);
    if (key.isEmpty())
        key = xkbKeyName;
    QString trigger;
    if (mods & Qt::ControlModifier)
        trigger += QLatin1String("CTRL+");
    if (mods & Qt::AltModifier)
        trigger += QLatin1String("ALT+");
    if (mods & Qt::ShiftModifier)
        trigger += QLatin1String("SHIFT+");
    if (mods & Qt::MetaModifier)
        trigger += QLatin1String("LOGO+");
    return trigger + key;
}

void PortalHotKeyBackend::reserve(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods)
{
    // Replaces the trigger of an id registered before. Entries are not removed, so each bind sends
    // everything registered so far.
    triggers_.insert(id, preferredTrigger(xkbKeyName, mods));
    if (!bus_.isConnected()) {
        // Without a bus no answer would ever come, so the refusal is reported at once, from inside
        // reserve().
        Q_EMIT registrationFinished(id, false);
        return;
    }
    scheduleBind();
}

void PortalHotKeyBackend::askAgain()
{
    // While a request is in flight its answer is still to come, and with no triggers or no bus
    // there is nothing to ask.
    if (busy_ || triggers_.isEmpty() || !bus_.isConnected())
        return;
    scheduleBind();
}

void PortalHotKeyBackend::setApproval(HotKeyApproval approval)
{
    // Listeners hear of real changes only; a second refusal in a row after Pending still counts as
    // one.
    if (approval_ == approval)
        return;
    approval_ = approval;
    Q_EMIT approvalChanged();
}

void PortalHotKeyBackend::scheduleBind()
{
    // A request in flight cannot take more shortcuts, so only a note is left; onSessionCreated()
    // on failure and onBound() act on it.
    if (busy_) {
        again_ = true;
        return;
    }
    if (scheduled_)
        return;
    scheduled_ = true;
    // A zero timer fires after the current code returns to the event loop: three reserve() calls
    // in a row start one timer and lead to one bindAll() with three triggers. With `this` as
    // context, nothing fires after destruction.
    QTimer::singleShot(0, this, [this] {
        // Cleared before binding, so that later registrations can schedule again.
        scheduled_ = false;
        bindAll();
    });
}

QString PortalHotKeyBackend::nextToken()
{
    // A request's path also carries the connection's own name, so counting
    // within the process keeps it unique.
    static int issued = 0;
    return QStringLiteral("solvane_%1").arg(++issued);
}

QString PortalHotKeyBackend::nextSessionToken()
{
    // A desktop that cannot tell which application asks (KDE's, when Solvane's
    // desktop file is not installed) files the shortcuts under the session's
    // name: the first session of every start has the same one, so the keys the
    // user changed there are kept.
    static int sessions = 0;
    return ++sessions == 1 ? QStringLiteral("solvane")
                           : QStringLiteral("solvane_session_%1").arg(sessions);
}

void PortalHotKeyBackend::bindAll()
{
    // A bound session takes no further shortcuts: start over with the full list.
    if (bound_)
        closeSession();
    busy_ = true;
    // The list is read from triggers_ only when the session exists, so everything registered up to
    // now is covered by this round.
    again_ = false;
    const QString token = nextToken();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(Portal::service), QLatin1String(Portal::path),
        QLatin1String(Portal::globalShortcuts), QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), nextSessionToken()}};
    PortalRequest::send(bus_, call, token, this, [this](uint response, const QVariantMap &results) {
        onSessionCreated(response, results);
    });
}

void PortalHotKeyBackend::onSessionCreated(uint response, const QVariantMap &results)
{
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    // The handle is accepted either as an object path or as a plain string; a missing one ends up
    // empty and is treated as failure below.
    session_ = handle.metaType() == QMetaType::fromType<QDBusObjectPath>()
                   ? handle.value<QDBusObjectPath>().path()
                   : handle.toString();
    if (response != 0 || session_.isEmpty()) {
        qCDebug(lcPlatform) << "no GlobalShortcuts session, response" << response;
        session_.clear();
        // Cleared before the ids are answered, so a listener that registers again from its slot
        // gets a new bind scheduled.
        busy_ = false;
        if (response == PortalRequest::vanished)
            setApproval(HotKeyApproval::Unanswered);
        // keys() returns a separate list, so a listener that changes triggers_ meanwhile does not
        // disturb the loop.
        finishAll(triggers_.keys(), false);
        if (again_)
            scheduleBind();
        return;
    }

    listenForActivations();
    PortalShortcutList shortcuts;
    // The id travels as decimal text, 7 as "7"; onBound() compares that text, and onActivated()
    // and takeDescriptions() turn it back into a number. An id without a row in UserActions is
    // described by its trigger.
    for (auto it = triggers_.cbegin(); it != triggers_.cend(); ++it) {
        // The desktop lists the shortcut under what it does.
        const UserActions::Row *row = UserActions::withHotKey(it.key());
        const QString what =
            row ? QCoreApplication::translate("UserActions", row->label) : it.value();
        shortcuts.append({QString::number(it.key()),
                          {{QStringLiteral("description"), QStringLiteral("Solvane: %1").arg(what)},
                           {QStringLiteral("preferred_trigger"), it.value()}}});
    }
    const QString token = nextToken();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(Portal::service), QLatin1String(Portal::path),
        QLatin1String(Portal::globalShortcuts), QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts)
         << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    // The desktop may now ask the user, in a dialog, before it answers.
    setApproval(HotKeyApproval::Pending);
    // busy_ is still set from bindAll() and stays so until onBound(), however long the user takes
    // to answer.
    PortalRequest::send(bus_, call, token, this,
                        [this](uint r, const QVariantMap &res) { onBound(r, res); });
}

void PortalHotKeyBackend::onBound(uint response, const QVariantMap &results)
{
    qCDebug(lcPlatform) << "BindShortcuts answered" << response
                        << qdbus_cast<PortalShortcutList>(
                               results.value(QStringLiteral("shortcuts")).value<QDBusArgument>())
                               .size();
    busy_ = false;
    // Set after a refusal too, so the next bindAll() closes this session and starts a fresh one.
    bound_ = true;
    QList<quint32> ok, refused;
    if (response == 0) {
        const auto bound = qdbus_cast<PortalShortcutList>(
            results.value(QStringLiteral("shortcuts")).value<QDBusArgument>());
        // The desktop may accept part of the list: with ids 1, 2 and 3 registered and 1 and 3
        // returned, `ok` gets 1 and 3 and `refused` gets 2.
        for (quint32 id : triggers_.keys()) {
            const auto found =
                std::find_if(bound.cbegin(), bound.cend(),
                             [id](const PortalShortcut &s) { return s.id == QString::number(id); });
            (found != bound.cend() ? ok : refused).append(id);
        }
        // A refused id must not keep the description of an earlier binding.
        for (quint32 id : refused)
            assigned_.remove(id);
        // The result is not needed, as triggersChanged() is emitted below in any case.
        takeDescriptions(bound);
    } else {
        assigned_.clear();
        refused = triggers_.keys();
        if (response == PortalRequest::vanished) {
            // The session went with the portal.
            session_.clear();
            bound_ = false;
        }
    }
    // Known before the ids are answered, so that what reacts to them sees it.
    setApproval(response == 0                         ? HotKeyApproval::Approved
                : response == PortalRequest::vanished ? HotKeyApproval::Unanswered
                                                      : HotKeyApproval::Refused);
    finishAll(ok, true);
    finishAll(refused, false);
    Q_EMIT triggersChanged();
    // A listener may already have scheduled a bind while the ids were answered; scheduled_ then
    // keeps this from adding a second one.
    if (again_)
        scheduleBind();
}

bool PortalHotKeyBackend::takeDescriptions(const PortalShortcutList &shortcuts)
{
    bool changed = false;
    for (const PortalShortcut &s : shortcuts) {
        bool ok = false;
        const quint32 id = s.id.toUInt(&ok);
        // Ids that are not numbers or were never registered are skipped, so assigned_ holds only
        // ids found in triggers_.
        if (!ok || !triggers_.contains(id))
            continue;
        const QString description =
            s.properties.value(QStringLiteral("trigger_description")).toString();
        // An id without an entry reads as empty, so an empty description for it is no change.
        if (assigned_.value(id) != description) {
            assigned_.insert(id, description);
            changed = true;
        }
    }
    return changed;
}

void PortalHotKeyBackend::onShortcutsChanged(const QDBusObjectPath &session,
                                             const QList<PortalShortcut> &shortcuts)
{
    // Drops signals for other sessions, and all of them while no session is open.
    if (session_.isEmpty() || session.path() != session_)
        return;
    if (takeDescriptions(shortcuts))
        Q_EMIT triggersChanged();
}

void PortalHotKeyBackend::closeSession()
{
    if (session_.isEmpty())
        return;
    // Sent without waiting for a reply, so neither a new bind nor the destructor blocks on the
    // portal.
    bus_.asyncCall(QDBusMessage::createMethodCall(QLatin1String(Portal::service), session_,
                                                  QLatin1String(Portal::session),
                                                  QStringLiteral("Close")));
    // Forgotten at once, so signals still on their way from the closed session no longer match.
    session_.clear();
    bound_ = false;
}

void PortalHotKeyBackend::finishAll(const QList<quint32> &ids, bool ok)
{
    for (quint32 id : ids)
        Q_EMIT registrationFinished(id, ok);
}

void PortalHotKeyBackend::onActivated(const QDBusObjectPath &session, const QString &shortcutId,
                                      qulonglong, const QVariantMap &)
{
    if (session_.isEmpty() || session.path() != session_)
        return;
    bool ok = false;
    const quint32 id = shortcutId.toUInt(&ok);
    // Text that is not a number, or an id never registered, is ignored instead of being reported
    // as a press.
    if (ok && triggers_.contains(id))
        Q_EMIT activated(id);
}
