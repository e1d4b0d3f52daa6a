#include "import/importsandbox.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "import/importlog.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SOLVANE_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SOLVANE_UNDER_SANITIZER 1
#endif
#endif

namespace {

#if defined(__x86_64__)
constexpr quint32 auditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr quint32 auditArch = AUDIT_ARCH_AARCH64;
#else
constexpr quint32 auditArch = 0; // no filter where the system call numbers were not checked
#endif

// A network namespace needs privilege, or a user namespace of its own, which
// Debian grants unprivileged users (kernel.unprivileged_userns_clone) unless an
// administrator or a container forbids it.
bool leaveTheNetwork()
{
    return ::unshare(CLONE_NEWNET) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0;
}

// Wherever namespaces are refused, a filter still makes socket() fail with
// EACCES: no reader may open a connection, to the network or to a local service.
bool denySockets()
{
    if (auditArch == 0)
        return false;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, auditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_io_uring_setup, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{sizeof filter / sizeof filter[0], filter};
    return ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
}

void limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit value{soft, hard};
    if (::setrlimit(resource, &value) != 0)
        qCWarning(lcImport) << "cannot limit resource" << resource;
}

} // namespace

namespace ImportSandbox {

Applied enter(qint64 memoryBytes, qint64 cpuSeconds)
{
    // Whatever the application left open to it (its sockets, its files).
    ::close_range(STDERR_FILENO + 1, ~0U, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    Applied applied;
    applied.ownNetwork = leaveTheNetwork();
    applied.socketsDenied = denySockets();
    limit(RLIMIT_CORE, 0, 0);
    // SIGXCPU at the soft limit, which ends the process; the hard one is a backstop.
    limit(RLIMIT_CPU, rlim_t(cpuSeconds), rlim_t(cpuSeconds) + 1);
#ifndef SOLVANE_UNDER_SANITIZER
    limit(RLIMIT_AS, rlim_t(memoryBytes), rlim_t(memoryBytes));
    applied.memoryLimited = true;
#else
    Q_UNUSED(memoryBytes)
#endif
    return applied;
}

} // namespace ImportSandbox
