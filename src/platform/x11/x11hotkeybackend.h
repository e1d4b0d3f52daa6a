#pragma once

#include <QAbstractNativeEventFilter>

#include <memory>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

#include "platform/hotkeybackend.h"

struct xkb_keymap;

// Hot keys as passive key grabs on the root window. Keys are found by their
// XKB names, that is by position, so they stay put whatever layout the user
// types with. Each combination is grabbed four times (with and without
// NumLock and CapsLock) and must otherwise match exactly: Control+Alt+Shift+P
// is not Control+Alt+P. A combination another client already holds is refused
// (BadAccess) and left silent; the others work.
class X11HotKeyBackend final : public HotKeyBackend, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Null when the application has no X connection (offscreen, Wayland).
    [[nodiscard]] static std::unique_ptr<X11HotKeyBackend> create();
    ~X11HotKeyBackend() override;

    [[nodiscard]] QString name() const override { return QStringLiteral("x11"); }
    void reserve(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods) override;
    void release(quint32 id) override;
    [[nodiscard]] bool canRelease() const override { return true; }
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct KeymapDeleter {
        void operator()(xkb_keymap *keymap) const;
    };
    struct Grab {
        quint32 id;
        xcb_keycode_t keycode;
        uint16_t modifiers;
    };
    struct ModifierMasks {
        uint16_t alt = XCB_MOD_MASK_1;
        uint16_t super = XCB_MOD_MASK_4;
        uint16_t numLock = XCB_MOD_MASK_2;
    };

    X11HotKeyBackend(xcb_connection_t *connection,
                     std::unique_ptr<xkb_keymap, KeymapDeleter> keymap);

    [[nodiscard]] std::optional<xcb_keycode_t> keycodeFor(const QString &xkbKeyName) const;
    [[nodiscard]] uint16_t modifiersFor(Qt::KeyboardModifiers mods) const;
    [[nodiscard]] ModifierMasks findModifierMasks() const;
    [[nodiscard]] bool grab(xcb_keycode_t keycode, uint16_t modifiers);
    void ungrab(xcb_keycode_t keycode, uint16_t modifiers);
    [[nodiscard]] bool isRoot(xcb_window_t window) const;

    xcb_connection_t *connection_;
    std::unique_ptr<xkb_keymap, KeymapDeleter> keymap_;
    std::vector<xcb_window_t> roots_;
    ModifierMasks masks_;
    std::vector<Grab> grabs_;
    struct Held {
        xcb_keycode_t keycode;
        quint32 id;
        // The release that came last (0: none since the last press); it stands
        // unless a press follows at once.
        quint64 release = 0;
        xcb_timestamp_t releaseTime = 0; // the X server's time of that release
    };
    // A held key repeats as a release and a press sent together, with one time
    // stamp. A release counts once this long has passed with no press of the key,
    // or at once when a press with another time stamp comes first.
    static constexpr int repeatGapMs = 20;
    void confirmRelease(xcb_keycode_t keycode, quint64 release);
    quint64 releases_ = 0;

    std::vector<Held> held_; // keys pressed and not yet released: auto-repeat is ignored
};
