/*
 * Runs the import program on one opened file and turns whatever happens to it into an Outcome.
 * read() opens the file, spawns the process with the file as its standard input and a pipe as its
 * standard output, gathers the frame until the pipe ends, waits for the exit status and only then
 * decodes. One deadline and one cancel flag govern both the gathering and the waiting. Early
 * returns rely on Child's destructor to reap the process.
 */
#include "import/importprocess.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "import/importframe.h"
#include "import/importlog.h"
#include "import/importrequest.h"

extern char **environ;

using ScriptImport::Outcome;
using ScriptImport::Problem;
using Clock = std::chrono::steady_clock;

namespace {

// How often a waiting import looks whether it was cancelled.
constexpr int cancelCheckMs = 20;
// Also the most by which a frame can overshoot ImportFrame::maxBytes before it is refused.
constexpr qsizetype readChunkBytes = 64 * 1024;

Outcome failed(Problem problem, qint64 limit = 0)
{
    return {std::nullopt, problem, 0, limit};
}

// Owns one spawned process, which has to be waited for exactly once. It cannot be copied, as two
// owners would both kill and reap the same pid.
class Child {
public:
    explicit Child(pid_t pid)
        : pid_(pid)
    {}
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    // Never leaves a process behind, nor a zombie.
    ~Child()
    {
        // Once the process is reaped its pid may belong to another one, so nothing is killed then.
        // Otherwise the wait blocks, and it repeats only when a signal interrupted it.
        if (!ended_) {
            kill();
            while (!tryWait(0))
                ;
        }
    }

    void kill() { ::kill(pid_, SIGKILL); }
    // Its wait status once it has ended (WNOHANG for flags: without waiting). A
    // process that cannot be waited for any more counts as ended, with status -1.
    std::optional<int> tryWait(int flags = WNOHANG)
    {
        int status = 0;
        const pid_t got = ::waitpid(pid_, &status, flags);
        // waitpid gives 0 while the process still runs; that and an interrupted call fall through
        // to nullopt, meaning ask again.
        if (got == pid_ || (got < 0 && errno != EINTR)) {
            ended_ = true;
            return got == pid_ ? status : -1;
        }
        return std::nullopt;
    }

private:
    pid_t pid_;
    bool ended_ = false;
};

std::optional<Child> spawn(const QString &program, int input, int output,
                           const QList<QByteArray> &arguments)
{
    const QByteArray path = QFile::encodeName(program);
    // The array only points into path and arguments, so both must stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char *> argv{const_cast<char *>(path.constData())};
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates do not inherit close-on-exec, so they stay open in the new program while the
    // pipe's original ends close there.
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    // The import thread may block signals; the process starts with none blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so SIGPIPE is explicitly put back to its
    // default action.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // posix_spawn returns the error number itself, so errno is not consulted.
    const int error =
        ::posix_spawn(&pid, path.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        qCWarning(lcImport) << "cannot start" << program << qt_error_string(error);
        return std::nullopt;
    }
    return std::optional<Child>(std::in_place, pid);
}

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The upper bound makes poll return often enough to notice a cancel; the lower one matters
    // because a negative timeout would make it wait without end. With 5 s left this gives 20, with
    // 7 ms left 7, and past the deadline 0.
    return int(std::clamp<qint64>(left.count(), 0, cancelCheckMs));
}

} // namespace

namespace ImportProcess {

Limits limitsFromEnvironment()
{
    Limits limits;
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("SOLVANE_IMPORT_SECONDS", &ok);
    // An unset, unreadable, zero or negative value leaves the default time in place.
    if (ok && seconds > 0)
        limits.time = std::chrono::seconds(seconds);
    return limits;
}

Outcome read(const QString &program, const QString &path, const Limits &limits,
             const std::atomic<bool> *cancelled)
{
    ScriptImport::OpenedFile opened = ScriptImport::open(path);
    if (!opened.fd.isValid())
        return opened.refusal;

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return failed(Problem::NoImporter);
    UniqueFd fromChild(ends[0]);
    UniqueFd toParent(ends[1]);
    const qint64 seconds = limits.time.count();
    std::optional<Child> child =
        spawn(program, opened.fd.get(), toParent.get(),
              ImportRequest{opened.extension, limits.memoryBytes, seconds}.toArguments());
    toParent.reset(); // the child's end: the pipe ends when the child does
    opened.fd.reset();
    if (!child)
        return failed(Problem::NoImporter);

    // Fixed once, so a process that keeps sending a little data cannot extend its time.
    const Clock::time_point deadline = Clock::now() + limits.time;
    const auto isCancelled = [cancelled] { return cancelled && cancelled->load(); };
    QByteArray frame;
    for (;;) {
        if (isCancelled()) {
            child->kill();
            return failed(Problem::Cancelled);
        }
        if (Clock::now() >= deadline) {
            child->kill();
            return failed(Problem::TimedOut, seconds);
        }
        pollfd ready{fromChild.get(), POLLIN, 0};
        const int polled = ::poll(&ready, 1, millisecondsUntil(deadline));
        if (polled < 0 && errno != EINTR)
            break;
        // A timeout or an interrupting signal only leads back to the cancel and deadline checks.
        if (polled <= 0)
            continue;
        const qsizetype before = frame.size();
        // Doubling: a long text is not copied over and over.
        if (frame.capacity() < before + readChunkBytes)
            frame.reserve(std::max(2 * frame.capacity(), before + readChunkBytes));
        // Makes room for a whole chunk, then cuts back to what arrived; a failed read counts as 0
        // bytes, so no uninitialised tail remains in the frame.
        frame.resize(before + readChunkBytes);
        const ssize_t got = ::read(fromChild.get(), frame.data() + before, readChunkBytes);
        frame.resize(before + std::max<ssize_t>(got, 0));
        if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
            break;
        if (frame.size() > ImportFrame::maxBytes) { // never an answer: stop listening
            child->kill();
            return failed(Problem::ReaderCrashed);
        }
    }

    // The answer is complete once the process has ended well, which it does
    // right after closing its end of the pipe.
    std::optional<int> status;
    // The pauses grow as 1, 2, 4, 8, 16, then 20 ms: a process that ends promptly costs almost no
    // delay, and a slow one is not polled busily.
    for (int pauseMs = 1; !(status = child->tryWait());
         pauseMs = std::min(2 * pauseMs, cancelCheckMs)) {
        if (isCancelled()) {
            child->kill();
            return failed(Problem::Cancelled);
        }
        if (Clock::now() >= deadline) {
            child->kill();
            return failed(Problem::TimedOut, seconds);
        }
        ::usleep(useconds_t(pauseMs) * 1000);
    }
    // SIGXCPU means the processor time limit was used up, which is reported just like the
    // wall-clock limit.
    if (WIFSIGNALED(*status) && WTERMSIG(*status) == SIGXCPU)
        return failed(Problem::TimedOut, seconds);
    // A frame is not even looked at unless the process exited with 0, since a process that failed
    // midway may have written only part of it.
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        qCDebug(lcImport) << "the import process ended with status" << *status;
        return failed(Problem::ReaderCrashed);
    }
    std::optional<Outcome> outcome = ImportFrame::decode(frame);
    if (!outcome)
        return failed(Problem::ReaderCrashed);
    // Reports the limit that was set here instead of the figure that came in the frame.
    if (outcome->problem == Problem::OutOfMemory)
        outcome->limit = limits.memoryBytes;
    return std::move(*outcome);
}

} // namespace ImportProcess
