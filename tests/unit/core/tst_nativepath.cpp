#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/nativepath.h"

// Names on disk are bytes; a name that is not UTF-8 reaches the app from Qt's file
// dialog with U+FFFD in place of each such byte.
class TestNativePath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void recover_data();
    void recover();
};

void TestNativePath::roundTrip()
{
    for (const QByteArray &bytes :
         {QByteArray("caf\xc3\xa9.txt"), QByteArray("caf\xe9.txt"), QByteArray("\xff\xfe"),
          QByteArray("a\xed\xa0\x80z"), QByteArray("\xf0\x9f\x8e\xa4 speech.txt")})
        QCOMPARE(NativePath::encode(NativePath::decode(bytes)), bytes);
}

void TestNativePath::recover_data()
{
    // Entries made in a temporary folder (raw bytes, "/" ends a folder), the path the
    // dialog hands over below it, and the bytes the recovered path must name.
    QTest::addColumn<QList<QByteArray>>("entries");
    QTest::addColumn<QString>("lossy");
    QTest::addColumn<QByteArray>("expected");
    const QString bad = QString(QChar(0xFFFD));
    QTest::newRow("Latin-1 file name")
        << QList<QByteArray>{"caf\xe9.txt"} << "caf" + bad + ".txt" << QByteArray("caf\xe9.txt");
    QTest::newRow("Latin-1 folder and file")
        << QList<QByteArray>{"r\xe9unions/", "r\xe9unions/d\xe9"
                                             "but.txt"}
        << "r" + bad + "unions/d" + bad + "but.txt"
        << QByteArray("r\xe9unions/d\xe9"
                      "but.txt");
    QTest::newRow("two bytes, two marks")
        << QList<QByteArray>{"\xff\xfe.txt"} << bad + bad + ".txt" << QByteArray("\xff\xfe.txt");
    QTest::newRow("two entries read alike: left as it is")
        << QList<QByteArray>{"a\xe9.txt", "a\xe8.txt"} << "a" + bad + ".txt"
        << ("a" + bad + ".txt").toUtf8();
    QTest::newRow("a real U+FFFD in the name is kept")
        << QList<QByteArray>{("x" + bad + ".txt").toUtf8(), "x\xe9.txt"} << "x" + bad + ".txt"
        << ("x" + bad + ".txt").toUtf8();
    QTest::newRow("nothing reads alike")
        << QList<QByteArray>{"other.txt"} << "y" + bad << ("y" + bad).toUtf8();
    QTest::newRow("plain UTF-8") << QList<QByteArray>{"caf\xc3\xa9.txt"}
                                 << QStringLiteral("café.txt") << QByteArray("caf\xc3\xa9.txt");
}

void TestNativePath::recover()
{
    QFETCH(QList<QByteArray>, entries);
    QFETCH(QString, lossy);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path()) + '/';
    // Qt cannot remove names it cannot read back: remove them by their bytes.
    const auto removeEntries = qScopeGuard([&] {
        for (auto it = entries.crbegin(); it != entries.crend(); ++it)
            ::remove((root + *it).constData());
    });
    for (const QByteArray &entry : entries) {
        const QByteArray path = root + entry;
        if (entry.endsWith('/')) {
            QCOMPARE(::mkdir(path.constData(), 0700), 0);
        } else {
            const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
    }
    const QString recovered = NativePath::recover(dir.path() + u'/' + lossy);
    QCOMPARE(NativePath::encode(recovered), root + expected);
}

QTEST_GUILESS_MAIN(TestNativePath)
#include "tst_nativepath.moc"
