#pragma once

#include <QString>

#include <atomic>
#include <chrono>

#include "import/scriptimport.h"

// Reads a file in a short-lived import process of its own, so that a file that
// crashes a document reader, makes it spin or eat memory only fails its own
// import. The file is opened here and handed over as an open descriptor: what
// the process reads is the file that was looked at, whatever a path may point
// to by then. The process reads without network, under a memory and a processor
// time limit; here it is killed at the end of its wall-clock time, or at once
// when the import is cancelled.
namespace ImportProcess {

struct Limits {
    std::chrono::seconds time{60};
    // Address space: the largest file a reader takes, decoded, with room to spare.
    qint64 memoryBytes = 2LL * 1024 * 1024 * 1024;
};

// The defaults; SOLVANE_IMPORT_SECONDS gives a slow machine more time.
[[nodiscard]] Limits limitsFromEnvironment();

// Blocks until the file is read or refused, the process fails or runs out of
// time, or `cancelled` becomes true (then Problem::Cancelled within a few
// milliseconds). Safe to call on any thread.
[[nodiscard]] ScriptImport::Outcome read(const QString &program, const QString &path,
                                         const Limits &limits,
                                         const std::atomic<bool> *cancelled = nullptr);

} // namespace ImportProcess
