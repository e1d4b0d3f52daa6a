// The `solvane` command: a small program that answers the remote-control
// options itself, so that a shortcut, a foot pedal or a second start gets its
// answer without loading the whole application, and starts the application for
// everything else.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "app/commandline.h"
#include "app/remoteclient.h"
#include "core/buildinfo.h"
#include "core/nativepath.h"

using CommandLine::print;

namespace {
// The application next to this program (a build tree) or in the libexec folder.
QString applicationPath()
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString dir = QFileInfo(self).absolutePath();
    for (const QString &candidate :
         {dir + QStringLiteral("/solvane-app"), dir + QStringLiteral("/../") +
                                                    QLatin1String(BuildInfo::libexecFromBin) +
                                                    QStringLiteral("/solvane-app")})
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).canonicalFilePath();
    return {};
}
} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(NativePath::decode(QByteArray(argv[i])));
    // Everything the application itself must do (start, extract a file's text)
    // is passed on to it with the same arguments.
    const CommandLine::Parsed parsed = CommandLine::parse(args);
    if (const std::optional<int> code = CommandLine::answer(parsed, argc, argv))
        return *code;
    // A start while Solvane runs only brings its window forward: the running
    // instance is asked here, without loading the application to ask it. Any
    // other answer (none running, one still starting) is the application's to handle.
    if (parsed.kind == CommandLine::Parsed::Kind::Start) {
        QCoreApplication core(argc, argv);
        if (RemoteClient::send(RemoteClient::activateRequest()).status ==
            RemoteClient::Reply::Status::Answered)
            return 0;
    }

    const QString app = applicationPath();
    if (app.isEmpty()) {
        print(stderr,
              QStringLiteral("Solvane is not installed completely: solvane-app is missing.\n"));
        return 1;
    }
    const QByteArray path = QFile::encodeName(app);
    argv[0] = const_cast<char *>(path.constData());
    ::execv(path.constData(), argv);
    print(stderr, QStringLiteral("Solvane could not be started.\n"));
    return 1;
}
