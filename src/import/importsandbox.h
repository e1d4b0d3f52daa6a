#pragma once

#include <QtGlobal>

// Closes the import process in before it reads a byte of the file: no
// descriptor of the application, no network, no new privileges, no core file,
// limits on memory and processor time, and death with the application.
namespace ImportSandbox {

struct Applied {
    bool ownNetwork = false;    // in a network namespace of its own, with no interfaces up
    bool socketsDenied = false; // socket() fails, whatever the namespace
    bool memoryLimited = false; // not under a sanitizer, which needs the address space
};

Applied enter(qint64 memoryBytes, qint64 cpuSeconds);

} // namespace ImportSandbox
