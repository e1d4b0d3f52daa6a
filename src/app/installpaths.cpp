/*
 * Works out the paths of companion programs and data from the folder this program runs in. The
 * command and the translations are looked for beside the program first, then placed under the
 * install prefix; the two helper processes have no such fallback.
 */
#include "app/installpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/buildinfo.h"

namespace InstallPaths {

namespace {
QDir here()
{
    return QDir(QCoreApplication::applicationDirPath());
}

// The install prefix: as many folders above this program as libexec/solvane is deep.
QString prefix()
{
    QDir dir = here();
    // A value of "libexec/solvane" has depth 2, so /usr/libexec/solvane leads up to /usr. Empty
    // parts are skipped, so doubled or trailing slashes add no level.
    const qsizetype depth =
        QString::fromLatin1(BuildInfo::libexecFromBin).split(u'/', Qt::SkipEmptyParts).size();
    for (qsizetype i = 0; i < depth; ++i)
        dir.cdUp();
    return dir.absolutePath();
}
} // namespace

QString solvaneCommand()
{
    const QString beside = here().filePath(QStringLiteral("solvane"));
    if (QFileInfo(beside).isExecutable())
        return beside;
    // The installed path is returned without a check that it exists.
    return QDir::cleanPath(prefix() + u'/' + QLatin1String(BuildInfo::binDir) +
                           QStringLiteral("/solvane"));
}

QString translations()
{
    const QString beside = here().filePath(QStringLiteral("translations"));
    if (QFileInfo(beside).isDir())
        return beside;
    return QDir::cleanPath(prefix() + u'/' + QLatin1String(BuildInfo::dataDir) +
                           QStringLiteral("/solvane/translations"));
}

QString importProgram()
{
    return here().filePath(QStringLiteral("solvane-import"));
}

QString recogniserProgram()
{
    return here().filePath(QStringLiteral("solvane-recogniser"));
}

} // namespace InstallPaths
