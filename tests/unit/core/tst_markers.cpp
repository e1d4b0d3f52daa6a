/*
 * Checks how lines that open with two or more # signs are read as markers, looked up by name, and
 * put on or taken off a paragraph. Marker positions are offsets into the whole text, while a
 * Toggle is an edit within one paragraph: where, how many characters go, and what comes in. The
 * toggle test applies that edit itself and toggles again, which ties toggle and find together.
 */
#include <QTest>

#include "core/markers.h"

using Markers::Marker;
using Markers::Toggle;

class TestMarkers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Marker>>("markers");
        QTest::newRow("none") << QStringLiteral("Alpha\n# One sign\nBravo #") << QList<Marker>{};
        QTest::newRow("headings of any depth")
            << QStringLiteral("## Intro\nAlpha\n### Deeper  \nBravo")
            << QList<Marker>{{0, QStringLiteral("Intro")}, {15, QStringLiteral("Deeper")}};
        // The position is the start of the line, not of the signs: two CR LF pairs after Alpha put
        // it at 9, though the signs begin at 12.
        QTest::newRow("indented, after blank lines, CR LF")
            << QStringLiteral("Alpha\r\n\r\n   ##Close\r\nEnd")
            << QList<Marker>{{9, QStringLiteral("Close")}};
        QTest::newRow("signs alone, last line")
            << QStringLiteral("Alpha\n##") << QList<Marker>{{6, QString()}};
        QTest::newRow("a blank line of signs is still one")
            << QStringLiteral("\n ## \nA") << QList<Marker>{{1, QString()}};
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(QList<Marker>, markers);
        QCOMPARE(Markers::find(text), markers);
    }

    void named()
    {
        // Two names differ only in case, so the lookup has to give the first of them.
        const QList<Marker> markers{
            {0, QStringLiteral("Intro")}, {10, QString()}, {20, QStringLiteral("intro")}};
        QCOMPARE(Markers::named(markers, QStringLiteral(" INTRO ")), qsizetype(0));
        // One without a name answers to what the list calls it.
        QCOMPARE(Markers::named(markers, QStringLiteral("marker 2")), qsizetype(1));
        QCOMPARE(Markers::named(markers, QStringLiteral("Outro")), std::nullopt);
        const QString error = Markers::notFound(markers, QStringLiteral("Outro"));
        QVERIFY2(error.contains(QStringLiteral("“Outro”")) &&
                     error.contains(QStringLiteral("“Marker 2”")),
                 qPrintable(error));
        QVERIFY(Markers::notFound({}, QStringLiteral("X")).contains(QStringLiteral("no markers")));
    }

    void toggle_data()
    {
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<std::optional<Toggle>>("toggle");
        QTest::newRow("marks") << QStringLiteral("Alpha")
                               << std::optional<Toggle>{{0, 0, QStringLiteral("## ")}};
        QTest::newRow("marks after the indent")
            << QStringLiteral("  Alpha") << std::optional<Toggle>{{2, 0, QStringLiteral("## ")}};
        // Three signs and two spaces go, five characters from offset 1, and the indent stays.
        QTest::newRow("unmarks with its spaces")
            << QStringLiteral(" ###  Alpha") << std::optional<Toggle>{{1, 5, QString()}};
        QTest::newRow("a blank line stays") << QStringLiteral("   ") << std::optional<Toggle>{};
    }
    void toggle()
    {
        QFETCH(QString, paragraph);
        QFETCH(std::optional<Toggle>, toggle);
        QCOMPARE(Markers::toggle(paragraph), toggle);
        if (!toggle)
            return;
        // Toggling twice gives the paragraph back, but for an indent's spaces.
        QString marked = paragraph;
        marked.replace(toggle->at, toggle->removed, toggle->inserted);
        const std::optional<Toggle> back = Markers::toggle(marked);
        QVERIFY(back);
        marked.replace(back->at, back->removed, back->inserted);
        // Unmarking ### loses its depth, and marking again puts in ##, so only the presence of one
        // marker can be checked here.
        if (toggle->inserted.isEmpty())
            QCOMPARE(Markers::find(marked).size(), qsizetype(1));
        else
            QCOMPARE(marked, paragraph);
    }
};

QTEST_GUILESS_MAIN(TestMarkers)
#include "tst_markers.moc"
