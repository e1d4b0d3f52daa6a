#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// Opens a link through the desktop, and calls `failed` (on the GUI thread, perhaps
// later) when nothing on this computer could open it.
using LinkOpener = std::function<void(const QUrl &url, std::function<void()> failed)>;

// What is shown instead of a link the desktop could not open: a small window with
// the text (an address, a message, a manual) and a Copy button, so nothing a user
// asked for ends silently in a log.
namespace LinkFallback {

// Shows `text` with an explanation above it; the window deletes itself when closed.
// Returns the window, for tests.
QWidget *show(QWidget *parent, const QString &title, const QString &explanation,
              const QString &text);

// The message a mailto link would have started, as text to copy:
// "To: …", "Subject: …", an empty line and the body.
[[nodiscard]] QString mailText(const QUrl &mailto);

// Shows the message of a mailto link no mail program took.
QWidget *showMail(QWidget *parent, const QUrl &mailto);

} // namespace LinkFallback
