#include "scriptstore.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>

Q_LOGGING_CATEGORY(lcStore, "solvane.store", QtWarningMsg)

const QString ScriptStore::welcomeTitle = QStringLiteral("Welcome");
const QString ScriptStore::welcomeText = QStringLiteral(
    "Welcome to Solvane.\n\nPaste or type your script here. Press Play and read it while you "
    "look at the camera.\n\nChange the speed and the size of the letters to suit how you speak. "
    "You can pause at any moment and carry on from the same place.");

QString ScriptStore::defaultFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("Solvane"));
}

ScriptStore::ScriptStore(std::optional<QString> folder, QObject *parent)
    : QObject(parent)
    , writer_(atomicFileWriter())
{
    retry_.setSingleShot(true);
    retry_.setInterval(saveRetryMs);
    connect(&retry_, &QTimer::timeout, this, [this] { save(); });
    const QString dir = folder.value_or(defaultFolder());
    QDir().mkpath(dir);
    url_ = QDir(dir).filePath(QStringLiteral("scripts.json"));
    load();
    if (scripts_.isEmpty()) {
        scripts_.append(
            Script{QUuid::createUuid(), welcomeTitle, welcomeText, ReferenceDate::now()});
        save();
    }
    currentId_ = scripts_.first().id;
}

void ScriptStore::load()
{
    QFile file(url_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        setAside("cannot be opened");
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        setAside("is not a JSON array");
        return;
    }
    QList<Script> decoded;
    const QJsonArray array = doc.array();
    decoded.reserve(array.size());
    for (const QJsonValue &value : array) {
        std::optional<Script> script = Script::fromJson(value);
        if (!script) {
            // One bad record fails the whole file, as a partial list would silently drop scripts.
            setAside("holds a record that cannot be read");
            return;
        }
        decoded.append(*script);
    }
    scripts_ = decoded;
}

// Keeps a scripts file that cannot be read next to the original, under a name
// that carries its last-modified time, before the welcome script replaces it.
void ScriptStore::setAside(const QByteArray &reason)
{
    const QFileInfo info(url_);
    const QString stamp = info.lastModified().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString target = info.dir().filePath(QStringLiteral("scripts-unreadable-%1.json").arg(stamp));
    for (int n = 2; QFileInfo::exists(target); ++n)
        target =
            info.dir().filePath(QStringLiteral("scripts-unreadable-%1-%2.json").arg(stamp).arg(n));
    if (QFile::rename(url_, target)) {
        setAside_ = target;
        qCWarning(lcStore) << "scripts file" << reason.constData() << "- kept as" << target;
    } else {
        qCWarning(lcStore) << "scripts file" << reason.constData()
                           << "and could not be moved aside";
    }
}

void ScriptStore::setCurrentId(const QUuid &id)
{
    if (currentId_ == id)
        return;
    currentId_ = id;
    Q_EMIT currentIdChanged();
}

std::optional<Script> ScriptStore::current() const
{
    for (const Script &s : scripts_)
        if (s.id == currentId_)
            return s;
    if (!scripts_.isEmpty())
        return scripts_.first();
    return std::nullopt;
}

Script ScriptStore::add(const QString &title, const QString &text)
{
    Script script{QUuid::createUuid(), title, text, ReferenceDate::now()};
    scripts_.prepend(script);
    Q_EMIT scriptsChanged();
    setCurrentId(script.id);
    save();
    return script;
}

std::optional<Script> ScriptStore::duplicate(const QUuid &id)
{
    for (qsizetype i = 0; i < scripts_.size(); ++i) {
        if (scripts_[i].id != id)
            continue;
        Script copy{QUuid::createUuid(), scripts_[i].title + QStringLiteral(" copy"),
                    scripts_[i].text, ReferenceDate::now()};
        scripts_.insert(i + 1, copy);
        Q_EMIT scriptsChanged();
        setCurrentId(copy.id);
        save();
        return copy;
    }
    return std::nullopt;
}

