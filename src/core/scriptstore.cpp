/*
 * Keeps the list of scripts in memory and mirrors it to one JSON file. The editing methods change
 * the list, emit their signals and then call scheduleSave(), which hands a finished encoding to a
 * background writer; flush() and save() are the blocking ways to get it onto the disk. Writing
 * goes through unblock() first, so a file that could not be read is never overwritten before it
 * has been read again, moved aside or found gone. Failures end in saveError_ and a retry timer,
 * while the list in memory stays the master copy.
 */
#include "core/scriptstore.h"

#include "core/atomicfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

Q_LOGGING_CATEGORY(lcStore, "solvane.store", QtWarningMsg)

// Looked up when the welcome script is made, not at start-up: the translators
// are installed after static initialisation.
QString ScriptStore::welcomeTitle()
{
    return QCoreApplication::translate("ScriptStore", "Welcome");
}

QString ScriptStore::welcomeText()
{
    return QCoreApplication::translate(
        "ScriptStore",
        "Welcome to Solvane.\n\nPaste or type your script here. Press Play and read it while you "
        "look at the camera.\n\nChange the speed and the size of the letters to suit how you "
        "speak. You can pause at any moment and carry on from the same place.");
}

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
    , background_(this, [this](const StoreWriter::Outcome &outcome) {
        // Only the outcome of the newest save counts. An older one, or one that flush() or save()
        // has already dealt with, no longer matches and is ignored.
        if (outcome.id == pendingSave_) {
            pendingSave_ = 0;
            saved(outcome.ok, outcome.reason);
        }
    })
{
    // Fires once per failure; each further failed attempt starts it again.
    retry_.setSingleShot(true);
    retry_.setInterval(saveRetryMs);
    connect(&retry_, &QTimer::timeout, this, &ScriptStore::scheduleSave);
    const QString dir = folder.value_or(defaultFolder());
    AtomicFile::makePrivateFolder(dir);
    url_ = QDir(dir).filePath(QStringLiteral("scripts.json"));
    const Loaded loaded = load(scripts_);
    if (loaded == Loaded::Unreadable || loaded == Loaded::DanglingLink) {
        // Has to be set before the call, as unblock() returns at once while the state is Fine.
        blockedBy_ = loaded;
        unblock();
    }
    bool changed = false;
    if (scripts_.isEmpty()) {
        scripts_.append(
            Script{QUuid::createUuid(), welcomeTitle(), welcomeText(), ReferenceDate::now(), {}});
        if (blockedBy_ != Loaded::Fine)
            placeholderId_ = scripts_.first().id;
        changed = true;
    }
    // Two records with one id would be saved as two copies of the first and
    // deleted together: each keeps its text under an id of its own.
    QSet<QUuid> seen;
    // The first script with an id keeps it; only later ones get a new one.
    for (Script &script : scripts_) {
        if (seen.contains(script.id)) {
            const QUuid fresh = QUuid::createUuid();
            qCWarning(lcStore) << "two scripts had the id" << script.id << "- one now has" << fresh;
            script.id = fresh;
            changed = true;
        }
        seen.insert(script.id);
    }
    if (changed)
        scheduleSave();
    // The list holds at least the welcome script by now, so first() is valid.
    currentId_ = scripts_.first().id;
}

// Fills `into` only when the result is Fine; otherwise the caller's list is left as it was.
ScriptStore::Loaded ScriptStore::load(QList<Script> &into) const
{
    const QFileInfo info(url_);
    // A link to a file that is not there (a folder on a drive not yet mounted):
    // the link is left alone, and nothing is written through it.
    if (info.isSymLink() && !info.exists())
        return Loaded::DanglingLink;
    QFile file(url_);
    if (!file.exists())
        return Loaded::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore) << "scripts file cannot be opened:" << file.errorString();
        return Loaded::Unreadable;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        qCWarning(lcStore) << "scripts file is not a JSON array";
        return Loaded::Unreadable;
    }
    QList<Script> decoded;
    const QJsonArray array = doc.array();
    decoded.reserve(array.size());
    for (const QJsonValue &value : array) {
        std::optional<Script> script = Script::fromJson(value);
        if (!script) {
            // One bad record fails the whole file, as a partial list would silently drop scripts.
            qCWarning(lcStore) << "scripts file holds a record that cannot be read";
            return Loaded::Unreadable;
        }
        decoded.append(*script);
    }
    // Assigned only after every record has been decoded.
    into = decoded;
    return Loaded::Fine;
}

