#include "commandline.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "remoteclient.h"
#include "remoteprotocol.h"

namespace CommandLine {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

static const char *const help = R"(Usage: solvane [OPTION]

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
  --remote-url        print the address that pairs a phone or tablet as a remote

Other options:
  --extract-text FILE print the text an import of FILE would give
  -demoSpoken N       mark the first N words of the current script as said and
                      show the prompter
  --version           print the version
  --help              print this help
)";

// Runs a remote-control command against the running instance.
int runRemote(const QJsonObject &request)
{
    const std::optional<QJsonObject> reply = RemoteClient::send(request);
    if (!reply) {
        print(stderr, QStringLiteral("Solvane is not running.\n"));
        return 1;
    }
    if (request.value(QLatin1String("command")).toString() == QLatin1String("status")) {
        QJsonObject state = *reply;
        state.remove(QStringLiteral("ok"));
        print(stdout,
              QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact)) + u'\n');
        return 0;
    }
    if (!reply->value(QLatin1String("ok")).toBool()) {
        print(stderr, reply->value(QLatin1String("error")).toString() + u'\n');
        return 1;
    }
    if (reply->contains(QLatin1String("url")))
        print(stdout, reply->value(QLatin1String("url")).toString() + u'\n');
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

QString helpText()
{
    return QString::fromUtf8(help);
}

} // namespace CommandLine
