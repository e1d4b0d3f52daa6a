#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <optional>

#include "application.h"
#include "buildinfo.h"
#include "commandline.h"
#include "installpaths.h"
#include "remoteclient.h"
#include "remoteprotocol.h"
#include "scriptimport.h"
#include "translations.h"

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        CommandLine::print(stdout, CommandLine::helpText());
        return 0;
    }
    if (args.contains(QLatin1String("--version"))) {
        CommandLine::print(stdout,
                           QStringLiteral("Solvane %1\n").arg(QLatin1String(BuildInfo::version)));
        return 0;
    }

    if (args.size() > 1 && args[1] == QLatin1String("--extract-text")) {
        if (args.size() != 3) {
            CommandLine::print(stderr, QStringLiteral("--extract-text takes one file.\n"));
            return 2;
        }
        QCoreApplication core(argc, argv);
        const std::optional<QString> text = ScriptImport::text(args[2]);
        if (!text) {
            CommandLine::print(stderr, ScriptImport::noTextMessage(args[2]) + u'\n');
            return 1;
        }
        CommandLine::print(stdout, *text + u'\n');
        return 0;
    }

    QString error;
    if (std::optional<QJsonObject> request = CommandLine::remoteRequest(args, &error)) {
        if (!error.isEmpty()) {
            CommandLine::print(stderr, error + u'\n');
            return 2;
        }
        QCoreApplication core(argc, argv);
        return CommandLine::runRemote(*request);
    }
    if (args.size() > 1 && args[1].startsWith(QLatin1String("--"))) {
        CommandLine::print(
            stderr, QStringLiteral("Unknown option: %1\nTry solvane --help.\n").arg(args[1]));
        return 2;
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
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (RemoteClient::send(
                    QJsonObject{{QStringLiteral("command"), QStringLiteral("activate")}}))
                return 0;
            QThread::msleep(100);
        }
        CommandLine::print(stderr,
                           QStringLiteral("Another Solvane is starting but does not answer.\n"));
        return 1;
    }

    QApplication app(argc, argv);
    Translations::install(app, QLocale::system().uiLanguages(), InstallPaths::translations());
    Application solvane(args);
    if (!solvane.serve())
        CommandLine::print(stderr,
                           QStringLiteral("Solvane: the remote control is not available.\n"));
    QTimer::singleShot(0, &solvane, &Application::launch);
    return app.exec();
}
