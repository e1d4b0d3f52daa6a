/*
 * Grabs key combinations on the X root windows and turns their key events into activated and
 * deactivated signals. create() checks the connection and XKB and loads the keymap before it
 * constructs the backend. reserve() translates a key name and Qt modifiers into a keycode and mask
 * and records successful grabs in grabs_; nativeEventFilter() matches presses against that list
 * and tracks the pressed keys in held_. A release is held back until confirmRelease() or a later
 * press shows that it was not part of auto-repeat, so a key held down yields one activated and one
 * deactivated.
 */
#include "platform/x11/x11hotkeybackend.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <array>

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include "platform/platformlog.h"
#include "platform/x11/xcbhelpers.h"

namespace {

constexpr uint16_t lockMask = XCB_MOD_MASK_LOCK;
// The eight modifier bits of a key event's state; the rest are pointer buttons
// and the XKB group.
constexpr uint16_t modifierBits = 0xFF;
// Core X requests and events carry a keycode in eight bits, while xkbcommon's type is wider.
constexpr xcb_keycode_t maxCoreKeycode = 255;

struct ContextDeleter {
    void operator()(xkb_context *context) const { xkb_context_unref(context); }
};

} // namespace

void X11HotKeyBackend::KeymapDeleter::operator()(xkb_keymap *keymap) const
{
    xkb_keymap_unref(keymap);
}

// Each step depends on the one before, and any failure returns null, so the constructor can rely
// on a working connection and a loaded keymap.
std::unique_ptr<X11HotKeyBackend> X11HotKeyBackend::create()
{
    xcb_connection_t *connection = Xcb::qtConnection();
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    // The xkbcommon-x11 calls below need the extension set up on this connection first.
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        qCDebug(lcPlatform) << "X server without XKB: no hot keys";
        return nullptr;
    }
    // The keymap comes from the server, so no include paths are needed. The keymap keeps its own
    // reference to the context, which may therefore end with this function.
    const std::unique_ptr<xkb_context, ContextDeleter> context(
        xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES));
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (!context || device < 0)
        return nullptr;
    std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(xkb_x11_keymap_new_from_device(
        context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return nullptr;
    return std::unique_ptr<X11HotKeyBackend>(new X11HotKeyBackend(connection, std::move(keymap)));
}

X11HotKeyBackend::X11HotKeyBackend(xcb_connection_t *connection,
                                   std::unique_ptr<xkb_keymap, KeymapDeleter> keymap)
    : connection_(connection)
    , keymap_(std::move(keymap))
{
    // Each X screen has its own root window, and a grab covers just the root it was made on.
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_)); it.rem;
         xcb_screen_next(&it))
        roots_.push_back(it.data->root);
    // Reads keymap_ and connection_, so both must be set by now.
    masks_ = findModifierMasks();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeyBackend::~X11HotKeyBackend()
{
    // The grabs would go with the connection anyway; release them early only
    // while the application (and so the connection) is still there.
    if (QCoreApplication::instance() && !xcb_connection_has_error(connection_)) {
        for (const Grab &g : grabs_)
            ungrab(g.keycode, g.modifiers);
        xcb_flush(connection_);
    }
}

std::optional<xcb_keycode_t> X11HotKeyBackend::keycodeFor(const QString &xkbKeyName) const
{
    // XKB names describe positions: "AC01" is the A key of a US keyboard, whatever letter the
    // layout puts there.
    const xkb_keycode_t code =
        xkb_keymap_key_by_name(keymap_.get(), xkbKeyName.toLatin1().constData());
    // Checked before the narrowing cast below, which would otherwise turn a keycode such as 300
    // into 44, a different key.
    if (code == XKB_KEYCODE_INVALID || code > maxCoreKeycode)
        return std::nullopt;
    return xcb_keycode_t(code);
}

// Builds the X mask bit by bit; Alt and Super use the bits that findModifierMasks() found. With
// Alt on Mod1, Control+Alt gives 0x04 | 0x08 = 0x0C. Other Qt modifiers, such as the keypad one,
// are dropped.
uint16_t X11HotKeyBackend::modifiersFor(Qt::KeyboardModifiers mods) const
{
    uint16_t x = 0;
    if (mods & Qt::ShiftModifier)
        x |= XCB_MOD_MASK_SHIFT;
    if (mods & Qt::ControlModifier)
        x |= XCB_MOD_MASK_CONTROL;
    if (mods & Qt::AltModifier)
        x |= masks_.alt;
    if (mods & Qt::MetaModifier)
        x |= masks_.super;
    return x;
}

