#include "import/importframe.h"
#include "import/importprocess.h"
#include "import/importsandbox.h"
#include "import/scriptimport.h"
#include "importtestutil.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using ScriptImport::Problem;

#if defined(__SANITIZE_THREAD__)
#define SOLVANE_TEST_NO_MEMORY_LIMIT 1
#elif defined(SOLVANE_TEST_ADDRESS_SANITIZER)
#define SOLVANE_TEST_NO_MEMORY_LIMIT 1
#endif

namespace {

QString importProgram()
{
    return qEnvironmentVariable("SOLVANE_BINARY_DIR") + u"/src/app/solvane-import"_s;
}

// The fault the import process is told to commit in place of reading, for as
// long as the object lives.
class Fault {
public:
    explicit Fault(const QByteArray &fault) { qputenv("SOLVANE_IMPORT_FAULT", fault); }
    ~Fault() { qunsetenv("SOLVANE_IMPORT_FAULT"); }
    Q_DISABLE_COPY_MOVE(Fault)
};

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// No child of this test is left, running or as a zombie.
bool noChildLeft()
{
    return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

} // namespace

class TestImportProcess : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Whatever the reader does to its process, the import ends with a message
    // that says what happened, and nothing is left running.
    void hostileReaders_data()
    {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("a crash")
            << "crash"_ba << int(Problem::ReaderCrashed)
            << u"Talk.pdf could not be read: the document reader crashed on it (the "
               "file may be damaged)."_s;
        QTest::newRow("an endless loop") << "spin"_ba << int(Problem::TimedOut)
                                         << u"Talk.pdf could not be read: it took longer than 2 "
                                            "seconds."_s;
        QTest::newRow("a reader that waits forever")
            << "hang"_ba << int(Problem::TimedOut)
            << u"Talk.pdf could not be read: it took longer than 2 seconds."_s;
#ifndef SOLVANE_TEST_NO_MEMORY_LIMIT
        QTest::newRow("a memory bomb") << "allocate"_ba << int(Problem::OutOfMemory)
                                       << u"Talk.pdf could not be read: it needed more than 2,048 "
                                          "MB of memory."_s;
#endif
    }
    void hostileReaders()
    {
        QFETCH(QByteArray, fault);
        QFETCH(int, problem);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = writeFile(dir, u"Talk.pdf"_s, importFixture(u"produced/sample.pdf"_s));
        ImportProcess::Limits limits;
        limits.time = std::chrono::seconds(2);
        ScriptImport::Outcome outcome;
        {
            const Fault strike(fault);
            outcome = ImportProcess::read(importProgram(), path, limits);
        }
        QVERIFY(!outcome.text);
        QCOMPARE(int(outcome.problem), problem);
        QCOMPARE(ScriptImport::problemMessage(path, outcome), message);
        QVERIFY(noChildLeft());
        // The next file reads as ever.
        QCOMPARE(ImportProcess::read(importProgram(), path, limits).text,
                 expectedText(u"expected-pdf.txt"_s));
    }

    // A real file too large for the memory the reader has: its allocation fails
    // inside the reader, and the import says so.
    void aFileBeyondTheMemoryLimit()
    {
#ifdef SOLVANE_TEST_NO_MEMORY_LIMIT
        QSKIP("the sanitizer needs the whole address space");
#endif
        QTemporaryDir dir;
        const QString path = writeFile(dir, u"Long.txt"_s, QByteArray(96 * 1024 * 1024, 'a'));
        ImportProcess::Limits limits;
        limits.memoryBytes = 256LL * 1024 * 1024;
        const ScriptImport::Outcome outcome = ImportProcess::read(importProgram(), path, limits);
        QCOMPARE(int(outcome.problem), int(Problem::OutOfMemory));
        QCOMPARE(ScriptImport::problemMessage(path, outcome),
                 u"Long.txt could not be read: it needed more than 256 MB of memory."_s);
    }

