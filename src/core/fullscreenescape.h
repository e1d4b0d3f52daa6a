#pragma once

#include <QObject>

#include "core/hotkeyids.h"

class AppModel;
class HotKeyRegistrar;

// Esc hides the full-screen prompter while the pointer rests on it. The
// prompter never takes the keyboard focus, so the key is taken from the other
// programs only while the pointer is over the full-screen text, and given back
// the moment it leaves or the prompter hides.
class FullScreenEscape final : public QObject {
    Q_OBJECT
public:
    // Both must outlive this object.
    FullScreenEscape(AppModel &model, HotKeyRegistrar &keys, QObject *parent = nullptr);
    ~FullScreenEscape() override;
    Q_DISABLE_COPY_MOVE(FullScreenEscape)

    // Looks again at the pointer and the prompter (call on every show and hide).
    void update();
    [[nodiscard]] bool taken() const { return taken_; }

    static constexpr quint32 id = HotKeyIds::fullScreenEscape;
    static constexpr const char *position = "ESC"; // XKB name of Escape

private:
    void giveBack();

    AppModel &model_;
    HotKeyRegistrar &keys_;
    bool taken_ = false;
};
