#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>

// Every id the hot-key registrar knows a key by, in one place: the user
// actions' keys, the clicker's keys and Escape over the full-screen prompter
// are registered side by side, and two keys under one id would take each
// other's place. 0 stands for "no hot key".
namespace HotKeyIds {

// The user actions' hot keys (UserActions::table).
inline constexpr quint32 togglePanel = 1;
inline constexpr quint32 playPause = 2;
inline constexpr quint32 faster = 3;
inline constexpr quint32 slower = 4;
inline constexpr quint32 backToStart = 5;
inline constexpr quint32 nextParagraph = 6;
inline constexpr quint32 previousParagraph = 7;
inline constexpr quint32 nextMarker = 8;
inline constexpr quint32 previousMarker = 9;
// Held only while the prompter is shown (ClickerKeys, FullScreenEscape).
inline constexpr quint32 clickerPlayPause = 101;
inline constexpr quint32 clickerBack = 102;
inline constexpr quint32 fullScreenEscape = 103;

inline constexpr std::array all{
    togglePanel,       playPause,  faster,         slower,           backToStart, nextParagraph,
    previousParagraph, nextMarker, previousMarker, clickerPlayPause, clickerBack, fullScreenEscape};

// How often `id` is in the list.
[[nodiscard]] constexpr std::size_t count(quint32 id)
{
    std::size_t n = 0;
    for (const quint32 each : all)
        n += each == id ? 1 : 0;
    return n;
}

[[nodiscard]] constexpr bool allDistinct()
{
    for (const quint32 id : all)
        if (id == 0 || count(id) != 1)
            return false;
    return true;
}
static_assert(allDistinct(), "every hot key needs an id of its own, and 0 means none");

} // namespace HotKeyIds
