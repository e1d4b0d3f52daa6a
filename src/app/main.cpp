#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <optional>

#include "application.h"
#include "buildinfo.h"
#include "remoteclient.h"
#include "remoteprotocol.h"
#include "scriptimport.h"

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

const char *helpText = R"(Usage: solvane [OPTION]

A teleprompter that lives in the tray and shows the current script in a small
panel at the top centre of the screen.

With no option, starts Solvane, or brings the running one's window forward.

Remote control of the running instance (for desktop shortcuts, foot pedals, scripts):
  --play-pause        play or pause (the 3, 2, 1 countdown when starting from the top)
  --toggle-panel      show or hide the prompter
  --back-to-start     put the text back to its beginning
  --faster            one step faster (speeds 1 to 20)
  --slower            one step slower
  --quit              quit Solvane
  --status            print the running instance's state as one JSON object
  --import FILE...    import files as new scripts, as the main window does

Other options:
  --extract-text FILE print the text an import of FILE would give
  -demoSpoken N       mark the first N words of the current script as said and
                      show the prompter
  --version           print the version
  --help              print this help
)";

// Runs a remote-control command against the running instance.
int remote(const QJsonObject &request)
{
    const std::optional<QJsonObject> reply = RemoteClient::send(request);
    if (!reply) {
        print(stderr, QStringLiteral("Solvane is not running.\n"));
        return 1;
    }
    if (request.value(QLatin1String("command")).toString() == QLatin1String("status")) {
        QJsonObject state = *reply;
        state.remove(QStringLiteral("ok"));
        print(stdout, QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact)) + u'\n');
        return 0;
    }
    if (!reply->value(QLatin1String("ok")).toBool()) {
        print(stderr, reply->value(QLatin1String("error")).toString() + u'\n');
        return 1;
    }
    return 0;
}

// The command a remote-control option names, or nothing.
std::optional<QJsonObject> remoteRequest(const QStringList &args, QString *error)
{
    if (args.size() < 2 || !args[1].startsWith(QLatin1String("--")))
        return std::nullopt;
    const QString name = args[1].mid(2);
    if (name == QLatin1String("import")) {
        if (args.size() < 3) {
            *error = QStringLiteral("--import needs at least one file.");
            return QJsonObject{};
        }
        QJsonArray files;
        for (qsizetype i = 2; i < args.size(); ++i)
            files.append(QFileInfo(args[i]).absoluteFilePath());
        return QJsonObject{{QStringLiteral("command"), name}, {QStringLiteral("files"), files}};
    }
    if (!RemoteProtocol::commands().contains(name) || name == QLatin1String("activate"))
        return std::nullopt;
    if (args.size() > 2) {
        *error = QStringLiteral("--%1 takes no arguments.").arg(name);
        return QJsonObject{};
    }
    return QJsonObject{{QStringLiteral("command"), name}};
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        print(stdout, QString::fromUtf8(helpText));
        return 0;
    }
    if (args.contains(QLatin1String("--version"))) {
        print(stdout, QStringLiteral("Solvane %1\n").arg(QLatin1String(BuildInfo::version)));
        return 0;
    }

    if (args.size() > 1 && args[1] == QLatin1String("--extract-text")) {
        if (args.size() != 3) {
            print(stderr, QStringLiteral("--extract-text takes one file.\n"));
            return 2;
        }
        QCoreApplication core(argc, argv);
        const std::optional<QString> text = ScriptImport::text(args[2]);
        if (!text) {
            print(stderr, ScriptImport::noTextMessage(args[2]) + u'\n');
            return 1;
        }
        print(stdout, *text + u'\n');
        return 0;
    }

    QString error;
    if (std::optional<QJsonObject> request = remoteRequest(args, &error)) {
        if (!error.isEmpty()) {
            print(stderr, error + u'\n');
            return 2;
        }
        QCoreApplication core(argc, argv);
        return remote(*request);
    }
    if (args.size() > 1 && args[1].startsWith(QLatin1String("--"))) {
        print(stderr, QStringLiteral("Unknown option: %1\nTry solvane --help.\n").arg(args[1]));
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
            if (RemoteClient::send(QJsonObject{{QStringLiteral("command"), QStringLiteral("activate")}}))
                return 0;
            QThread::msleep(100);
        }
        print(stderr, QStringLiteral("Another Solvane is starting but does not answer.\n"));
        return 1;
    }

    QApplication app(argc, argv);
    Application solvane(args);
    if (!solvane.serve())
        print(stderr, QStringLiteral("Solvane: the remote control is not available.\n"));
    QTimer::singleShot(0, &solvane, &Application::launch);
    return app.exec();
}
