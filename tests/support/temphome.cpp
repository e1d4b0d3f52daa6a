#include "temphome.h"

#include <QDir>
#include <QStandardPaths>

TempHome::TempHome()
    : savedHome_(qgetenv("HOME"))
    , savedData_(qgetenv("XDG_DATA_HOME"))
    , savedConfig_(qgetenv("XDG_CONFIG_HOME"))
{
    QDir().mkpath(dataHome());
    QDir().mkpath(configHome());
    qputenv("HOME", dir_.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
}

TempHome::~TempHome()
{
    qputenv("HOME", savedHome_);
    if (savedData_.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", savedData_);
    if (savedConfig_.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedConfig_);
}

QString fixturePath(const QString &relative)
{
    QByteArray root = qgetenv("SOLVANE_FIXTURES");
    if (root.isEmpty())
        root = SOLVANE_DEFAULT_FIXTURES;
    return QDir(QString::fromLocal8Bit(root)).filePath(relative);
}
