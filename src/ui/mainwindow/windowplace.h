#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// Where a window was and how big, kept in the settings as "x y width height" so
// it opens there again after a restart; never partly off the screens there are now.
namespace WindowPlace {

// The place of the window inside its frame.
[[nodiscard]] QString describe(const QRect &place);
[[nodiscard]] QString describe(const QWidget *window);
// Nothing for text that is not four whole numbers with a positive size.
[[nodiscard]] std::optional<QRect> parse(const QString &text);
// The saved place (here of the frame's corner, with the inside's size) moved, and
// shrunk if it must, into the room the desktop leaves on
// the screen it mostly lay on; on the first screen when none holds any of it (the
// screen it was on is gone). `frame` is the window manager's border around the
// inside, so that frame and all fit.
[[nodiscard]] QRect fitted(const QRect &saved, const QList<QRect> &screens,
                           const QMargins &frame = {});
// Puts `window` at the saved place, fitted to the screens connected now; false, and
// nothing changed, when nothing usable was saved.
bool restore(QWidget *window, const QString &saved);

} // namespace WindowPlace
