#pragma once

#include "temphome.h"

#include <QFile>
#include <QString>

// The bytes of a fixture under tests/fixtures/import.
inline QByteArray importFixture(const QString &relative)
{
    QFile file(fixturePath(QStringLiteral("import/") + relative));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative));
    return file.readAll();
}

// The expected cleaned text of a produced document, without the file's last line feed.
inline QString expectedText(const QString &name)
{
    return QString::fromUtf8(importFixture(QStringLiteral("produced/") + name)).trimmed();
}
