#pragma once

#include <Qt>
#include <QtGlobal>

#include "core/hotkeyids.h"

// The keys a presentation clicker or a foot pedal sends, held only while the
// prompter is shown and the option is on. No modifiers: that is what these
// devices send.
namespace ClickerKeys {

struct Key {
    quint32 id;
    const char *position; // the key by position, as XKB names it
    Qt::Key key;
};
inline constexpr Key playPause{HotKeyIds::clickerPlayPause, "PGDN", Qt::Key_PageDown};
inline constexpr Key back{HotKeyIds::clickerBack, "PGUP", Qt::Key_PageUp};

} // namespace ClickerKeys
