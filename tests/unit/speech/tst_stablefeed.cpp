#include <QTest>

#include "speech/stablefeed.h"

namespace {
// Skipping empty parts makes an empty text an empty list, not a list with one empty word. Callers
// holding a QString pass qPrintable(), whose buffer lasts only to the end of the calling
// expression, so the pointer must not be kept.
QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

// Each row feeds partial hypotheses ("|" between them) and optionally a final
// one, with the tracker's expectation given before the partials, and checks
// what has been handed over at the end.
class TestStableFeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void feed_data()
    {
        QTest::addColumn<QString>("partials");
        QTest::addColumn<QString>(
            "expected");                    // script words expected from the start; empty for none
        QTest::addColumn<QString>("final"); // "-" for no final
        QTest::addColumn<QString>("handed");

        QTest::newRow("too few hypotheses") << "a b c|a b c|a b c"
                                            << ""
                                            << "-"
                                            << "";
        QTest::newRow("stable over four, never the newest") << "a b c|a b c|a b c|a b c"
                                                            << ""
                                                            << "-"
                                                            << "a b";
        QTest::newRow("a rewrite restarts the count") << "a b c|a x c|a b c|a b c|a b c"
                                                      << ""
                                                      << "-"
                                                      << "a";
        QTest::newRow("growing hypothesis")
            << "the|the quick|the quick brown|the quick brown fox|the quick brown fox jumps"
            << ""
            << "-"
            << "the quick";
        // The decoder puts words in or takes them out before those already
        // handed over: the new words are read from where the handed-over ones
        // end now, and neither handed over twice nor lost.
        QTest::newRow("a word put in before the handed-over ones")
            << "a b c d|a b c d|a b c d|a b c d|x a b c d e"
            << ""
            << "-"
            << "a b c d";
        QTest::newRow("a word taken out before the handed-over ones")
            << "x a b c d|x a b c d|x a b c d|x a b c d|a b c d e|a b c d e|a b c d e|a b c d e"
            << ""
            << "-"
            << "x a b c d";
        QTest::newRow("a handed-over word rewritten in place holds nothing back")
            << "a b c|a b c|a b c|a b c|z b c d"
            << ""
            << "-"
            << "a b c";
        QTest::newRow("final hands over the rest") << "a b c|a b c|a b c|a b c"
                                                   << ""
                                                   << "a b c d"
                                                   << "a b c d";
        QTest::newRow("final that changed a handed word keeps it") << "a b c|a b c|a b c|a b c"
                                                                   << ""
                                                                   << "a x c d"
                                                                   << "a b c d";
        QTest::newRow("final that merged two handed words")
            << "in to the|in to the|in to the|in to the"
            << ""
            << "into the house"
            << "in to the house";
        QTest::newRow("final that split a handed word") << "into the|into the|into the|into the"
                                                        << ""
                                                        << "in to the house"
                                                        << "into the house";
        QTest::newRow("empty final") << ""
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("fast path: newest word is the expected one") << "and"
                                                                    << "and mister john"
                                                                    << "-"
                                                                    << "and";
        QTest::newRow("fast path: every pending word in script order") << "and mister"
                                                                       << "and mister john"
                                                                       << "-"
                                                                       << "and mister";
        QTest::newRow("fast path needs exact equality") << "and misty"
                                                        << "and mister john"
                                                        << "-"
                                                        << "";
        QTest::newRow("fast path needs the words in order") << "mister and"
                                                            << "and mister john"
                                                            << "-"
                                                            << "";
        // A reader who skipped a word, or whose word was misheard, is followed
        // at once by two expected words in order a little further on, once two
        // hypotheses in a row agree on them.
        QTest::newRow("skip: a run one word on") << "lamp is|lamp is"
                                                 << "the lamp is electric"
                                                 << "-"
                                                 << "lamp is";
        QTest::newRow("skip: a misheard word before the run") << "new lamp is|new lamp is"
                                                              << "the lamp is electric"
                                                              << "-"
                                                              << "new lamp is";
        QTest::newRow("skip: one hypothesis is not enough") << "lamp is"
                                                            << "the lamp is electric"
                                                            << "-"
                                                            << "";
        QTest::newRow("skip: one word is not a run") << "lamp|lamp"
                                                     << "the lamp is electric"
                                                     << "-"
                                                     << "";
        QTest::newRow("skip: three words on is too far") << "electric and|electric and"
                                                         << "the lamp is electric and"
                                                         << "-"
                                                         << "";
    }

    void feed()
    {
        QFETCH(QString, partials);
        QFETCH(QString, expected);
        QFETCH(QString, final);
        QFETCH(QString, handed);
        StableFeed feed;
        if (!expected.isEmpty())
            feed.expect(0, words(qPrintable(expected)));
        QStringList before;
        for (const QString &p : partials.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            feed.partial(words(qPrintable(p)));
            // What was handed over is never changed or taken back.
            QCOMPARE(feed.handedOver().mid(0, before.size()), before);
            before = feed.handedOver();
        }
        // The dash stands for no final, so that an empty final can still be told apart and reaches
        // finish().
        if (final != QLatin1String("-"))
            feed.finish(words(qPrintable(final)));
        QCOMPARE(feed.handedOver(), words(qPrintable(handed)));
    }

    // The expectation holds only while the tracker has seen everything handed
    // over: a stale one must not push words through.
    void staleExpectationIsIgnored()
    {
        // The first argument of expect() is the number of handed words the expectation takes into
        // account: 0 at first, 1 once "a" is out. partial() returns whether it handed over
        // anything new.
        StableFeed feed;
        feed.expect(0, words("a b c d"));
        QVERIFY(feed.partial(words("a")));
        QCOMPARE(feed.handedOver(), words("a"));
        // The tracker has not answered for "a" yet; "b" must wait.
        QVERIFY(!feed.partial(words("a b")));
        feed.expect(1, words("b c d"));
        QVERIFY(feed.partial(words("a b")));
        QCOMPARE(feed.handedOver(), words("a b"));
    }

    void eachWordHandedOverOnce()
    {
        StableFeed feed;
        // The fourth call hands over "one two three". The four calls after it see the same words
        // again and must add nothing; finish() then adds "four".
        for (int i = 0; i < 8; ++i)
            feed.partial(words("one two three four"));
        feed.finish(words("one two three four"));
        QCOMPARE(feed.handedOver(), words("one two three four"));
    }
};

QTEST_GUILESS_MAIN(TestStableFeed)
#include "tst_stablefeed.moc"
