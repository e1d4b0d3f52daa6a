#pragma once

#include <QMutex>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QVariantMap>

#include <atomic>

#include "core/settingsstore.h"

// The settings store in QSettings' native format: on Linux
// ~/.config/Solvane/Solvane.conf, honouring $XDG_CONFIG_HOME.
//
// Reads come from memory. A change (only a real one) is written a moment later,
// several changes within `coalesceMs` as one file, on a thread of its own: a
// run of "faster" commands never waits for the disk. The file holds the phone
// remote's pairing code, so it is created readable by its owner only and
// replaced whole, never left open to others even for a moment.
class QSettingsStore final : public SettingsStore {
public:
    static constexpr int coalesceMs = 100;

    QSettingsStore(); // organisation and application "Solvane"
    explicit QSettingsStore(const QString &iniPath);
    // Writes what is still pending, and waits for it.
    ~QSettingsStore() override;
    Q_DISABLE_COPY_MOVE(QSettingsStore)

    [[nodiscard]] bool contains(const QString &key) const override;
    [[nodiscard]] double doubleValue(const QString &key) const override;
    [[nodiscard]] bool boolValue(const QString &key) const override;
    [[nodiscard]] std::optional<QString> stringValue(const QString &key) const override;
    void setDouble(const QString &key, double value) override;
    void setBool(const QString &key, bool value) override;
    void setString(const QString &key, const QString &value) override;

    [[nodiscard]] QString fileName() const { return path_; }
    // Writes pending changes now and waits until the file holds them.
    void flush();
    // How many times the file has been written since this store was made.
    [[nodiscard]] int writes() const { return writes_.load(); }

private:
    void set(const QString &key, const QVariant &value);
    void startWrite();
    // On the writer's thread: the whole file, replaced in one step.
    static bool writeFile(const QString &path, const QVariantMap &values);

    QString path_;
    QVariantMap values_;
    QTimer coalesce_;
    QThreadPool writer_; // one thread: files are written in the order of the changes
    std::atomic<int> writes_{0};
};