    void cancelStopsTheProcessAtOnce()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, u"Talk.txt"_s, "Some words.");
        std::atomic<bool> cancelled = false;
        ScriptImport::Outcome outcome;
        const Fault hang("hang");
        std::thread reader(
            [&] { outcome = ImportProcess::read(importProgram(), path, {}, &cancelled); });
        QTest::qWait(300); // the process is running by now, or will be
        QElapsedTimer sinceCancel;
        sinceCancel.start();
        cancelled = true;
        reader.join();
        QCOMPARE(int(outcome.problem), int(Problem::Cancelled));
        QVERIFY2(sinceCancel.elapsed() < 10'000, "the import ends long before its time limit");
        QVERIFY(noChildLeft());
    }

    void aMissingProgramIsSaidSo()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, u"Talk.txt"_s, "Some words.");
        const ScriptImport::Outcome outcome =
            ImportProcess::read(dir.filePath(u"no-such-program"_s), path, {});
        QCOMPARE(int(outcome.problem), int(Problem::NoImporter));
        QVERIFY(ScriptImport::problemMessage(path, outcome)
                    .startsWith(u"Talk.txt could not be read: the import program could not be "
                                "started"_s));
    }

    // What comes back on the pipe is believed only when it is exactly one frame.
    void framesAreCheckedBeforeTheyAreBelieved_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("accepted");
        const QByteArray good = ImportFrame::encode({u"Hello \xD800 there"_s, Problem::None});
        QByteArray tooLong = good;
        const quint32 chars = quint32(ScriptImport::maxScriptChars) + 1;
        std::memcpy(tooLong.data() + ImportFrame::headerBytes - 4, &chars, 4);
        QByteArray wrongTag = good;
        wrongTag[0] = 'X';
        QByteArray processProblem = ImportFrame::encode({std::nullopt, Problem::NoText});
        const quint32 timedOut = quint32(Problem::TimedOut);
        std::memcpy(processProblem.data() + 4, &timedOut, 4);
        QTest::newRow("a whole frame") << good << true;
        QTest::newRow("a problem without text")
            << ImportFrame::encode({std::nullopt, Problem::ZipBomb}) << true;
        QTest::newRow("nothing") << QByteArray() << false;
        QTest::newRow("cut short") << good.chopped(2) << false;
        QTest::newRow("bytes after it") << good + "x" << false;
        QTest::newRow("longer than a script") << tooLong << false;
        QTest::newRow("another tag") << wrongTag << false;
        QTest::newRow("a failure only the parent can know") << processProblem << false;
    }
    void framesAreCheckedBeforeTheyAreBelieved()
    {
        QFETCH(QByteArray, frame);
        QFETCH(bool, accepted);
        const std::optional<ScriptImport::Outcome> outcome = ImportFrame::decode(frame);
        QCOMPARE(outcome.has_value(), accepted);
        if (outcome && outcome->text) // every code unit comes back, a lone surrogate too
            QCOMPARE(*outcome->text, u"Hello \xD800 there"_s);
    }

    // In the sandbox: nothing of the parent's open files, no socket of any kind,
    // no new privileges, no core files and the limits asked for.
    void theSandboxHoldsTheReaderIn()
    {
        const int inherited = ::open("/dev/null", O_RDONLY); // without O_CLOEXEC
        QVERIFY(inherited > STDERR_FILENO);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            const ImportSandbox::Applied applied = ImportSandbox::enter(1LL << 30, 7);
            int failed = 0;
            const auto expect = [&failed](bool held, int bit) { failed |= held ? 0 : bit; };
            expect(::fcntl(inherited, F_GETFD) < 0 && errno == EBADF, 1);
            expect(applied.socketsDenied, 2);
            expect(::socket(AF_INET, SOCK_STREAM, 0) < 0 && errno == EACCES, 4);
            expect(::socket(AF_UNIX, SOCK_STREAM, 0) < 0 && errno == EACCES, 8);
            expect(::prctl(PR_GET_NO_NEW_PRIVS, 0, 0, 0, 0) == 1, 16);
            rlimit cpu{}, core{}, memory{};
            ::getrlimit(RLIMIT_CPU, &cpu);
            ::getrlimit(RLIMIT_CORE, &core);
            ::getrlimit(RLIMIT_AS, &memory);
            expect(cpu.rlim_cur == 7 && core.rlim_max == 0, 32);
            expect(!applied.memoryLimited || memory.rlim_cur == (1ULL << 30), 64);
            ::_exit(failed);
        }
        ::close(inherited);
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_GUILESS_MAIN(TestImportProcess)
#include "tst_importprocess.moc"
