#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "core/scriptstore.h"
#include "core/unsavedrescue.h"
#include "tmpfsmount.h"

namespace {
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
} // namespace

// The last chance for scripts the store could not save when the session ends:
// a copy in the first place that has room, private to the user, which the next
// start finds.
class TestUnsavedRescue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copyGoesToTheFirstPlaceWithRoom_data()
    {
        QTest::addColumn<QStringList>("full"); // the places on the full disk, as home is
        QTest::addColumn<QString>("landsIn");
        QTest::newRow("state folder has room") << QStringList{} << QStringLiteral("state");
        QTest::newRow("home full") << QStringList{QStringLiteral("state"), QStringLiteral("cache")}
                                   << QStringLiteral("run");
        QTest::newRow("home and runtime folder full")
            << QStringList{QStringLiteral("state"), QStringLiteral("cache"), QStringLiteral("run")}
            << QStringLiteral("tmp");
    }
    void copyGoesToTheFirstPlaceWithRoom()
    {
        QFETCH(QStringList, full);
        QFETCH(QString, landsIn);
        QTemporaryDir dir;
        const QString disk = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(disk));
        const TmpfsMount mounted(disk);
        if (!mounted.mounted())
            QSKIP("cannot mount a tmpfs here (needs root)");
        const auto place = [&](const QString &name) {
            return QDir(full.contains(name) ? disk : dir.path()).filePath(name);
        };
        qputenv("XDG_STATE_HOME", QFile::encodeName(place(QStringLiteral("state"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(place(QStringLiteral("cache"))));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(place(QStringLiteral("run"))));
        qputenv("TMPDIR", QFile::encodeName(place(QStringLiteral("tmp"))));
        for (const char *name : {"state", "cache", "run", "tmp"})
            QVERIFY(QDir().mkpath(place(QString::fromLatin1(name))));
        ::umask(0); // the copy is private whatever the umask says
        const auto resetUmask = qScopeGuard([] { ::umask(022); });

        ScriptStore store(QDir(disk).filePath(QStringLiteral("data/Solvane")));
        QVERIFY(store.flush());
        store.add(QStringLiteral("Speech"), QString(80 * 1024, QLatin1Char('s')));
        QVERIFY(!store.flush());

        const UnsavedRescue::Outcome outcome = UnsavedRescue::saveForQuit(store);
        QVERIFY(!outcome.saved);
        QVERIFY2(outcome.copyPath.startsWith(place(landsIn) + u'/'), qPrintable(outcome.copyPath));
        QFile copy(outcome.copyPath);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(copy.readAll()).array().size(), 2);
        QCOMPARE(modeOf(outcome.copyPath), 0600);
        QCOMPARE(modeOf(QFileInfo(outcome.copyPath).path()), 0700);
        QCOMPARE(UnsavedRescue::leftOver(), outcome.copyPath);
    }

    // In a folder every user can write to, the copy goes only into a folder of
    // the user's own that nobody else can enter, never through a link there.
    void sharedTempFolderIsUsedOnlyWhenItIsPrivate()
    {
        QTemporaryDir dir;
        const QString tmp = dir.filePath(QStringLiteral("tmp"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(tmp) && QDir().mkpath(elsewhere));
        qputenv("TMPDIR", QFile::encodeName(tmp));
        const QString own = UnsavedRescue::sharedTempFolder(tmp);
        QVERIFY(own.startsWith(tmp + u'/'));
        QVERIFY(UnsavedRescue::claimSharedFolder(own));
        QCOMPARE(modeOf(own), 0700);
        QVERIFY(UnsavedRescue::claimSharedFolder(own)); // already there and private
        QVERIFY(QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::WriteOther | QFile::ExeOther));
        QVERIFY(!UnsavedRescue::claimSharedFolder(own));
        QVERIFY(QDir(own).removeRecursively());
        QVERIFY(QFile::link(elsewhere, own));
        QVERIFY(!UnsavedRescue::claimSharedFolder(own));
    }
};

QTEST_GUILESS_MAIN(TestUnsavedRescue)
#include "tst_unsavedrescue.moc"
