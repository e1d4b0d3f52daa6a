#include "qsettingsstore.h"

#include <QFile>

#include <cmath>

QSettingsStore::QSettingsStore()
    : settings_(std::make_unique<QSettings>(QStringLiteral("Solvane"), QStringLiteral("Solvane")))
{}

QSettingsStore::QSettingsStore(const QString &iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{}

bool QSettingsStore::contains(const QString &key) const
{
    return settings_->contains(key);
}

double QSettingsStore::doubleValue(const QString &key) const
{
    // Anything that is not a finite number reads as 0, like any other value that
    // cannot be converted: a NaN speed or an infinite letter size must not reach
    // the engine or the layout.
    bool ok = false;
    const double value = settings_->value(key).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

bool QSettingsStore::boolValue(const QString &key) const
{
    const QVariant value = settings_->value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number != 0.0 && !std::isnan(number);
}

std::optional<QString> QSettingsStore::stringValue(const QString &key) const
{
    const QVariant value = settings_->value(key);
    if (!value.isValid() || !value.canConvert<QString>())
        return std::nullopt;
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    return value.toString();
}

void QSettingsStore::setDouble(const QString &key, double value)
{
    write(key, value);
}

void QSettingsStore::setBool(const QString &key, bool value)
{
    write(key, value);
}

void QSettingsStore::setString(const QString &key, const QString &value)
{
    write(key, value);
}

void QSettingsStore::write(const QString &key, const QVariant &value)
{
    settings_->setValue(key, value);
    settings_->sync();
    // The file holds the phone remote's pairing code: only its owner may read it.
    QFile::setPermissions(settings_->fileName(), QFile::ReadOwner | QFile::WriteOwner);
}
