/*
 * Runs the script store on real folders, and on small mounted file systems where root allows, to
 * show that the user's words outlive unreadable files, failed writes, full disks and a killed
 * process. The store changes its list in memory and writes it on another thread, so a test calls
 * flush() or waits with a QTRY macro before it trusts the file. Failures are produced by a
 * replaced file writer, a folder in the file's place, or a mount. The program's own main has a
 * second role: with SOLVANE_STORE_WRITER set it becomes the endless writer that the kill test
 * starts and kills.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <sys/stat.h>

#include "core/scriptstore.h"
#include "core/takestore.h"

namespace {
// A file that cannot be opened reads as no bytes, just like an empty one; where the difference
// matters, the tests ask for the file's existence as well.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// A failed QVERIFY marks the test as failed but returns from this helper alone, so the calling
// test runs on. The file is closed on return, before any store opens it.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// The file once every change made so far has reached it.
QJsonArray savedArray(ScriptStore &store)
{
    // The result of flush() is left unchecked because tests also call this while saves fail, to
    // see that the old file is still there. A file that does not decode gives an array of size 0.
    store.flush();
    return QJsonDocument::fromJson(readAll(store.url())).array();
}
QStringList titles(const ScriptStore &store)
{
    QStringList out;
    for (const Script &s : store.scripts())
        out << s.title;
    return out;
}

// True only when the program started, ended within 10 seconds and returned 0. A tool that is not
// installed therefore gives false, which makes the calling test skip instead of fail.
bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Mounts a small file system at `folder`: a tmpfs, or ext4 on a loop device
// backed by `image`.
bool mountSmallDisk(const QString &type, const QString &folder, const QString &image)
{
    if (type == QLatin1String("tmpfs"))
        return run(QStringLiteral("mount"),
                   {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                    QStringLiteral("size=4m"), QStringLiteral("tmpfs"), folder});
    // resize() gives the image its 8 MiB before mkfs looks at it, and -F lets mkfs work on a plain
    // file without asking. The chain stops at the first step that fails.
    QFile file(image);
    return file.open(QIODevice::WriteOnly) && file.resize(8 * 1024 * 1024) &&
           run(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), image}) &&
           run(QStringLiteral("mount"),
               {QStringLiteral("-o"), QStringLiteral("loop"), image, folder});
}

// Fills the file system at `folder` to the last byte, then gives back `room` bytes.
void fillLeaving(const QString &folder, qint64 room)
{
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    // Unbuffered, so that each write goes straight to the file system and a full disk shows in the
    // result of that same write, not later.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray chunk(4096, 'f');
    // The loop ends at the first write that is cut short or refused; the bytes that did fit stay
    // in the file.
    while (filler.write(chunk) == chunk.size()) {
    }
    // The room comes from cutting the filler's end. The lower bound keeps the size from going
    // negative when more room is asked for than the filler takes; with a room of 0 the size stays
    // as it is.
    QVERIFY(filler.resize(std::max<qint64>(0, filler.size() - room)));
}

// The scripts the file holds, decoded as a new start would; empty when it does not decode.
QList<Script> fileScripts(const QString &path)
{
    // Records that do not decode are left out, so a damaged file shows as a shorter list when it
    // is compared with the expected one.
    QList<Script> out;
    for (const QJsonValue &v : QJsonDocument::fromJson(readAll(path)).array())
        if (std::optional<Script> s = Script::fromJson(v))
            out.append(*s);
    return out;
}
} // namespace

// Each test makes a temporary folder of its own, so the tests do not depend on their order. State
// of the whole process that a test changes, an environment variable or the umask, is put back by
// that test.
class TestScriptStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartWritesTheWelcomeScript()
    {
        QTemporaryDir home;
        // Neither folder of this path exists yet, so the store has to make the parent too.
        const QString folder = home.filePath(QStringLiteral("deep/Solvane"));
        ScriptStore store(folder);
        QCOMPARE(store.url(), folder + QStringLiteral("/scripts.json"));
        QCOMPARE(store.scripts().size(), 1);
        QCOMPARE(store.current()->title, QStringLiteral("Welcome"));
        QVERIFY(store.current()->text.startsWith(
            QStringLiteral("Welcome to Solvane.\n\nPaste or type")));
        const QJsonArray file = savedArray(store);
        QCOMPARE(file.size(), 1);
        QCOMPARE(file[0].toObject().value(QLatin1String("title")).toString(),
                 QStringLiteral("Welcome"));
        QVERIFY(!readAll(store.url()).contains('\n')); // compact
    }

    void defaultFolderFollowsXdgDataHome()
    {
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        QCOMPARE(ScriptStore::defaultFolder(), home.filePath(QStringLiteral("Solvane")));
        qunsetenv("XDG_DATA_HOME");
    }

    // An empty list is a valid file, so nothing is set aside, unlike a file of zero bytes. A user
    // who deleted every script therefore finds the Welcome script at the next start.
    void emptyArrayGivesWelcome()
    {
        QTemporaryDir dir;
        writeAll(dir.filePath(QStringLiteral("scripts.json")), "[]");
        ScriptStore store(dir.path());
        QCOMPARE(titles(store), QStringList{QStringLiteral("Welcome")});
        QCOMPARE(savedArray(store).size(), 1);
        QVERIFY(store.setAsidePath().isEmpty());
    }

    void unreadableFilesAreKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated") << QByteArray(
            "[{\"id\":\"6F9619FF-8B86-D011-B42D-00C04FC964FF\",\"title\":\"Mine\",\"te");
        // Zero bytes are not valid JSON and count as unreadable, whereas "[]" is a list with
        // nothing in it.
        QTest::newRow("empty") << QByteArray();
        // The length is given because the data starts with a zero byte, where a constructor that
        // looks for the end of a C string would stop at once. The 12 counts four bytes, seven
        // letters and the closing zero.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01garbage", 12);
        QTest::newRow("object, not array") << QByteArray(R"({"scripts":[]})");
        // One record that does not decode sets the whole file aside. Loading just the good one
        // would lose the other at the next save.
        QTest::newRow("one bad record") << QByteArray(
            R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"A","text":"x","updated":1},{"id":"bad","title":"B","text":"y","updated":2}])");
    }
    void unreadableFilesAreKeptAside()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scripts.json"));
        writeAll(path, content);
        ScriptStore store(dir.path());
        QCOMPARE(titles(store), QStringList{QStringLiteral("Welcome")});
        // Nothing the user had is lost: the old bytes sit next to the new file.
        QVERIFY(!store.setAsidePath().isEmpty());
        // Kept in the same folder, where the user will look for it.
        QCOMPARE(QFileInfo(store.setAsidePath()).dir(), QDir(dir.path()));
        QCOMPARE(readAll(store.setAsidePath()), content);
        QCOMPARE(store.notice(),
                 QStringLiteral("Your scripts file could not be read. It was kept as %1 and a new "
                                "one started.")
                     .arg(QDir::toNativeSeparators(store.setAsidePath())));
        // A second unreadable file on another start does not overwrite the first.
        writeAll(path, content);
        ScriptStore again(dir.path());
        // Each set-aside file needs a name not taken yet; with a fixed name the second would
        // replace the first and its bytes would be gone.
        QVERIFY(again.setAsidePath() != store.setAsidePath());
        QCOMPARE(readAll(store.setAsidePath()), content);
    }

    void duplicateIdsKeepBothScripts()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scripts.json"));
        // The test runner has to set SOLVANE_FIXTURES to the folder with the sample files; without
        // it the copy fails and the test ends here.
        QVERIFY(QFile::copy(qEnvironmentVariable("SOLVANE_FIXTURES") +
                                QStringLiteral("/store/duplicate-ids.json"),
                            path));
        // QFile::copy carries the permissions over, so a read-only sample would give a read-only
        // copy.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        {
            ScriptStore store(dir.path());
            QCOMPARE(titles(store),
                     (QStringList{QStringLiteral("Opening"), QStringLiteral("Closing"),
                                  QStringLiteral("Interview")}));
            // The file repeats an id, and a set keeps each id once. Three entries for three
            // scripts show that loading gave one of them a new id.
            QSet<QUuid> ids;
            for (const Script &s : store.scripts())
                ids.insert(s.id);
            QCOMPARE(ids.size(), 3);
            // Deleting one leaves the other.
            store.remove(store.scripts()[1].id);
        }
        // Read after the block, because the store's destructor waits for a write still under way.
        const QByteArray file = readAll(path);
        QVERIFY(file.contains("Good evening and welcome."));
        QVERIFY(!file.contains("Thank you and good night."));
        ScriptStore again(dir.path());
        QCOMPARE(titles(again),
                 (QStringList{QStringLiteral("Opening"), QStringLiteral("Interview")}));
        // Repeated ids are put right on loading and are no reason to call the file unreadable.
        QVERIFY(again.setAsidePath().isEmpty());
    }

    // An unreadable file in a folder that cannot be written (a read-only tmpfs;
    // needs root) is never saved over: not until it has been moved aside.
    void unreadableFileThatCannotBeMovedIsNeverOverwritten()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        auto mount = [&](const QStringList &args) {
            return QProcess::execute(QStringLiteral("mount"), args) == 0;
        };
        if (!mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                    QStringLiteral("size=1m"), QStringLiteral("tmpfs"), folder}))
            QSKIP("cannot mount a tmpfs here (needs root)");
        // Declared after the folder and before the store, because destruction runs backwards: the
        // store goes first, then the mount, then the folder itself.
        const auto unmount =
            qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {folder}); });
        const QString path = QDir(folder).filePath(QStringLiteral("scripts.json"));
        const QByteArray corrupt =
            "[{\"id\":\"6F9619FF-8B86-D011-B42D-00C04FC964FF\",\"title\":\"Mi";
        writeAll(path, corrupt);
        // A read-only mount refuses root as well, whom permission bits would not stop, so both
        // moving the file and writing it fail.
        QVERIFY(mount({QStringLiteral("-o"), QStringLiteral("remount,ro"), folder}));

        ScriptStore store(folder);
        store.setRetryInterval(50);
        // The constructor already reports this; no change or flush is needed to learn of it.
        QVERIFY2(store.saveError().contains(QStringLiteral("could not be moved aside")),
                 qPrintable(store.saveError()));
        store.add(QStringLiteral("Written meanwhile"), QStringLiteral("Kept in memory."));
        QVERIFY(mount({QStringLiteral("-o"), QStringLiteral("remount,rw"), folder}));
        // Compared before the QTRY below runs the event loop, which a timer needs in order to fire
        // and retry.
        QCOMPARE(readAll(path), corrupt); // untouched while it could not be moved
        QTRY_VERIFY(store.saveError().isEmpty());
        QCOMPARE(readAll(store.setAsidePath()), corrupt);
        // The notice names the kept file, so it can be right only once the move has succeeded.
        QVERIFY(store.notice().contains(QDir::toNativeSeparators(store.setAsidePath())));
        QVERIFY(readAll(path).contains("Kept in memory."));
    }

    // A link to a file that is not there (a synced folder not yet mounted) is
    // neither renamed nor written through; when its target is back, its scripts
    // and those written meanwhile are both kept.
    void danglingLinkIsLeftAloneUntilItsTargetIsBack()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Solvane"));
        const QString elsewhere = dir.filePath(QStringLiteral("synced"));
        QVERIFY(QDir().mkpath(folder));
        const QString link = QDir(folder).filePath(QStringLiteral("scripts.json"));
        const QString target = QDir(elsewhere).filePath(QStringLiteral("scripts.json"));
        QVERIFY(QFile::link(target, link));

        ScriptStore store(folder);
        store.setRetryInterval(50);
        // The message names the link's target, the path the user has to bring back, and not the
        // link.
        QVERIFY2(store.saveError().contains(QDir::toNativeSeparators(target)),
                 qPrintable(store.saveError()));
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(store.setAsidePath().isEmpty());
        store.add(QStringLiteral("Written meanwhile"), QStringLiteral("Kept in memory."));
        // Three retry intervals of 50 ms, time enough for a wrong retry to create the target or
        // replace the link.
        QTest::qWait(150);
        QVERIFY(!QFileInfo::exists(target));
        // QDir lists a broken link only with the System filter. The exact list also shows that no
        // temporary or set-aside file was left in the folder.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System),
                 QStringList{QStringLiteral("scripts.json")});

        QVERIFY(QDir().mkpath(elsewhere));
        writeAll(
            target,
            R"([{"id":"0b3f7a52-7c1e-4d6a-9f2b-5a8e1c4d9e70","title":"Synced","text":"From the other computer.","updated":3}])");
        QTRY_VERIFY(store.saveError().isEmpty());
        // The file's scripts come before the one added meanwhile is saved to it, and no Welcome
        // script is mixed in, though the store started without a readable file.
        QCOMPARE(titles(store),
                 (QStringList{QStringLiteral("Synced"), QStringLiteral("Written meanwhile")}));
        // The save went through the link to its target. Renaming a new file over the link itself
        // would have cut the folder off from the synced copy.
        QVERIFY(QFileInfo(link).isSymLink());
        const QByteArray saved = readAll(target);
        QVERIFY(saved.contains("From the other computer.") && saved.contains("Kept in memory."));
    }

    // What holds the user's words is private whatever the umask says: folders
    // 0700, files 0600, also a file an older version left readable to others.
    void filesArePrivateWhateverTheUmask()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("share/Solvane"));
        // With a umask of 0 nothing is taken from the mode a program asks for, so a file created
        // with 0666 would really get 0666. The old mask belongs to the whole process; the guard
        // restores it even when a check fails.
        const mode_t umask = ::umask(0);
        const auto resetUmask = qScopeGuard([umask] { ::umask(umask); });
        const auto mode = [](const QString &path) {
            // The mask drops the file type bits and keeps the permission bits. A path that does
            // not exist gives -1, which matches no expected mode.
            struct stat st {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777)
                                                                         : -1;
        };
        ScriptStore store(folder);
        QVERIFY(store.flush());
        TakeStore takes(folder);
        // A take is stored just so that its folder and file exist and their modes can be checked.
        Take take;
        take.scriptId = store.scripts().first().id;
        take.words = 1;
        take.reached.append({0, 0.5});
        QVERIFY(takes.add(take));
        QCOMPARE(mode(home.filePath(QStringLiteral("share"))), 0700);
        QCOMPARE(mode(folder), 0700);
        QCOMPARE(mode(store.url()), 0600);
        QCOMPARE(mode(takes.folder()), 0700);
        QCOMPARE(mode(takes.pathFor(take.scriptId)), 0600);

        // Makes the file 0644, like one left readable to others; the save after the next change
        // has to bring it back to 0600.
        QVERIFY(QFile::setPermissions(store.url(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ReadGroup | QFile::ReadOther));
        store.add(QStringLiteral("More"), QString());
        QVERIFY(store.flush());
        QCOMPARE(mode(store.url()), 0600);
    }

    void addDuplicateDelete()
    {
        QTemporaryDir dir;
        ScriptStore store(dir.path());
        QSignalSpy current(&store, &ScriptStore::currentIdChanged);
        const Script b = store.add(QStringLiteral("B"), QString());
        const Script a = store.add(QStringLiteral("A"), QStringLiteral("text"));
        // New scripts go in front, so the last one added is first and Welcome moves to the end.
        QCOMPARE(titles(store), (QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                             QStringLiteral("Welcome")}));
        QCOMPARE(store.currentId(), a.id);
        // Each add selects the new script, so two adds give two signals.
        QCOMPARE(current.size(), 2);
        QCOMPARE(savedArray(store)[0].toObject().value(QLatin1String("title")).toString(),
                 QStringLiteral("A"));

        // Duplicating the second of three puts the copy third; a copy of the copy gets " copy"
        // again.
        const Script copy = *store.duplicate(b.id);
        QCOMPARE(titles(store), (QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                             QStringLiteral("B copy"), QStringLiteral("Welcome")}));
        QCOMPARE(store.currentId(), copy.id);
        QCOMPARE(store.duplicate(copy.id)->title, QStringLiteral("B copy copy"));

        // Flushed first so that a save still on its way cannot bring the file back after it is
        // removed; from here on, a file at this path means something was written.
        store.flush();
        const QByteArray before = readAll(store.url());
        QFile::remove(store.url());
        QVERIFY(!store.duplicate(QUuid::createUuid())); // names no script: nothing written
        QVERIFY(!QFile::exists(store.url()));
        writeAll(store.url(), before);

        // Deleting another script keeps the selection; deleting the current selects the first.
        store.setCurrentId(b.id);
        // The script selected is B, so removing A must leave the selection alone.
        store.remove(a.id);
        QCOMPARE(store.currentId(), b.id);
        store.remove(b.id);
        QCOMPARE(store.currentId(), store.scripts().first().id);

        // Deleting an unknown id writes the file anyway.
        store.flush();
        // With the file gone, its return proves that the removal wrote, although the list did not
        // change.
        QFile::remove(store.url());
        store.remove(QUuid::createUuid());
        QVERIFY(store.flush());
        QVERIFY(QFile::exists(store.url()));

        while (!store.scripts().isEmpty())
            store.remove(store.scripts().first().id);
        // Removing the last script leaves the list empty; the Welcome script is added when a store
        // starts, not while it runs. current() is then null, so callers have to check it.
        QVERIFY(!store.current());
        QVERIFY(store.currentId().isNull());
        QCOMPARE(savedArray(store).size(), 0);
    }

    void currentFallsBackToFirst()
    {
        QTemporaryDir dir;
        ScriptStore store(dir.path());
        store.add(QStringLiteral("A"), QString());
        // A null id and an id that names no script are treated alike: current() gives the first
        // script.
        store.setCurrentId(QUuid());
        QCOMPARE(store.current()->title, QStringLiteral("A"));
        store.setCurrentId(QUuid::createUuid());
        QCOMPARE(store.current()->title, QStringLiteral("A"));
    }

    void updateWritesOnlyRealChanges()
    {
        QTemporaryDir dir;
        ScriptStore store(dir.path());
        store.add(QStringLiteral("A"), QStringLiteral("one"));
        const Script stored = store.scripts()[0];
        store.flush();
        // The absent file works as a detector here: a save of any kind would create it again.
        QFile::remove(store.url());
        Script same = stored;
        // The same words in a new string, so that the comparison has to go by content and not by a
        // shared buffer.
        same.text = QStringLiteral("one");
        store.update(same);
        store.flush();
        QVERIFY(!QFile::exists(store.url()));
        // An update without a change must not move the time stamp either, or the script would look
        // edited.
        QCOMPARE(store.scripts()[0].updated, stored.updated);

        Script changed = stored;
        changed.text = QStringLiteral("two");
        changed.updated = 5; // ignored: the store stamps its own time
        // Two readings of the clock can be equal when taken close together, and the strict
        // comparison below would then fail at random.
        QTRY_VERIFY(ReferenceDate::now() > stored.updated); // a later time to stamp
        store.update(changed);
        QCOMPARE(store.scripts()[0].text, QStringLiteral("two"));
        QVERIFY(store.scripts()[0].updated > stored.updated);
        QCOMPARE(store.scripts()[0].title, QStringLiteral("A")); // keeps its place
        QCOMPARE(savedArray(store)[0].toObject().value(QLatin1String("text")).toString(),
                 QStringLiteral("two"));

        ScriptStore reread(dir.path());
        // Equality covers the time stamps too, so this also shows that they pass through the JSON
        // without losing precision.
        QCOMPARE(reread.scripts(), store.scripts());
    }

    void unwritableFileRetriesOnNextChange()
    {
        QTemporaryDir dir;
        ScriptStore store(dir.path());
        store.flush();
        // A folder in the file's place makes every write fail.
        QFile::remove(store.url());
        // A file cannot be renamed over a folder, not even by root, so unlike permission bits this
        // works for every user.
        QVERIFY(QDir().mkdir(store.url()));
        QSignalSpy changed(&store, &ScriptStore::saveErrorChanged);
        store.add(QStringLiteral("A"), QStringLiteral("kept in memory"));
        // The change is kept in memory at once, whatever becomes of the write.
        QCOMPARE(store.scripts().size(), 2);
        // The user hears what failed, where, and that nothing is lost yet.
        QTRY_COMPARE(changed.size(), 1);
        QVERIFY2(store.saveError().contains(store.url()), qPrintable(store.saveError()));
        QVERIFY(store.saveError().contains(QStringLiteral("kept in memory")));
        QVERIFY(store.retryPending());
        QVERIFY(QDir().rmdir(store.url()));
        store.add(QStringLiteral("B"), QString());
        QTRY_VERIFY(store.saveError().isEmpty());
        // The file holds Welcome, A and B: each save writes the whole list, so the next one that
        // succeeds also carries what earlier ones could not.
        QCOMPARE(savedArray(store).size(), 3);
        QVERIFY(!store.retryPending());
        // One signal when the error appeared and one when it cleared.
        QCOMPARE(changed.size(), 2);
    }

    // Through the writer seam: the timer retries without any further change, and a
    // copy can be written elsewhere while the own file cannot.
    void failedSaveIsRetriedOnATimer()
    {
        QTemporaryDir dir;
        ScriptStore store(dir.path());
        QVERIFY(store.flush());
        std::atomic<bool> failing = true; // read on the writer's thread
        const ScriptStore::FileWriter real = ScriptStore::atomicFileWriter();
        const QString url = store.url();
        store.setFileWriter(
            [&](const QString &path, const std::function<bool(QIODevice &)> &body, QString *error) {
                // Only the store's own path fails; a copy passes through the same writer to
                // another path and must still work.
                if (failing && path == url) {
                    *error = QStringLiteral("Disk quota exceeded");
                    return false;
                }
                return real(path, body, error);
            });
        store.setRetryInterval(50);
        const Script kept = store.add(QStringLiteral("Draft"), QStringLiteral("typed words"));
        QTRY_VERIFY(store.saveError().contains(QStringLiteral("(Disk quota exceeded)")));
        // savedArray() tries to flush and fails, so this is the old file, with Welcome alone.
        QCOMPARE(savedArray(store).size(), 1);

        const QString copy = dir.filePath(QStringLiteral("elsewhere/copy.json"));
        // The copy is made from the list in memory, so it has both scripts while the store's own
        // file still has one. Its folder is made on the way.
        QVERIFY(store.saveCopy(copy, nullptr));
        QCOMPARE(QJsonDocument::fromJson(readAll(copy)).array().size(), 2);

        QTest::qWait(120); // still failing: the timer keeps trying
        QTRY_VERIFY(store.retryPending());
        // Nothing changes the list or calls flush() between here and the cleared error, so only
        // the timer can have saved.
        failing = false;
        QTRY_VERIFY(store.saveError().isEmpty());
        QCOMPARE(savedArray(store).size(), 2);
        QCOMPARE(savedArray(store)[0].toObject().value(QLatin1String("text")).toString(),
                 kept.text);
        QVERIFY(!store.retryPending());
    }

    // Every change is written on a thread of its own, so the thread that made it
    // (the GUI thread) never waits for the disk, however slow it is.
    void changesAreWrittenOffTheCallingThread_data()
    {
        QTest::addColumn<QString>("change");
        // The row's name is also its value, and the test picks the call to make by it.
        for (const char *change : {"add", "duplicate", "remove", "restore", "update"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void changesAreWrittenOffTheCallingThread()
    {
        QFETCH(QString, change);
        QTemporaryDir dir;
        ScriptStore store(dir.path());
        const Script first = store.add(QStringLiteral("First"), QStringLiteral("one"));
        QVERIFY(store.flush());
        // Atomic, because the writer may run on another thread while this one reads the counts.
        std::atomic<int> onCaller = 0;
        std::atomic<int> elsewhere = 0;
        QThread *caller = QThread::currentThread();
        const ScriptStore::FileWriter real = ScriptStore::atomicFileWriter();
        store.setFileWriter([&, real](const QString &path,
                                      const std::function<bool(QIODevice &)> &body,
                                      QString *error) {
            // The conditional yields one of the two counters itself, and the increment applies to
            // that one.
            ++(QThread::currentThread() == caller ? onCaller : elsewhere);
            return real(path, body, error);
        });
        if (change == QLatin1String("add"))
            store.add(QStringLiteral("New"), QStringLiteral("two"));
        else if (change == QLatin1String("duplicate"))
            store.duplicate(first.id);
        else if (change == QLatin1String("remove"))
            store.remove(first.id);
        else if (change == QLatin1String("restore"))
            store.restore(Script{QUuid::createUuid(), QStringLiteral("Back"), QString(), 1, {}}, 0);
        else
            store.update(Script{first.id, first.title, QStringLiteral("one more"), 0, {}});
        QTRY_COMPARE(elsewhere.load(), 1);
        // The count goes up before the real write starts, so the end of the save has to be awaited
        // before the file is read.
        QTRY_VERIFY(!store.backgroundSavePending());
        QCOMPARE(onCaller.load(), 0);
        QVERIFY(store.saveError().isEmpty());
        ScriptStore reread(dir.path());
        QCOMPARE(reread.scripts(), store.scripts());
    }

    // On a slow disk, keystrokes that come faster than it writes are written
    // together; the newest list is always the one that lands last, a failure is
    // told like any other, and flush() leaves the file holding every change.
    void slowDiskWritesTheNewestListLast()
    {
        QTemporaryDir dir;
        // Looks the script up by id and gives an empty string when it is not in the file, so an
        // absent script cannot pass for an old text.
        const auto fileText = [](const QString &path, const QUuid &id) {
            for (const QJsonValue &v : QJsonDocument::fromJson(readAll(path)).array())
                if (QUuid::fromString(v.toObject().value(QLatin1String("id")).toString()) == id)
                    return v.toObject().value(QLatin1String("text")).toString();
            return QString();
        };
        Script script;
        QString url;
        {
            ScriptStore store(dir.path());
            url = store.url();
            script = store.add(QStringLiteral("Draft"), QStringLiteral("typed"));
            QVERIFY(store.flush());
            std::atomic<int> writes = 0;
            std::atomic<bool> failing = false;
            // The disk takes the first write only once all ten keystrokes are in.
            QSemaphore disk;
            const ScriptStore::FileWriter real = ScriptStore::atomicFileWriter();
            store.setFileWriter([&, real](const QString &path,
                                          const std::function<bool(QIODevice &)> &body,
                                          QString *error) {
                ++writes;
                // Writes stop here until the test releases the semaphore. The limit of 10 seconds
                // keeps a failed test from blocking the writer's thread for good.
                disk.tryAcquire(1, 10000);
                if (failing) {
                    *error = QStringLiteral("No space left on device");
                    return false;
                }
                return real(path, body, error);
            });
            // Each update must return although the disk takes nothing, and the save must still be
            // pending after it. An update that waited for the disk would stall at the semaphore.
            for (int i = 0; i < 10; ++i) {
                script.text += QString::number(i);
                store.update(script);
                QVERIFY(store.backgroundSavePending());
            }
            // Far more permits than needed, so that no later write in this test waits.
            disk.release(1000);
            QVERIFY(store.flush());
            // At most one write with an early list, held at the semaphore, and one with the
            // newest. Ten keystrokes written one by one would give ten.
            QVERIFY2(writes <= 2, qPrintable(QString::number(writes)));
            QCOMPARE(fileText(url, script.id), store.scripts().first().text);
            QTest::qWait(120); // nothing older arrives later
            QCOMPARE(fileText(url, script.id), store.scripts().first().text);

            failing = true;
            script.text += u'!';
            store.update(script);
            QTRY_VERIFY(store.saveError().contains(QStringLiteral("No space left on device")));
            QVERIFY(store.retryPending());
            // The file still has the text without the final '!', as a failed write must leave the
            // last good file alone.
            QCOMPARE(fileText(url, script.id), script.text.chopped(1));
            failing = false;
            // flush() tries again at once and does not wait for the retry timer.
            QVERIFY(store.flush());
            QVERIFY(store.saveError().isEmpty());
            QCOMPARE(fileText(url, script.id), script.text);

            // Still under way when the store goes: written before it does.
            script.text += u'?';
            store.update(script);
            QVERIFY(store.backgroundSavePending());
        }
        // The block has ended and the store with it, without a flush(); the '?' in the file shows
        // that the destructor finished the save.
        QCOMPARE(fileText(url, script.id), script.text);
    }

    // A real full disk: a tiny tmpfs mounted over the scripts folder (needs root;
    // skipped where mounting is refused).
    void fullDiskKeepsTheOldFileAndRecovers()
    {
        QTemporaryDir dir;
        const QString folder = dir.path();
        auto mount = [&](const QStringList &args) {
            QProcess p;
            p.start(QStringLiteral("mount"), args);
            return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit &&
                   p.exitCode() == 0;
        };
        // 16 KiB are enough for the Welcome script but not for the 64 KiB text added below.
        if (!mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                    QStringLiteral("size=16k"), QStringLiteral("tmpfs"), folder}))
            QSKIP("cannot mount a tmpfs here (needs root)");
        const auto unmount =
            qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {folder}); });

        ScriptStore store(folder);
        store.setRetryInterval(50);
        QVERIFY(store.flush());
        store.add(QStringLiteral("Long"), QString(64 * 1024, QLatin1Char('w')));
        // flush() returns whether the file now holds the list, so a full disk has to give false.
        QVERIFY(!store.flush());
        QVERIFY2(store.saveError().contains(QStringLiteral("No space left on device")),
                 qPrintable(store.saveError()));
        QCOMPARE(store.scripts().size(), 2);
        QCOMPARE(savedArray(store).size(), 1); // the old file is whole
        // The unfinished new file must be gone too; left behind, it would take up the little space
        // there is.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("scripts.json")});

        // The file system grows in place with its files kept, and the retry timer should then save
        // without another change.
        QVERIFY(mount({QStringLiteral("-o"), QStringLiteral("remount,size=1m"), folder}));
        QTRY_VERIFY(store.saveError().isEmpty());
        QCOMPARE(savedArray(store).size(), 2);
    }

    // A real full disk under stores of every size: a failed save leaves the last file
    // whole and says so, and once there is room again nothing typed meanwhile is lost.
    // Small files are the treacherous case: the whole file waits in a write buffer
    // that only reaches the disk as the file is committed.
    void fullDiskNeverCostsAScript_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<int>("storeBytes");
        QTest::addColumn<bool>("someRoom"); // almost enough; else full to the last byte
        // Two file systems, four sizes and two amounts of room give 16 rows.
        for (const char *type : {"tmpfs", "ext4"}) {
            for (const int size : {1024, 16 * 1024, 100 * 1024, 1024 * 1024}) {
                QTest::addRow("%s, %d bytes, disk full", type, size)
                    << QString::fromLatin1(type) << size << false;
                QTest::addRow("%s, %d bytes, room for all but the new script", type, size)
                    << QString::fromLatin1(type) << size << true;
            }
        }
    }
    void fullDiskNeverCostsAScript()
    {
        QFETCH(QString, fileSystem);
        QFETCH(int, storeBytes);
        QFETCH(bool, someRoom);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        // The image lies beside the mount folder, not in it, where the mounted file system would
        // hide it.
        if (!mountSmallDisk(fileSystem, folder, dir.filePath(QStringLiteral("disk.img"))))
            QSKIP(qPrintable(QStringLiteral("cannot mount %1 here (needs root)").arg(fileSystem)));
        const auto unmount =
            qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {folder}); });

        QList<Script> written;
        {
            ScriptStore store(folder);
            // Without the Welcome script the file holds just the five scripts made here, and its
            // size is close to storeBytes.
            store.remove(store.scripts().first().id);
            // Each script gets a fifth of the size, less 100 bytes for its id, title and JSON
            // keys: at 1024 bytes that is 204 − 100 = 104 letters. Each has its own letter, so
            // mixed-up texts would show.
            for (int i = 0; i < 5; ++i)
                store.add(QStringLiteral("Script %1").arg(i),
                          QString(storeBytes / 5 - 100, QLatin1Char('a' + i)));
            QVERIFY(store.flush());
            written = store.scripts();
        }
        // The first store is gone by now, so no write of its own competes with the filler. With
        // some room, a file of the old size may fit, but the script added next is another fifth of
        // that size.
        fillLeaving(folder, someRoom ? storeBytes : 0);

        ScriptStore store(folder);
        store.setRetryInterval(50);
        // Opening the store on a full disk must work, as reading needs no space.
        QCOMPARE(store.scripts(), written);
        // After each save the file holds either the new list, or (the save failed
        // and says so) the last one it held, whole. With a little room, how much
        // fits depends on the file system's blocks; with none, nothing does.
        const auto savedWhole = [&] {
            if (store.flush()) {
                QVERIFY(store.saveError().isEmpty());
                QCOMPARE(fileScripts(store.url()), store.scripts());
                // The list just saved becomes the one the file must still hold if the next save
                // fails.
                written = store.scripts();
                return;
            }
            QVERIFY2(store.saveError().contains(QStringLiteral("No space left on device")),
                     qPrintable(store.saveError()));
            QCOMPARE(fileScripts(store.url()), written);
        };
        store.add(QStringLiteral("Imported"), QString(storeBytes / 5, QLatin1Char('i')));
        savedWhole();
        // A failed check inside the lambda returns from the lambda alone, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        // New scripts go in front, so index 1, behind Imported, is one of the five already in the
        // file. This covers an edit that makes an existing script 14 characters longer.
        Script typed = store.scripts()[1];
        typed.text += QStringLiteral(" one more word");
        store.update(typed);
        savedWhole();
        if (QTest::currentTestFailed())
            return;
        // With no room at all neither save can have succeeded, so the file still has the five
        // scripts it started with.
        if (!someRoom)
            QCOMPARE(fileScripts(store.url()).size(), 5);
        // No temporary file may remain. The lost+found of ext4 is a folder and does not appear in
        // a list of files.
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{QStringLiteral("filler"), QStringLiteral("scripts.json")}));

        QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("filler"))));
        QTRY_VERIFY(store.saveError().isEmpty());
        // Six scripts, with the import and the edit made while the disk was full; a new start has
        // to read exactly these.
        const QList<Script> inMemory = store.scripts();
        ScriptStore restarted(folder);
        QCOMPARE(restarted.scripts(), inMemory);
    }

    // A writer killed at any moment leaves either the old or the new complete file.
    void killedWriterNeverLeavesAHalfFile()
    {
        QTemporaryDir dir;
        {
            // With Welcome this makes 201 scripts and a file of more than 400,000 bytes, so a
            // write takes long enough for a kill to land in it. The block's end makes sure the
            // file is written.
            ScriptStore seed(dir.path());
            for (int i = 0; i < 200; ++i)
                seed.add(QStringLiteral("Script %1").arg(i), QString(2000, QLatin1Char('x')));
        }
        for (int round = 0; round < 15; ++round) {
            QProcess writer;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("SOLVANE_STORE_WRITER"), dir.path());
            writer.setProcessEnvironment(env);
            // The child is this same test program; the variable in its environment makes main()
            // run the writer instead of the tests.
            writer.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(writer.waitForStarted());
            // Multiplication and remainder go from left to right, so round 5 waits 30 + 85 = 115
            // ms and round 6, with 102 % 90 = 12, waits 42. The changing delay makes the kill fall
            // at different points of a write.
            QTest::qWait(30 + 17 * round % 90);
            ::kill(pid_t(writer.processId()), SIGKILL);
            // The child must have ended before the file is read, or it could still be replacing
            // it.
            writer.waitForFinished();
            const QJsonDocument doc =
                QJsonDocument::fromJson(readAll(dir.filePath(QStringLiteral("scripts.json"))));
            QVERIFY2(doc.isArray(), "scripts.json must always decode");
            // The writer updates scripts and never adds or removes one, so the old and the new
            // file both have 201.
            QCOMPARE(doc.array().size(), 201);
            for (const QJsonValue &v : doc.array())
                QVERIFY(Script::fromJson(v).has_value());
        }
    }
};

// Run as a child by the kill test: rewrites the file as fast as it can.
static int runWriter(const QString &folder)
{
    ScriptStore store(folder);
    for (int i = 0;; ++i) {
        Script s = store.scripts()[i % store.scripts().size()];
        // Length and letter change with i, so each update is a real change; the store would not
        // write an equal script. At i = 27 the text is 1027 times 'b'. A script's turn comes again
        // after 201 steps, and the letter has then moved on by 19.
        s.text = QString(1000 + i % 3000, QLatin1Char('a' + i % 26));
        store.update(s);
    }
}

// Written by hand in place of the QTEST macros because the program has to choose its role before
// any test runs.
int main(int argc, char **argv)
{
    const QByteArray writer = qgetenv("SOLVANE_STORE_WRITER");
    // Each branch makes its own application object, as a process may have only one at a time.
    if (!writer.isEmpty()) {
        QCoreApplication app(argc, argv);
        return runWriter(QString::fromLocal8Bit(writer));
    }
    QCoreApplication app(argc, argv);
    TestScriptStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_scriptstore.moc"
