#include "app/remoteprotocol.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <sys/stat.h>
#include <unistd.h>

#include "core/buildinfo.h"

namespace RemoteProtocol {

namespace {
// A folder for the socket that no other user can enter or swap for a link.
QString privateFolder()
{
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    const QString dir = QDir::tempPath() + QStringLiteral("/solvane-%1").arg(getuid());
    const QByteArray path = QFile::encodeName(dir);
    ::mkdir(path.constData(), 0700);
    struct stat st = {};
    if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
        ::chmod(path.constData(), 0700);
        return dir;
    }
    // Someone else owns that name: fall back to the home folder, which is ours.
    return QDir::homePath();
}
} // namespace

QString socketPath()
{
    return privateFolder() + QLatin1Char('/') + QLatin1String(BuildInfo::appId) +
           QStringLiteral(".socket");
}

QString lockPath()
{
    return privateFolder() + QLatin1Char('/') + QLatin1String(BuildInfo::appId) +
           QStringLiteral(".lock");
}

QByteArray encode(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QJsonObject reply(bool ok, const QString &error)
{
    QJsonObject o{{QStringLiteral("ok"), ok}};
    if (!error.isEmpty())
        o.insert(QStringLiteral("error"), error);
    return o;
}

} // namespace RemoteProtocol
