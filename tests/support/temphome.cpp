/*
 * Saves HOME and four XDG variables, points them into a temporary folder, and puts the old values
 * back on destruction.
 */
#include "temphome.h"

#include <QDir>
#include <QStandardPaths>

TempHome::TempHome()
    : savedHome_(qgetenv("HOME"))
    , savedData_(qgetenv("XDG_DATA_HOME"))
    , savedConfig_(qgetenv("XDG_CONFIG_HOME"))
    , savedCache_(qgetenv("XDG_CACHE_HOME"))
    , savedState_(qgetenv("XDG_STATE_HOME"))
{
    QDir().mkpath(dataHome());
    QDir().mkpath(configHome());
    QDir().mkpath(cacheHome());
    QDir().mkpath(stateHome());
    qputenv("HOME", dir_.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", cacheHome().toLocal8Bit());
    qputenv("XDG_STATE_HOME", stateHome().toLocal8Bit());
}

static void restore(const char *name, const QByteArray &saved)
{
    // qgetenv returns an empty array for an unset variable too, so one that was set but empty
    // comes back unset.
    if (saved.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, saved);
}

TempHome::~TempHome()
{
    // dir_ is destroyed after this body, so the variables stop naming the folder before it is
    // removed.
    qputenv("HOME", savedHome_);
    restore("XDG_DATA_HOME", savedData_);
    restore("XDG_CONFIG_HOME", savedConfig_);
    restore("XDG_CACHE_HOME", savedCache_);
    restore("XDG_STATE_HOME", savedState_);
}

QString fixturePath(const QString &relative)
{
    QByteArray root = qgetenv("SOLVANE_FIXTURES");
    // A non-empty environment variable wins over the path built in.
    if (root.isEmpty())
        root = SOLVANE_DEFAULT_FIXTURES;
    return QDir(QString::fromLocal8Bit(root)).filePath(relative);
}
