#pragma once

#include <QSettings>

#include <memory>

#include "settingsstore.h"

// The settings store on QSettings in its native format: on Linux
// ~/.config/Solvane/Solvane.conf, honouring $XDG_CONFIG_HOME.
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore(); // organisation and application "Solvane"
    explicit QSettingsStore(const QString &iniPath);

    [[nodiscard]] bool contains(const QString &key) const override;
    [[nodiscard]] double doubleValue(const QString &key) const override;
    [[nodiscard]] bool boolValue(const QString &key) const override;
    [[nodiscard]] std::optional<QString> stringValue(const QString &key) const override;
    void setDouble(const QString &key, double value) override;
    void setBool(const QString &key, bool value) override;
    void setString(const QString &key, const QString &value) override;

    [[nodiscard]] QString fileName() const { return settings_->fileName(); }

private:
    void write(const QString &key, const QVariant &value);

    std::unique_ptr<QSettings> settings_;
};