// Which of the eight real modifiers Alt, Super and NumLock sit on, read from the
// server's modifier map; the usual Mod1, Mod4 and Mod2 where a key is missing.
X11HotKeyBackend::ModifierMasks X11HotKeyBackend::findModifierMasks() const
{
    ModifierMasks found;
    const Xcb::Reply<xcb_get_modifier_mapping_reply_t> map(xcb_get_modifier_mapping_reply(
        connection_, xcb_get_modifier_mapping(connection_), nullptr));
    if (!map)
        return found;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(map.get());
    const int perModifier = map->keycodes_per_modifier;
    constexpr int realModifiers = 8;
    bool haveAlt = false, haveSuper = false;
    for (int mod = 0; mod < realModifiers; ++mod) {
        const auto bit = uint16_t(1U << mod);
        for (int k = 0; k < perModifier; ++k) {
            // The table is flat, with perModifier slots for each modifier: at 4 slots, Mod1 (index
            // 3) owns entries 12 to 15.
            const xcb_keycode_t code = codes[mod * perModifier + k];
            // Zero marks an unused slot.
            if (!code)
                continue;
            const xkb_keysym_t *syms = nullptr;
            // Looks at the first layout without Shift. The symbols belong to the keymap and must
            // not be freed.
            const int n = xkb_keymap_key_get_syms_by_level(keymap_.get(), code, 0, 0, &syms);
            for (int s = 0; s < n; ++s) {
                switch (syms[s]) {
                case XKB_KEY_Alt_L:
                case XKB_KEY_Alt_R:
                case XKB_KEY_Meta_L:
                    // The first suitable row wins. Shift and Control are passed over, since an Alt
                    // sharing their bit could not be told apart from them.
                    if (bit != XCB_MOD_MASK_SHIFT && bit != XCB_MOD_MASK_CONTROL && !haveAlt) {
                        found.alt = bit;
                        haveAlt = true;
                    }
                    break;
                case XKB_KEY_Super_L:
                case XKB_KEY_Super_R:
                    if (!haveSuper) {
                        found.super = bit;
                        haveSuper = true;
                    }
                    break;
                case XKB_KEY_Num_Lock:
                    found.numLock = bit;
                    break;
                default:
                    break;
                }
            }
        }
    }
    return found;
}

