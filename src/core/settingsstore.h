#pragma once

#include <QString>

#include <optional>

// A persistent key-value store with typed reads and immediate writes.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    [[nodiscard]] virtual bool contains(const QString &key) const = 0;
    // Typed reads give 0, false or nothing where the stored value cannot be converted;
    // a number stored as NaN or infinity reads as such, for the reader to judge.
    [[nodiscard]] virtual double doubleValue(const QString &key) const = 0;
    [[nodiscard]] virtual bool boolValue(const QString &key) const = 0;
    [[nodiscard]] virtual std::optional<QString> stringValue(const QString &key) const = 0;
    virtual void setDouble(const QString &key, double value) = 0;
    virtual void setBool(const QString &key, bool value) = 0;
    virtual void setString(const QString &key, const QString &value) = 0;
};
