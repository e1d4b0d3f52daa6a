#include "import/docreader.h"
#include "import/docxreader.h"
#include "import/htmlreader.h"
#include "import/pdfreader.h"
#include "import/rtfreader.h"
#include "import/scriptimport.h"
#include "importtestutil.h"

#include <QDirIterator>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// Inputs that once crashed or hung a reader under the fuzzers: each must now give
// a result (text or none) without a fault.
class TestFuzzRegressions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replay_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("file");
        QDirIterator it(fixturePath(u"import/fuzz"_s), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(u".md"_s))
                continue;
            const QString reader = QFileInfo(QFileInfo(path).path()).fileName();
            QTest::newRow(qPrintable(reader + u'/' + QFileInfo(path).fileName())) << reader << path;
        }
    }

    void replay()
    {
        QFETCH(QString, reader);
        QFETCH(QString, file);
        QFile input(file);
        QVERIFY(input.open(QIODevice::ReadOnly));
        const QByteArray bytes = input.readAll();
        const QHash<QString, std::function<std::optional<QString>(const QByteArray &)>> readers = {
            {u"text"_s, [](const QByteArray &b) { return ScriptImport::text(b, QString()); }},
            {u"rtf"_s, [](const QByteArray &b) { return RtfReader::read(b); }},
            {u"html"_s, [](const QByteArray &b) { return HtmlReader::read(b); }},
            {u"docx"_s, [](const QByteArray &b) { return DocxReader::read(b); }},
            {u"doc"_s, [](const QByteArray &b) { return DocReader::read(b); }},
            {u"pdf"_s, [](const QByteArray &b) { return PdfReader::read(b); }},
        };
        QVERIFY2(readers.contains(reader), qPrintable(reader));
        const std::optional<QString> text = readers[reader](bytes);
        if (text)
            (void)ScriptImport::clean(*text);
    }
};

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