// Returns true only if the server accepted the combination with each lock variant on each root;
// otherwise nothing of it is kept.
bool X11HotKeyBackend::grab(xcb_keycode_t keycode, uint16_t modifiers)
{
    // Lock keys count as modifiers in a grab, so each of their states needs its own. With NumLock
    // on Mod2, Control+Alt (0x0C) is grabbed as 0x0C, 0x0E, 0x1C and 0x1E.
    const std::array<uint16_t, 4> variants{0, lockMask, masks_.numLock,
                                           uint16_t(lockMask | masks_.numLock)};
    std::vector<xcb_void_cookie_t> cookies;
    cookies.reserve(roots_.size() * variants.size());
    for (xcb_window_t root : roots_)
        for (uint16_t variant : variants)
            cookies.push_back(xcb_grab_key_checked(connection_, 0, root, modifiers | variant,
                                                   keycode, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
    // The requests all went out before the first check, so they do not each wait for a round trip.
    // The loop goes on after a failure to collect the error of every cookie.
    bool ok = true;
    for (xcb_void_cookie_t cookie : cookies) {
        if (const Xcb::Error error(xcb_request_check(connection_, cookie)); error) {
            qCDebug(lcPlatform) << "grab of key" << keycode << "modifiers" << modifiers
                                << "failed with X error" << error->error_code;
            ok = false;
        }
    }
    if (!ok) {
        // Half a combination would fire only with some lock keys on: give it all back.
        ungrab(keycode, modifiers);
        xcb_flush(connection_);
    }
    return ok;
}

// The variants must match those in grab(), or some grabs would stay behind.
void X11HotKeyBackend::ungrab(xcb_keycode_t keycode, uint16_t modifiers)
{
    const std::array<uint16_t, 4> variants{0, lockMask, masks_.numLock,
                                           uint16_t(lockMask | masks_.numLock)};
    for (xcb_window_t root : roots_)
        for (uint16_t variant : variants)
            xcb_ungrab_key(connection_, keycode, root, modifiers | variant);
}

// The outcome is emitted before this returns, so a listener must be connected beforehand.
void X11HotKeyBackend::reserve(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods)
{
    const std::optional<xcb_keycode_t> keycode = keycodeFor(xkbKeyName);
    if (!keycode) {
        qCDebug(lcPlatform) << "no key named" << xkbKeyName << "on this keyboard";
        Q_EMIT registrationFinished(id, false);
        return;
    }
    const uint16_t modifiers = modifiersFor(mods);
    const bool ok = grab(*keycode, modifiers);
    // Two ids may hold the same combination, as a client can repeat its own grab; both entries are
    // kept, and release() relies on that.
    if (ok)
        grabs_.push_back({id, *keycode, modifiers});
    Q_EMIT registrationFinished(id, ok);
}

void X11HotKeyBackend::release(quint32 id)
{
    std::vector<Grab> released;
    // The partition must be stable: nativeEventFilter() takes the order of grabs_ as the order of
    // registration.
    const auto from = std::stable_partition(grabs_.begin(), grabs_.end(),
                                            [id](const Grab &g) { return g.id != id; });
    released.assign(from, grabs_.end());
    grabs_.erase(from, grabs_.end());
    if (released.empty())
        return;
    for (const Grab &r : released) {
        // Another id may still want the same combination: the server keeps one
        // grab per combination, so it stays.
        const bool stillWanted = std::any_of(grabs_.cbegin(), grabs_.cend(), [&](const Grab &g) {
            return g.keycode == r.keycode && g.modifiers == r.modifiers;
        });
        if (!stillWanted) {
            ungrab(r.keycode, r.modifiers);
            // Its release will go to whoever has the focus now, not to us.
            std::erase_if(held_, [&r](const Held &h) { return h.keycode == r.keycode; });
        }
    }
    // Out at once: the key must reach other programs with the very next press.
    xcb_flush(connection_);
}

bool X11HotKeyBackend::isRoot(xcb_window_t window) const
{
    return std::find(roots_.cbegin(), roots_.cend(), window) != roots_.cend();
}

// Returns true for events that belong to a hot key, which keeps Qt from handling them further;
// everything else passes through.
bool X11HotKeyBackend::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != QByteArrayLiteral("xcb_generic_event_t"))
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks events made with SendEvent; without it the type compares directly.
    const uint8_t type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release events share one layout.
    const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
    // Grabs are made with owner_events off, so their events name the root as event window.
    // Ordinary typing names one of the application's own windows.
    if (!isRoot(key->event))
        return false;
    const auto held = std::find_if(held_.begin(), held_.end(),
                                   [key](const Held &h) { return h.keycode == key->detail; });

    if (type == XCB_KEY_RELEASE) {
        // Modifiers are not compared here, because the user may lift Control before the key
        // itself.
        if (held == held_.end())
            return false;
        // Counting starts at 1, since 0 stands for no release. The number lets a timer recognise
        // its own release: if a repeat has reset the field, or a newer release has replaced it,
        // the old timer finds no match.
        const quint64 release = ++releases_;
        held->release = release;
        held->releaseTime = key->time;
        const xcb_keycode_t keycode = key->detail;
        QTimer::singleShot(repeatGapMs, this,
                           [this, keycode, release] { confirmRelease(keycode, release); });
        return true;
    }

    // Lock bits are removed to match the stored mask: with NumLock on Mod2, 0x1C becomes 0x0C.
    const auto state = uint16_t(key->state & modifierBits & ~(lockMask | masks_.numLock));
    // The newest registration of a combination wins.
    const auto grab = std::find_if(grabs_.crbegin(), grabs_.crend(), [&](const Grab &g) {
        return g.keycode == key->detail && g.modifiers == state;
    });
    if (grab == grabs_.crend())
        return false;
    if (held != held_.end()) {
        // The X server stamps a repeat's release and press with the same time; a
        // press at any other time follows a real release (however soon, and even
        // before a busy event loop has confirmed that release), so it is a press
        // of its own.
        const bool repeat = held->release == 0 || key->time == held->releaseTime;
        // A release and press both stamped 1000 are a repeat; a release at 1000 and a press at
        // 1008 are two separate presses.
        if (repeat) {
            held->release = 0; // auto-repeat of a key already delivered
            return true;
        }
        // Copied first, because erase() invalidates the iterator. This is the id of the earlier
        // press, which can differ from the new one if the modifiers changed.
        const quint32 releasedId = held->id;
        held_.erase(held);
        Q_EMIT deactivated(releasedId);
    }
    held_.push_back({key->detail, grab->id});
    Q_EMIT activated(grab->id);
    return true;
}

// Runs repeatGapMs after a release and reports it if it still stands. No match means that the key
// repeated, was pressed anew or was given up by release().
void X11HotKeyBackend::confirmRelease(xcb_keycode_t keycode, quint64 release)
{
    const auto held = std::find_if(held_.begin(), held_.end(), [keycode, release](const Held &h) {
        return h.keycode == keycode && h.release == release;
    });
    if (held == held_.end())
        return;
    const quint32 id = held->id;
    // Removed before the signal goes out, so a slot already finds the key up.
    held_.erase(held);
    Q_EMIT deactivated(id);
}
