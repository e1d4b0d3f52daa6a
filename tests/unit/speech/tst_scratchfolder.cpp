/*
 * Checks ScratchFolder::removeAbandoned() and the class's own clean-up on real folders. Before
 * each case init() makes an empty numbered folder and points TMPDIR at it, so the temporary folder
 * holds nothing but what the case puts there. The table-driven test builds a candidate with
 * make(), calls removeAbandoned() and compares both the returned count and what is left on disk.
 * The last test covers the ordinary way out, a ScratchFolder that is destroyed.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

#include "speech/scratchfolder.h"

// Which folders in the temporary folder count as left behind by a killed
// recogniser, on the real file system.
class TestScratchFolder : public QObject {
    Q_OBJECT
    QTemporaryDir base_; // made before the temporary folder is pointed elsewhere
    // A fresh temporary folder for each case.
    QDir temp_;
    // Qt Test runs init() before each data row, so rows get the folders 1, 2, 3 and so on, and
    // what one row leaves behind cannot change the count in the next.
    int cases_ = 0;

    QString make(const QString &name, const QStringList &files)
    {
        // An empty return means failure, for the caller to check, because QVERIFY needs a function
        // that returns void. mkpath also succeeds on a folder that already exists, which the "in
        // use" row relies on.
        const QString path = temp_.filePath(name);
        if (!QDir().mkpath(path))
            return {};
        for (const QString &file : files) {
            QFile f(QDir(path).filePath(file));
            if (!f.open(QIODevice::WriteOnly))
                return {};
        }
        return path;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(base_.isValid());
        temp_.setPath(base_.filePath(QString::number(++cases_)));
        QVERIFY(temp_.mkpath(QStringLiteral(".")));
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
    }

    void removesOnlyWhatIsSafelyAbandoned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("special");
        QTest::addColumn<bool>("removed");
        const QString ours = QStringLiteral("solvane-recogniser-Ab12Cd");
        const QStringList both{QStringLiteral("script.lm"), QStringLiteral("script.dict")};
        QTest::newRow("left by a killed recogniser") << ours << both << QString() << true;
        QTest::newRow("killed before writing") << ours << QStringList() << QString() << true;
        QTest::newRow("something else in it")
            << ours << (both + QStringList{QStringLiteral("notes.txt")}) << QString() << false;
        QTest::newRow("another program's name")
            << QStringLiteral("solvane-Ab12Cd") << both << QString() << false;
        QTest::newRow("in use") << QString() << both << QStringLiteral("in use") << false;
        QTest::newRow("another user's") << ours << both << QStringLiteral("other user") << false;
        QTest::newRow("a link to a folder") << ours << both << QStringLiteral("link") << false;
    }
    void removesOnlyWhatIsSafelyAbandoned()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, files);
        QFETCH(QString, special);
        QFETCH(bool, removed);
        // Lives until the test returns: destroyed any earlier, it would take its folder with it
        // before removeAbandoned() runs.
        std::unique_ptr<ScratchFolder> inUse;
        QString path;
        QString linkTarget;
        if (special == QLatin1String("in use")) {
            inUse = std::make_unique<ScratchFolder>();
            QVERIFY(inUse->isValid());
            path = make(QFileInfo(inUse->path()).fileName(), files);
        } else if (special == QLatin1String("link")) {
            linkTarget = make(QStringLiteral("elsewhere"), files);
            path = temp_.filePath(name);
            QVERIFY(QFile::link(linkTarget, path));
        } else {
            path = make(name, files);
        }
        QVERIFY(!path.isEmpty());
        if (special == QLatin1String("other user") &&
            ::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
            QSKIP("changing a folder's owner needs root");

        QCOMPARE(ScratchFolder::removeAbandoned(), removed ? 1 : 0);
        // QFileInfo::exists follows links, so in the link row this holds only while both the link
        // and its target are there.
        QCOMPARE(QFileInfo::exists(path), !removed);
        // For a link the files are looked for in its target, so emptying the folder behind the
        // link would fail here.
        if (!removed)
            for (const QString &file : files)
                QVERIFY(
                    QFile::exists(QDir(linkTarget.isEmpty() ? path : linkTarget).filePath(file)));
    }

    // A folder in use is gone when its recogniser ends normally.
    void goesWithItsOwner()
    {
        QString path;
        {
            const ScratchFolder folder;
            QVERIFY(folder.isValid());
            path = folder.path();
            QVERIFY(path.startsWith(temp_.path()));
            // Declared after the folder, so the file is closed before the folder's destructor
            // runs.
            QFile lm(folder.filePath(QStringLiteral("script.lm")));
            QVERIFY(lm.open(QIODevice::WriteOnly));
        }
        QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestScratchFolder)
#include "tst_scratchfolder.moc"