// Keeps a scripts file that cannot be read next to the original, under a name
// that carries its last-modified time, before a new file replaces it.
bool ScriptStore::setAside(QString *error)
{
    const QFileInfo info(url_);
    const QString stamp = info.lastModified().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString target = info.dir().filePath(QStringLiteral("scripts-unreadable-%1.json").arg(stamp));
    // Two files with the same modification second must not collide: the second gets "-2", the next
    // "-3", until a name is free.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target =
            info.dir().filePath(QStringLiteral("scripts-unreadable-%1-%2.json").arg(stamp).arg(n));
    QFile file(url_);
    if (!file.rename(target)) {
        *error = file.errorString();
        qCWarning(lcStore) << "unreadable scripts file could not be moved aside:" << *error;
        return false;
    }
    // Reached only after the rename worked, so the path recorded and shown to the user is where
    // the old file now lies.
    setAside_ = target;
    qCWarning(lcStore) << "unreadable scripts file kept as" << target;
    setNotice(tr("Your scripts file could not be read. It was kept as %1 and a new one started.")
                  .arg(QDir::toNativeSeparators(target)));
    return true;
}

// Answers whether the scripts file may be written. While blocked, it looks at the file afresh on
// each call, since a drive may have been mounted or the file repaired in the meantime.
bool ScriptStore::unblock()
{
    if (blockedBy_ == Loaded::Fine)
        return true;
    QList<Script> fromFile;
    const Loaded now = load(fromFile);
    QString reason;
    // Missing lifts the block as well: there is nothing left that a new file could destroy.
    if (now == Loaded::Fine || now == Loaded::Missing) {
        // The file reads again (the link's target is back): its scripts come
        // first, then whatever was written meanwhile, the untouched welcome aside.
        for (const Script &script : std::as_const(scripts_))
            if (script.id != placeholderId_ ||
                (script.title != welcomeTitle() || script.text != welcomeText()))
                fromFile.append(script);
        blockedBy_ = Loaded::Fine;
        // With the file gone and only the untouched welcome in memory, the merged list is empty;
        // scripts_ is then kept, so it does not become empty here.
        if (!fromFile.isEmpty() && fromFile != scripts_) {
            scripts_ = fromFile;
            Q_EMIT scriptsChanged();
            // current() falls back to the first script, so comparing ids is what reveals that the
            // selected one, such as the dropped welcome, is no longer in the list.
            if (!current() || current()->id != currentId_)
                setCurrentId(scripts_.first().id);
        }
        return true;
    }
    // Only an unreadable file is moved aside. A dangling link stays in place, because its target
    // may come back.
    if (now == Loaded::Unreadable && setAside(&reason)) {
        blockedBy_ = Loaded::Fine;
        return true;
    }
    const QString path = QDir::toNativeSeparators(url_);
    setSaveError(
        now == Loaded::DanglingLink
            ? tr("Your scripts file %1 links to %2, which cannot be found. Nothing is saved "
                 "until it is back; your scripts are kept in memory.")
                  .arg(path, QDir::toNativeSeparators(QFileInfo(url_).symLinkTarget()))
            : tr("Your scripts file %1 could not be read, and it could not be moved aside to "
                 "start a new one (%2). Nothing is saved until it can be; your scripts are kept "
                 "in memory.")
                  .arg(path, reason));
    // The timer calls scheduleSave(), which comes back here, so the check repeats until the block
    // is lifted.
    retry_.start();
    return false;
}

