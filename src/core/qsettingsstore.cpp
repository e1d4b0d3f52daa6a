/*
 * Holds the settings in a map filled once from the file, so the getters never touch the disk. A
 * setter changes the map and starts a short timer; when it fires, a copy of the whole map goes to
 * a one-thread pool, which builds a complete new file and renames it over the old one. The timer
 * needs an event loop to fire, so the destructor flushes what still waits.
 */
#include "core/qsettingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSettings, "solvane.settings", QtWarningMsg)

namespace {
QString nativePath()
{
    return QSettings(QStringLiteral("Solvane"), QStringLiteral("Solvane")).fileName();
}

bool writeAllTo(int fd, const QByteArray &bytes)
{
    // write() may take only part of the bytes, so the loop goes on from `done`; a signal's
    // interruption is retried, and a result of 0 counts as failure rather than looping forever.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
// A file written by an older version, or copied in, may be readable by others;
// it holds the phone remote's pairing code, so it is made the owner's alone
// before anything is read from it, not only at the next change.
void makePrivate(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    // Checked and changed through the descriptor, so both concern the same file. The mask keeps at
    // most the owner's read and write: 0644 becomes 0600.
    struct stat st = {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
        ::fchmod(fd, st.st_mode & (S_IRUSR | S_IWUSR)) != 0)
        qCWarning(lcSettings) << "cannot make the settings private:" << qt_error_string(errno);
    ::close(fd);
}
} // namespace

QSettingsStore::QSettingsStore()
    : QSettingsStore(nativePath())
{}

QSettingsStore::QSettingsStore(const QString &iniPath)
    : path_(iniPath)
{
    makePrivate(path_);
    const QSettings file(path_, QSettings::IniFormat);
    for (const QString &key : file.allKeys())
        values_.insert(key, file.value(key));
    writer_.setMaxThreadCount(1);
    coalesce_.setSingleShot(true);
    coalesce_.setInterval(coalesceMs);
    // The timer is its own context, so the connection ends with it.
    QObject::connect(&coalesce_, &QTimer::timeout, &coalesce_, [this] { startWrite(); });
}

QSettingsStore::~QSettingsStore()
{
    flush();
}

void QSettingsStore::flush()
{
    // A running timer means changes no write has copied yet. Without one, an earlier write may
    // still be under way, so the wait comes in either case.
    if (coalesce_.isActive()) {
        coalesce_.stop();
        startWrite();
    }
    writer_.waitForDone();
}

bool QSettingsStore::contains(const QString &key) const
{
    return values_.contains(key);
}

double QSettingsStore::doubleValue(const QString &key) const
{
    // A missing key and text that is no number both give 0; callers tell a missing key apart with
    // contains().
    bool ok = false;
    const double value = values_.value(key).toDouble(&ok);
    return ok ? value : 0.0;
}

bool QSettingsStore::boolValue(const QString &key) const
{
    const QVariant value = values_.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Values from the file are text: " Yes " and "2" are on; "0", "on" and a missing key are off.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number != 0.0 && !std::isnan(number);
}

std::optional<QString> QSettingsStore::stringValue(const QString &key) const
{
    const QVariant value = values_.value(key);
    if (!value.isValid() || !value.canConvert<QString>())
        return std::nullopt;
    // QSettings reads an unquoted comma as a list; that counts as no text, so Prefs falls back to
    // its default.
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    return value.toString();
}

void QSettingsStore::setDouble(const QString &key, double value)
{
    set(key, value);
}

void QSettingsStore::setBool(const QString &key, bool value)
{
    set(key, value);
}

void QSettingsStore::setString(const QString &key, const QString &value)
{
    set(key, value);
}

void QSettingsStore::set(const QString &key, const QVariant &value)
{
    const auto it = values_.constFind(key);
    // As read from the file every value is text: "6" is the same as 6.
    if (it != values_.cend() && (*it == value || it->toString() == value.toString()))
        return;
    values_.insert(key, value);
    // A running timer is not restarted: changes at 0, 60 and 90 ms share the write due at 100, and
    // a steady run cannot put it off.
    if (!coalesce_.isActive())
        coalesce_.start();
}

void QSettingsStore::startWrite()
{
    // The writer works on its own copies, as values_ may change meanwhile; through `this` it
    // touches only the atomic counter.
    const QString path = path_;
    const QVariantMap values = values_;
    writer_.start([this, path, values] {
        if (writeFile(path, values))
            ++writes_;
    });
}

bool QSettingsStore::writeFile(const QString &path, const QVariantMap &values)
{
    // QSettings writes the format; it does so in a folder only we can enter, and
    // the bytes then go to a file that is ours alone from the moment it exists.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    QByteArray bytes;
    {
        QSettings format(scratch.filePath(QStringLiteral("settings.conf")), QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            format.setValue(it.key(), it.value());
        // Puts the values on disk before they are read back below.
        format.sync();
        QFile written(format.fileName());
        if (format.status() != QSettings::NoError || !written.open(QIODevice::ReadOnly))
            return false;
        bytes = written.readAll();
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Beside the target, because rename() replaces a file in one step only within one file system.
    // mkostemp() fills in the X's, so `temp` then holds the real name.
    QByteArray temp = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC); // mode 0600
    if (fd < 0) {
        qCWarning(lcSettings) << "cannot write the settings:" << qt_error_string(errno);
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave an empty file under
    // the real name. errno is saved because close() may change it.
    const bool ok = writeAllTo(fd, bytes) && ::fdatasync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok || ::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) {
        qCWarning(lcSettings) << "cannot write the settings:"
                              << qt_error_string(ok ? errno : error);
        ::unlink(temp.constData());
        return false;
    }
    return true;
}
