#pragma once

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <optional>

#include "core/script.h"
#include "core/storewriter.h"

// The user's scripts, in the order the list shows them, and the file that keeps
// them. Every change rewrites "scripts.json" atomically. A failed write is
// published as saveError and retried with the next change and on a timer, while
// the list lives on in memory. A file that cannot be read is never written over:
// it is moved aside first, and until that succeeds nothing is saved.
//
// Every change is written on a thread of its own, so neither a keystroke nor any
// other change waits for the disk; changes that come faster than the disk takes
// them are written together. save() and flush() write at once, after any write
// still running in the background, so an older list never lands last.
class ScriptStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUuid currentId READ currentId WRITE setCurrentId NOTIFY currentIdChanged)
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
public:
    // Writes a whole file atomically at `path`, the content coming from `body`;
    // on failure false with the reason in `error`. Tests hand in failing ones.
    // Called on the background writer's thread, and on the caller's by save(),
    // flush() and saveCopy().
    using FileWriter = std::function<bool(
        const QString &path, const std::function<bool(QIODevice &)> &body, QString *error)>;
    // How soon a failed save is tried again when nothing else changes.
    static constexpr int saveRetryMs = 5000;

    // With no folder, "Solvane" in the user's data folder ($XDG_DATA_HOME, ~/.local/share).
    explicit ScriptStore(std::optional<QString> folder = std::nullopt, QObject *parent = nullptr);
    // Writes what is still only in memory.
    ~ScriptStore() override;
    Q_DISABLE_COPY_MOVE(ScriptStore)

    [[nodiscard]] static QString defaultFolder();
    // The first run's script, in the user's language.
    [[nodiscard]] static QString welcomeTitle();
    [[nodiscard]] static QString welcomeText();

    [[nodiscard]] const QList<Script> &scripts() const { return scripts_; }
    [[nodiscard]] QUuid currentId() const { return currentId_; }
    void setCurrentId(const QUuid &id);
    // The script named by currentId, else the first script, else nothing.
    [[nodiscard]] std::optional<Script> current() const;
    [[nodiscard]] QString url() const { return url_; }
    // Where an unreadable scripts file was moved at start, if it was.
    [[nodiscard]] QString setAsidePath() const { return setAside_; }

    Script add(const QString &title, const QString &text);
    std::optional<Script> duplicate(const QUuid &id);
    void remove(QUuid id); // by value: callers often pass an id held by the list itself
    // Puts a removed script back as it was (id, title, text, date) at `index`
    // (clamped to the list) and makes it current; nothing when its id is in use.
    void restore(const Script &script, qsizetype index);
    void update(const Script &script);
    // How the script is read (its target, the speed and size it remembers): kept
    // in the file like any change, without counting as an edit of the script.
    void setReading(const QUuid &id, const ScriptReading &reading);
    // Writes the file; true when it was written. A failure sets saveError and
    // arms the retry timer; a success clears both.
    bool save();
    // Before quitting: true when the file holds the list, writing it first if a write
    // is still under way in the background or the last one failed.
    bool flush();
    [[nodiscard]] bool backgroundSavePending() const { return pendingSave_ != 0; }
    // Empty while the file holds the list, else what went wrong and where.
    [[nodiscard]] QString saveError() const { return saveError_; }
    // Something the user should know about the file that is not a failure now
    // (an unreadable file was kept under another name); empty if nothing.
    [[nodiscard]] QString notice() const { return notice_; }
    void setNotice(const QString &notice);
    // Writes the list to another file (a copy to keep when the own file cannot
    // be written); false with the reason in `error`.
    bool saveCopy(const QString &path, QString *error) const;
    // The writer behind every save and saveCopy(); the default one is AtomicFile's.
    void setFileWriter(FileWriter writer);
    [[nodiscard]] static FileWriter atomicFileWriter();
    [[nodiscard]] bool retryPending() const { return retry_.isActive(); }
    void setRetryInterval(int ms) { retry_.setInterval(ms); }

    // The encoded file content, as save() writes it.
    [[nodiscard]] QByteArray encoded() const;
    bool writeTo(QIODevice &device) const;

Q_SIGNALS:
    void scriptsChanged();
    void currentIdChanged();
    void saveErrorChanged();
    void noticeChanged();

private:
    enum class Loaded { Fine, Missing, Unreadable, DanglingLink };
    [[nodiscard]] Loaded load(QList<Script> &into) const;
    // Moves an unreadable file out of the way; false (and saving stays blocked) when it cannot.
    bool setAside(QString *error);
    // While blocked: reads the file again or moves it aside; true once saving may go on.
    bool unblock();
    void setSaveError(const QString &error);
    // Hands the list to the background writer; its outcome comes back as saved().
    void scheduleSave();
    bool saved(bool ok, QString reason);
    [[nodiscard]] const QByteArray &encodedRecord(const Script &script) const;

    QList<Script> scripts_;
    QUuid currentId_;
    QString url_;
    QString setAside_;
    QString saveError_;
    QString notice_;
    // The file at url_ holds something that could not be read and is still there.
    Loaded blockedBy_ = Loaded::Fine;
    // The welcome script made while blocked, dropped if the file's own scripts come back.
    QUuid placeholderId_;
    FileWriter writer_;
    QTimer retry_;
    // Each record's JSON, so a keystroke re-encodes one script, not the whole list.
    mutable QHash<QUuid, QByteArray> encodedCache_;
    quint64 pendingSave_ = 0; // the background write whose outcome is awaited, or 0
    // Last, so it is gone (its thread finished) before anything it writes from.
    StoreWriter background_;
};