void ScriptStore::remove(QUuid id)
{
    const bool removed = scripts_.removeIf([&](const Script &s) { return s.id == id; }) > 0;
    encodedCache_.remove(id);
    if (removed)
        Q_EMIT scriptsChanged();
    if (currentId_ == id)
        setCurrentId(scripts_.isEmpty() ? QUuid() : scripts_.first().id);
    save();
}

void ScriptStore::restore(const Script &script, qsizetype index)
{
    for (const Script &s : std::as_const(scripts_))
        if (s.id == script.id)
            return;
    scripts_.insert(std::clamp(index, qsizetype(0), scripts_.size()), script);
    Q_EMIT scriptsChanged();
    setCurrentId(script.id);
    save();
}

void ScriptStore::update(const Script &script)
{
    for (Script &stored : scripts_) {
        if (stored.id != script.id)
            continue;
        if (stored == script)
            return;
        stored = script;
        stored.updated = ReferenceDate::now();
        encodedCache_.remove(stored.id);
        Q_EMIT scriptsChanged();
        save();
        return;
    }
}

const QByteArray &ScriptStore::encodedRecord(const Script &script) const
{
    auto it = encodedCache_.constFind(script.id);
    if (it == encodedCache_.cend())
        it = encodedCache_.insert(script.id,
                                  QJsonDocument(script.toJson()).toJson(QJsonDocument::Compact));
    return *it;
}

bool ScriptStore::writeTo(QIODevice &device) const
{
    // Compact JSON of the whole list, written record by record from each one's
    // cached encoding: no copy of the whole file is ever made in memory.
    bool ok = device.putChar('[');
    for (qsizetype i = 0; ok && i < scripts_.size(); ++i) {
        if (i > 0)
            ok = device.putChar(',');
        const QByteArray &record = encodedRecord(scripts_[i]);
        ok = ok && device.write(record) == record.size();
    }
    return ok && device.putChar(']');
}

QByteArray ScriptStore::encoded() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeTo(buffer);
    return buffer.data();
}

ScriptStore::FileWriter ScriptStore::atomicFileWriter()
{
    return [](const QString &path, const std::function<bool(QIODevice &)> &body, QString *error) {
        // The folder may have gone, or may not have been creatable at start.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = file.errorString();
            return false;
        }
        if (!body(file)) {
            // A failed buffered write leaves no error on the device, only in errno.
            const int code = errno;
            *error =
                file.error() != QFileDevice::NoError ? file.errorString() : qt_error_string(code);
            file.cancelWriting();
            return false;
        }
        // The data reaches the disk only at commit: a full disk shows here.
        if (!file.commit()) {
            *error = file.errorString();
            return false;
        }
        return true;
    };
}

void ScriptStore::setFileWriter(FileWriter writer)
{
    writer_ = std::move(writer);
}

bool ScriptStore::save()
{
    QString reason;
    if (writer_(
            url_, [this](QIODevice &device) { return writeTo(device); }, &reason)) {
        retry_.stop();
        setSaveError(QString());
        return true;
    }
    if (reason.isEmpty())
        reason = tr("unknown error");
    setSaveError(tr("Your scripts could not be saved to %1 (%2). They are kept in memory until a "
                    "save succeeds.")
                     .arg(QDir::toNativeSeparators(url_), reason));
    retry_.start();
    return false;
}

bool ScriptStore::saveCopy(const QString &path, QString *error) const
{
    QString reason;
    const bool ok = writer_(
        path, [this](QIODevice &device) { return writeTo(device); }, &reason);
    if (!ok && error)
        *error = reason.isEmpty() ? tr("unknown error") : reason;
    return ok;
}

void ScriptStore::setSaveError(const QString &error)
{
    if (saveError_ == error)
        return;
    if (!error.isEmpty())
        qCWarning(lcStore).noquote() << error;
    else if (!saveError_.isEmpty())
        qCInfo(lcStore) << "scripts saved again to" << url_;
    saveError_ = error;
    Q_EMIT saveErrorChanged();
}
