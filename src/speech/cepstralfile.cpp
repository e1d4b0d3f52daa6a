/*
 * Stores a list of floats as a line of text and reads it back, all or nothing.
 */
#include "speech/cepstralfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

std::optional<std::vector<float>> CepstralFile::load(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::vector<float> mean;
    // An empty file splits into one empty item, which fails to parse, so a loaded list has at
    // least one value.
    for (const QByteArray &v : file.readAll().simplified().split(' ')) {
        bool ok = false;
        const float f = v.toFloat(&ok);
        if (!ok)
            return std::nullopt;
        mean.push_back(f);
    }
    return mean;
}

void CepstralFile::save(const QString &path, const std::vector<float> &mean)
{
    QStringList values;
    for (float f : mean)
        values.append(QString::number(f, 'f', 3));
    // The folder must exist before QSaveFile opens its temporary file there; the old file stays
    // until commit() succeeds.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(values.join(QLatin1Char(' ')).toUtf8() + '\n');
        file.commit();
    }
}
