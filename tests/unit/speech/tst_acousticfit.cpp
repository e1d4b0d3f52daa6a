#include <QTest>

#include "speech/acousticfit.h"

namespace {
// A word of `frames` 10 ms frames scoring `perFrame` on each.
WordEvidence::TimedWord word(int perFrame, int frames = 30)
{
    return {QStringLiteral("word"), 0, frames - 1, perFrame * frames};
}

// The reader's words as the decoder settles them: `count` words around -25 a frame.
QList<WordEvidence::TimedWord> readerWords(qsizetype count, int around = -25)
{
    QList<WordEvidence::TimedWord> out;
    for (qsizetype i = 0; i < count; ++i)
        out.append(word(around + int(i % 5) - 2));
    return out;
}
} // namespace

class TestAcousticFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fits_data()
    {
        QTest::addColumn<int>("perFrame");
        QTest::addColumn<int>("frames");
        QTest::addColumn<bool>("fits");
        // The reader's median is -25 a frame: twice that is the limit.
        QTest::newRow("like the reader's words") << -30 << 30 << true;
        QTest::newRow("at the limit") << -50 << 30 << true;
        QTest::newRow("far worse: another voice") << -70 << 30 << false;
        QTest::newRow("too short to judge") << -90 << AcousticFit::shortestFrames - 1 << true;
        QTest::newRow("no score") << 0 << 30 << true;
    }

    void fits()
    {
        QFETCH(int, perFrame);
        QFETCH(int, frames);
        QFETCH(bool, fits);
        AcousticFit fit;
        fit.learn(readerWords(AcousticFit::neededWords));
        QCOMPARE(fit.typical(), std::optional<double>(-25.0));
        QCOMPARE(fit.fits(word(perFrame, frames)), fits);
    }

    // Until enough of the reader's words are known, nothing is refused.
    void nothingRefusedAtFirst()
    {
        AcousticFit fit;
        fit.learn(readerWords(AcousticFit::neededWords - 1));
        QVERIFY(!fit.typical());
        QVERIFY(fit.fits(word(-200)));
    }

    // A noisier room, or another reader, lowers every score: the measure follows
    // the newest words, and short words never enter it.
    void followsTheNewestWords()
    {
        AcousticFit fit;
        fit.learn(readerWords(AcousticFit::keptWords));
        QVERIFY(!fit.fits(word(-70)));
        fit.learn({word(-500, AcousticFit::shortestFrames - 1)});
        QCOMPARE(fit.typical(), std::optional<double>(-25.0));
        fit.learn(readerWords(AcousticFit::keptWords, -45));
        QCOMPARE(fit.typical(), std::optional<double>(-45.0));
        QVERIFY(fit.fits(word(-70)));
    }
};

QTEST_GUILESS_MAIN(TestAcousticFit)
#include "tst_acousticfit.moc"