// Does not check that the id is in the list; current() copes with an unknown one.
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
    // An unknown id yields the first script, so there is no current script only when the list is
    // empty.
    if (!scripts_.isEmpty())
        return scripts_.first();
    return std::nullopt;
}

Script ScriptStore::add(const QString &title, const QString &text)
{
    Script script{QUuid::createUuid(), title, text, ReferenceDate::now(), {}};
    scripts_.prepend(script);
    // The list is announced before the selection, so whoever reacts to the new id already finds
    // its script.
    Q_EMIT scriptsChanged();
    setCurrentId(script.id);
    scheduleSave();
    return script;
}

std::optional<Script> ScriptStore::duplicate(const QUuid &id)
{
    for (qsizetype i = 0; i < scripts_.size(); ++i) {
        if (scripts_[i].id != id)
            continue;
        // The copy takes over the target duration and the remembered speed and sizes, but gets its
        // own id and time.
        Script copy{QUuid::createUuid(), scripts_[i].title + QStringLiteral(" copy"),
                    scripts_[i].text, ReferenceDate::now(), scripts_[i].reading};
        scripts_.insert(i + 1, copy);
        Q_EMIT scriptsChanged();
        setCurrentId(copy.id);
        scheduleSave();
        return copy;
    }
    return std::nullopt;
}

// The id is taken by value: a caller may pass the id of the stored script itself, and a reference
// to that would dangle once the script is removed.
void ScriptStore::remove(QUuid id)
{
    const bool removed = scripts_.removeIf([&](const Script &s) { return s.id == id; }) > 0;
    encodedCache_.remove(id);
    if (removed)
        Q_EMIT scriptsChanged();
    // Selects the first remaining script, or a null id when none is left.
    if (currentId_ == id)
        setCurrentId(scripts_.isEmpty() ? QUuid() : scripts_.first().id);
    scheduleSave();
}

void ScriptStore::restore(const Script &script, qsizetype index)
{
    // A script that is already in the list is not inserted twice, since ids must stay unique.
    for (const Script &s : std::as_const(scripts_))
        if (s.id == script.id)
            return;
    // The list may have shrunk since the index was noted: index 9 in a list of three inserts at
    // the end.
    scripts_.insert(std::clamp(index, qsizetype(0), scripts_.size()), script);
    Q_EMIT scriptsChanged();
    setCurrentId(script.id);
    scheduleSave();
}

// Leaves `updated` alone, unlike update(): only the way the script is read changes, not its text.
void ScriptStore::setReading(const QUuid &id, const ScriptReading &reading)
{
    for (Script &stored : scripts_) {
        if (stored.id != id)
            continue;
        if (stored.reading == reading)
            return;
        stored.reading = reading;
        encodedCache_.remove(stored.id);
        Q_EMIT scriptsChanged();
        scheduleSave();
        return;
    }
}

void ScriptStore::update(const Script &script)
{
    for (Script &stored : scripts_) {
        if (stored.id != script.id)
            continue;
        // An unchanged script causes no signal, no new time and no write. Strings that differ only
        // in their Unicode composition count as unchanged too.
        if (stored == script)
            return;
        stored = script;
        // Overrides whatever time the caller's copy carries.
        stored.updated = ReferenceDate::now();
        encodedCache_.remove(stored.id);
        Q_EMIT scriptsChanged();
        scheduleSave();
        // Leaves the loop straight after the signal; a listener may have changed the list, which
        // would make `stored` and the iteration invalid.
        return;
    }
}

