/*
 * Does the work inside the import process: enter the sandbox, read the file, write one frame. The
 * sandbox comes first so that its limits already hold when the reader meets the file's bytes.
 * Running out of memory while reading becomes an ordinary outcome, and only a failed write shows
 * in the exit status.
 */
#include "import/importserver.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <csignal>
#include <new>
#include <unistd.h>

#include "import/importframe.h"
#include "import/importlog.h"
#include "import/importsandbox.h"
#include "import/scriptimport.h"

namespace {

// For the tests of what the application does when a reader misbehaves:
// SOLVANE_IMPORT_FAULT makes the process crash, spin, sleep or exhaust its memory
// in place of reading, as a hostile file could make a reader do.
void strikeTestFault()
{
    const QByteArray fault = qgetenv("SOLVANE_IMPORT_FAULT");
    if (fault == "crash") {
        std::raise(SIGSEGV);
    } else if (fault == "spin") {
        volatile unsigned long turns = 0;
        for (;;)
            turns = turns + 1U;
    } else if (fault == "hang") {
        for (;;)
            ::pause();
    } else if (fault == "allocate") {
        // Chunks are kept but not filled, as reserving address space is enough to reach the limit:
        // under 2 GiB, fewer than 32 chunks fit before std::bad_alloc, which run() catches.
        constexpr qsizetype chunk = 64 * 1024 * 1024;
        QList<QByteArray> held;
        for (;;)
            held.append(QByteArray(chunk, Qt::Uninitialized));
    }
}

// A pipe may accept only part of the bytes, so writing goes on from where the last call stopped.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, or the loop could turn forever without progress.
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

namespace ImportServer {

int run(const ImportRequest &request, int input, int output)
{
    const ImportSandbox::Applied applied =
        ImportSandbox::enter(request.memoryBytes, request.seconds);
    qCDebug(lcImport) << "import process: own network" << applied.ownNetwork << "sockets denied"
                      << applied.socketsDenied << "memory limited" << applied.memoryLimited;
    ScriptImport::Outcome outcome;
    try {
        strikeTestFault();
        outcome = ScriptImport::read(input, request.extension);
    } catch (const std::bad_alloc &) {
        // Unwinding has destroyed the reader's local objects by now, which leaves memory for
        // encoding this outcome; encode() itself runs outside the try block.
        outcome = {std::nullopt, ScriptImport::Problem::OutOfMemory, 0, request.memoryBytes};
    }
    return writeAll(output, ImportFrame::encode(outcome)) ? 0 : 1;
}

} // namespace ImportServer
