#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QLockFile>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>

#include <sys/resource.h>
#include <unistd.h>

#include "app/application.h"
#include "app/commandline.h"
#include "app/desktophotkeys.h"
#include "app/installpaths.h"
#include "app/remoteclient.h"
#include "app/remoteprotocol.h"
#include "app/translations.h"
#include "core/buildinfo.h"
#include "core/nativepath.h"
#include "import/importprocess.h"
#include "import/scriptimport.h"
#include "platform/desktopportal.h"
#include "platform/desktopsession.h"
#include "ui/mainwindow/deferrediconstyle.h"
#include "ui/mainwindow/focusringstyle.h"

namespace {
// The usual soft limit of 1,024 descriptors is a budget a busy network remote
// and the desktop's own connections can exhaust; the hard limit is ours to take,
// up to a bound, as helpers we start may close every descriptor below the limit.
void raiseOpenFileLimit()
{
    constexpr rlim_t enough = 65536;
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < enough &&
        limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = std::min(limit.rlim_max, enough);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// For measuring the start: with SOLVANE_QUIT_WHEN_SHOWN set, the application
// quits as soon as its first window is on the screen, so that a profiler sees
// the start and nothing after it.
class QuitWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    // A window of the application's own, not the tray's icon or a tooltip.
    static bool isFirstWindow(const QWindow &window)
    {
        return window.isTopLevel() && window.isExposed() &&
               !(window.flags() & Qt::BypassWindowManagerHint) && window.type() != Qt::ToolTip &&
               window.type() != Qt::Popup;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            if (const auto *window = qobject_cast<QWindow *>(watched);
                window && isFirstWindow(*window)) {
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                qApp->removeEventFilter(this);
            }
        return false;
    }
};
} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(NativePath::decode(QByteArray(argv[i])));

    const CommandLine::Parsed parsed = CommandLine::parse(args);
    if (const std::optional<int> code = CommandLine::answer(parsed, argc, argv))
        return *code;
    if (parsed.kind == CommandLine::Parsed::Kind::ExtractText) {
        QCoreApplication core(argc, argv);
        const ScriptImport::Outcome read = ImportProcess::read(
            InstallPaths::importProgram(), parsed.file, ImportProcess::limitsFromEnvironment());
        if (!read.text) {
            CommandLine::print(stderr, ScriptImport::problemMessage(parsed.file, read) + u'\n');
            return 1;
        }
        CommandLine::print(stdout, *read.text + u'\n');
        return 0;
    }

    if (parsed.kind == CommandLine::Parsed::Kind::DesktopShortcuts) {
        QCoreApplication core(argc, argv);
        return DesktopHotKeys::runShortcutsOption(parsed.file);
    }

    QApplication::setOrganizationName(QStringLiteral("Solvane"));
    QApplication::setApplicationName(QStringLiteral("Solvane"));
    QApplication::setApplicationVersion(QLatin1String(BuildInfo::version));
    QApplication::setDesktopFileName(QLatin1String(BuildInfo::appId));
    QApplication::setQuitOnLastWindowClosed(false);

    // One instance per user: whoever holds the lock is the running instance.
    QLockFile lock(RemoteProtocol::lockPath());
    if (!lock.tryLock(0)) {
        QCoreApplication core(argc, argv);
        const QJsonObject activate = RemoteClient::activateRequest();
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (RemoteClient::send(activate).status == RemoteClient::Reply::Status::Answered)
                return 0;
            QThread::msleep(100);
        }
        CommandLine::print(stderr,
                           QStringLiteral("Another Solvane is starting but does not answer.\n"));
        return 1;
    }

    raiseOpenFileLimit();
    // On a Wayland session the panel runs on XWayland unless the user chose.
    DesktopSession::prepare();
    QApplication app(argc, argv);
    // The desktop's style, with a focus ring the default button shows too and
    // icons read only when first drawn.
    QApplication::setStyle(new FocusRingStyle(new DeferredIconStyle));
    DesktopSession::forgetPreferredPlatform();
    // Before the hot keys' first portal call: the portals then know the
    // application by its name, however it was started.
    if (DesktopSession::current() == DesktopSession::Kind::Wayland)
        DesktopPortal::registerApplication(QLatin1String(BuildInfo::appId));
    Translations::install(app, QLocale::system().uiLanguages(), InstallPaths::translations());
    Application solvane(args);
    if (!solvane.serve())
        CommandLine::print(stderr,
                           QStringLiteral("Solvane: the remote control is not available.\n"));
    QuitWhenShown quitWhenShown;
    if (qEnvironmentVariableIsSet("SOLVANE_QUIT_WHEN_SHOWN"))
        app.installEventFilter(&quitWhenShown);
    QTimer::singleShot(0, &solvane, &Application::launch);
    return app.exec();
}
