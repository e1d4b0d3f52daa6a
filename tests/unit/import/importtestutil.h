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

#include <QByteArray>

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SOLVANE_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOLVANE_TEST_ADDRESS_SANITIZER 1
#endif
#endif

// Runs `read` in a child process whose address space may grow by at most `budget`
// bytes, as an import process's memory limit would: a reader that would exhaust
// the memory fails there (its allocations fail, or it crashes) instead of taking
// the machine's memory. True when `read` returned true. The address sanitizer
// reserves terabytes of address space, so under it no limit is set.
inline bool runsWithinMemory(qint64 budget, const std::function<bool()> &read)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
#ifndef SOLVANE_TEST_ADDRESS_SANITIZER
        QFile status(QStringLiteral("/proc/self/status"));
        qint64 used = 0;
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    used = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
        const rlimit limit{rlim_t(used + budget), rlim_t(used + budget)};
        if (used == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
#endif
        ::_exit(read() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
