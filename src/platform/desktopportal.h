#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hands links and e-mails to the user's programs through the XDG desktop portal,
// so no shell ever sees the script's text: the text travels over D-Bus (and the
// attachment as a file descriptor), never through a command line.
namespace DesktopPortal {

// Tells the portal which application this process is (the name of its desktop
// file), as a program the desktop did not start under that name must: GNOME's
// global shortcuts refuse an application they cannot name. Call before any
// other portal call on the session bus: the request goes out at once and later
// calls follow it on the same connection, so nobody waits for the answer.
// Portals older than 1.19 have no such registry and name applications by
// other means; a refusal is only logged.
void registerApplication(const QString &appId);

// Opens a link (a mailto link, a web page, the manual) in the user's program for
// it. When the portal is missing or cannot open it, `gio open` is run directly, and
// without gio Qt's own opener. `failed` runs later, on this thread, when none of
// them could (no program on this computer handles the link); not when the user
// cancelled the portal's choice of program.
void openUrl(const QUrl &url, std::function<void()> failed = {});

// Prepares an e-mail in the user's mail program with the script attached as a
// text file; false when no portal can do it (the caller then offers to save it).
bool composeMail(const QString &subject, const QString &body, const QString &attachmentName,
                 const QString &attachmentText);

} // namespace DesktopPortal
