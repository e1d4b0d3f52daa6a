#pragma once

#include <QByteArray>
#include <QFile>

namespace Bench {

// This process's resident memory in kilobytes (VmRSS), or -1 where /proc cannot
// tell. Header-only so every benchmark can take it without a library of its own.
inline double residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble();
    return -1;
}

inline double residentMegabytes()
{
    const double kb = residentKilobytes();
    return kb < 0 ? -1 : kb / 1024;
}

} // namespace Bench
