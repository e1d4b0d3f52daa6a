/*
 * Checks how AutostartEntry writes, reads and removes a desktop autostart file, and how it quotes
 * the program path for Exec. Tests that touch the disk each create a TempHome and take their paths
 * from it or from entry.path(). Files to be read are made by write(), so isEnabled() is tested
 * apart from setEnabled().
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "core/autostartentry.h"
#include "temphome.h"

namespace {
const QString appId = QStringLiteral("app.example.Prompter");

void write(const QString &path, const QByteArray &text)
{
    // Opening a file does not create its parent folders. The data is flushed when f goes out of
    // scope, before the caller reads the entry.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

class TestAutostartEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchingOnWritesAValidEntryAndOffRemovesIt();
    void stateIsReadFromTheFile_data();
    void stateIsReadFromTheFile();
    void execQuotesWhatNeedsIt_data();
    void execQuotesWhatNeedsIt();
    void unwritableFolderIsReported();
};

void TestAutostartEntry::switchingOnWritesAValidEntryAndOffRemovesIt()
{
    TempHome home;
    const AutostartEntry entry(appId, QStringLiteral("/opt/my apps/bin/solvane"));
    QCOMPARE(entry.path(), home.configHome() + QStringLiteral("/autostart/") + appId +
                               QStringLiteral(".desktop"));
    QVERIFY(!entry.isEnabled());

    QString error;
    QVERIFY(entry.setEnabled(true, &error));
    QVERIFY(entry.isEnabled());
    QFile f(entry.path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The line breaks at both ends pin the whole line: the path is quoted for its space, and
    // nothing follows it.
    QVERIFY(f.readAll().contains("\nExec=\"/opt/my apps/bin/solvane\"\n"));

    // The desktop's own rules, as a session manager reads the file.
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate (desktop-file-utils) is missing");
    QProcess validate;
    validate.start(validator, {entry.path()});
    QVERIFY(validate.waitForFinished());
    // readAll() returns standard output, so a warning printed there fails the test even if the
    // exit code is 0.
    QCOMPARE(validate.readAll(), QByteArray());
    QCOMPARE(validate.exitCode(), 0);

    QVERIFY(entry.setEnabled(false, &error));
    QVERIFY(!QFileInfo::exists(entry.path()));
    QVERIFY(!entry.isEnabled());
    QVERIFY2(entry.setEnabled(false, &error), "switching off twice is not an error");
}

void TestAutostartEntry::stateIsReadFromTheFile_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("enabled");
    // With neither Hidden nor the GNOME key, the file's presence is enough to count as on.
    QTest::newRow("written by hand")
        << QByteArray("[Desktop Entry]\nType=Application\nExec=x\n") << true;
    QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nExec=x\nHidden=true\n") << false;
    QTest::newRow("switched off by GNOME")
        << QByteArray("[Desktop Entry]\nExec=x\nX-GNOME-Autostart-enabled=false\n") << false;
    // Hidden belongs to the action's group here, so it must not switch off the entry itself.
    QTest::newRow("hidden only in an action")
        << QByteArray("[Desktop Entry]\nExec=x\n[Desktop Action A]\nHidden=true\n") << true;
    QTest::newRow("spaces around the key")
        << QByteArray("[Desktop Entry]\nHidden = true\n") << false;
}

void TestAutostartEntry::stateIsReadFromTheFile()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, enabled);
    TempHome home;
    const AutostartEntry entry(appId, QStringLiteral("/usr/bin/solvane"));
    write(entry.path(), contents);
    QCOMPARE(entry.isEnabled(), enabled);
}

void TestAutostartEntry::execQuotesWhatNeedsIt_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/solvane"
                           << "/usr/bin/solvane";
    QTest::newRow("space") << "/home/a b/solvane"
                           << "\"/home/a b/solvane\"";
    // Two layers of escaping meet: quoting puts a backslash before $ and the quote mark, and the
    // desktop file's string format doubles that backslash.
    QTest::newRow("reserved") << "/x/$y\"z"
                              << "\"/x/\\\\$y\\\\\"z\"";
    // A lone % starts a field code in Exec, so a literal one is doubled.
    QTest::newRow("percent") << "/x/50%/solvane"
                             << "\"/x/50%%/solvane\"";
}

void TestAutostartEntry::execQuotesWhatNeedsIt()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QCOMPARE(AutostartEntry::execQuoted(program), exec);
}

void TestAutostartEntry::unwritableFolderIsReported()
{
    // A plain file in that place blocks the folder whatever the user's rights, so the failure does
    // not depend on permissions.
    TempHome home;
    // A file where the autostart folder should be.
    write(home.configHome() + QStringLiteral("/autostart"), "not a folder");
    const AutostartEntry entry(appId, QStringLiteral("/usr/bin/solvane"));
    QString error;
    // error starts empty, so text in it afterwards comes from the failed call.
    QVERIFY(!entry.setEnabled(true, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!entry.isEnabled());
}

QTEST_GUILESS_MAIN(TestAutostartEntry)
#include "tst_autostartentry.moc"
