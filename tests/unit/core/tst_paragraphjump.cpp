/*
 * Checks the offsets that ParagraphJump::starts gives for the paragraphs of a text. Each row pairs
 * a text with its expected list, and the one test compares the lists whole, so an extra, missing
 * or misplaced start fails.
 */
#include <QTest>

#include "core/paragraphjump.h"

// The jumps find paragraphs where the layout breaks them: at every break
// character, a CR LF counting once, and never at a line of spaces alone.
class TestParagraphJump : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paragraphsStartAfterEveryBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("starts");
        QTest::newRow("line feed") << QStringLiteral("ab\ncd") << QList<qsizetype>{0, 3};
        QTest::newRow("CR LF is one break") << QStringLiteral("ab\r\ncd") << QList<qsizetype>{0, 4};
        QTest::newRow("lone CR") << QStringLiteral("ab\rcd") << QList<qsizetype>{0, 3};
        QTest::newRow("vertical tab") << QStringLiteral("ab\vcd") << QList<qsizetype>{0, 3};
        QTest::newRow("form feed") << QStringLiteral("ab\fcd") << QList<qsizetype>{0, 3};
        QTest::newRow("next line") << QStringLiteral("ab\u0085cd") << QList<qsizetype>{0, 3};
        QTest::newRow("line separator") << QStringLiteral("ab\u2028cd") << QList<qsizetype>{0, 3};
        QTest::newRow("paragraph separator")
            << QStringLiteral("ab\u2029cd") << QList<qsizetype>{0, 3};
        // The first start is 3, past the line of two spaces; the tab line and the empty line
        // before cd are skipped, giving 11.
        QTest::newRow("lines of spaces are no paragraphs")
            << QStringLiteral("  \nab\n \t \n\ncd\n ") << QList<qsizetype>{3, 11};
        QTest::newRow("no visible text") << QStringLiteral(" \n\n") << QList<qsizetype>{};
    }
    void paragraphsStartAfterEveryBreak()
    {
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, starts);
        QCOMPARE(ParagraphJump::starts(text), starts);
    }
};

QTEST_GUILESS_MAIN(TestParagraphJump)
#include "tst_paragraphjump.moc"