// The cache is keyed by id alone, so code that changes a stored script must drop its entry, as
// update() and setReading() do, or the old text would be saved. The reference returned points into
// the cache: use it before the cache changes again.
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
    // Stops at the first failed write. An empty list comes out as "[]", which load() accepts.
    for (qsizetype i = 0; ok && i < scripts_.size(); ++i) {
        if (i > 0)
            ok = device.putChar(',');
        const QByteArray &record = encodedRecord(scripts_[i]);
        ok = ok && device.write(record) == record.size();
    }
    return ok && device.putChar(']');
}

// A complete snapshot in memory, so that edits made after scheduling cannot reach a write in
// progress.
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
        return AtomicFile::write(path, body, error);
    };
}

void ScriptStore::setFileWriter(FileWriter writer)
{
    // Takes effect from the next save on; one already scheduled holds its own copy of the former
    // writer.
    writer_ = std::move(writer);
}

ScriptStore::~ScriptStore()
{
    // Without this, edits still on their way to the disk could be lost on exit.
    if (pendingSave_ != 0)
        flush();
}

void ScriptStore::scheduleSave()
{
    if (!unblock())
        return;
    // Copied so that the background job depends on neither this object nor a later
    // setFileWriter().
    const FileWriter writer = writer_;
    // The new id replaces the previous one, which makes the outcome of any earlier save
    // irrelevant.
    pendingSave_ = background_.write(
        url_, encoded(), [writer](const QString &path, const QByteArray &bytes, QString *error) {
            return writer(
                path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); },
                error);
        });
}

// Returns true when nothing remains unsaved. A background write that failed is followed by one
// direct attempt through save().
bool ScriptStore::flush()
{
    if (pendingSave_ != 0) {
        // The background writer has the newest list already: let it finish.
        const StoreWriter::Outcome last = background_.waitForIdle();
        if (last.id == pendingSave_) {
            // Cleared first, so that the same outcome, should it also reach the constructor's
            // callback, is not handled twice.
            pendingSave_ = 0;
            if (saved(last.ok, last.reason))
                return true;
        }
    }
    // Covers both a save whose outcome did not match and an earlier failure still on record.
    if (pendingSave_ != 0 || !saveError_.isEmpty())
        return save();
    return true;
}

bool ScriptStore::save()
{
    // Whatever waits in the background is superseded; a write already running is
    // waited for, so that it cannot land after this one.
    pendingSave_ = 0;
    // The queue is emptied before waiting; the other way round, the wait would include writes that
    // are about to be replaced.
    background_.dropQueued();
    background_.waitForIdle();
    if (!unblock())
        return false;
    QString reason;
    // Streams the records straight to the device on the calling thread, without the full copy that
    // encoded() makes.
    const auto write = [this](QIODevice &device) { return writeTo(device); };
    const bool ok = writer_(url_, write, &reason);
    return saved(ok, reason);
}

// Common end of background and direct saves: success clears the error and stops the retry, failure
// records a message and starts it.
bool ScriptStore::saved(bool ok, QString reason)
{
    if (ok) {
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

// Writes elsewhere and reports only through its result and `error`: the store's own error, retry
// timer and pending save stay untouched, and it works while the scripts file is blocked.
bool ScriptStore::saveCopy(const QString &path, QString *error) const
{
    QString reason;
    const auto write = [this](QIODevice &device) { return writeTo(device); };
    const bool ok = writer_(path, write, &reason);
    if (!ok && error)
        *error = reason.isEmpty() ? tr("unknown error") : reason;
    return ok;
}

void ScriptStore::setNotice(const QString &notice)
{
    if (notice_ == notice)
        return;
    notice_ = notice;
    Q_EMIT noticeChanged();
}

void ScriptStore::setSaveError(const QString &error)
{
    // A retry that fails for the same reason is neither logged nor announced again.
    if (saveError_ == error)
        return;
    if (!error.isEmpty())
        qCWarning(lcStore).noquote() << error;
    else if (!saveError_.isEmpty())
        qCInfo(lcStore) << "scripts saved again to" << url_;
    saveError_ = error;
    Q_EMIT saveErrorChanged();
}
