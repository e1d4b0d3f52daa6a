#pragma once

#include <QHash>
#include <QIODevice>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

#include "script.h"

// The user's scripts, in the order the list shows them, and the file that keeps
// them. Every change rewrites "scripts.json" atomically; a failed write is
// retried with the next change while the list lives on in memory.
class ScriptStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUuid currentId READ currentId WRITE setCurrentId NOTIFY currentIdChanged)
public:
    // With no folder, "Solvane" in the user's data folder ($XDG_DATA_HOME, ~/.local/share).
    explicit ScriptStore(std::optional<QString> folder = std::nullopt, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ScriptStore)

    [[nodiscard]] static QString defaultFolder();
    static const QString welcomeTitle;
    static const QString welcomeText;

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
    void update(const Script &script);
    // Writes the file; true when it was written.
    bool save();

    // The encoded file content, as save() writes it.
    [[nodiscard]] QByteArray encoded() const;
    bool writeTo(QIODevice &device) const;

Q_SIGNALS:
    void scriptsChanged();
    void currentIdChanged();

private:
    void load();
    void setAside(const QByteArray &reason);
    [[nodiscard]] const QByteArray &encodedRecord(const Script &script) const;

    QList<Script> scripts_;
    QUuid currentId_;
    QString url_;
    QString setAside_;
    // Each record's JSON, so a keystroke re-encodes one script, not the whole list.
    mutable QHash<QUuid, QByteArray> encodedCache_;
};
