/*
 * Checks that a list of floats saved to a file loads back to three decimals, and that a file which
 * is missing, empty or not wholly numbers loads as nothing.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "speech/cepstralfile.h"

// The reader's voice survives a restart through this file; one the program
// cannot read must never reach the decoder.
class TestCepstralFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savedVoiceReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("made/on/save/voice"));
        // None of the parent directories exist yet, so save() has to create them.
        CepstralFile::save(path, {40.1234F, -3.5F, 0.0F});
        const std::optional<std::vector<float>> read = CepstralFile::load(path);
        QVERIFY(read);
        QCOMPARE(*read, (std::vector<float>{40.123F, -3.5F, 0.0F})); // three decimals kept
    }

    void unreadableFilesGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty") << QByteArray();
        // One bad word rejects the whole file; the numbers around it are not returned.
        QTest::newRow("a word among the numbers") << QByteArray("40.1 loud -3.5\n");
        // Nothing here fails to parse, but a file without numbers must give nullopt, not an empty
        // vector.
        QTest::newRow("only spaces") << QByteArray("  \n");
    }
    void unreadableFilesGiveNothing()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("voice"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        QVERIFY(!CepstralFile::load(path));
        QVERIFY(!CepstralFile::load(dir.filePath(QStringLiteral("missing"))));
        QVERIFY(!CepstralFile::load(QString()));
    }
};

QTEST_GUILESS_MAIN(TestCepstralFile)
#include "tst_cepstralfile.moc"
