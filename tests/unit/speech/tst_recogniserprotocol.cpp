#include <QTest>

#include <limits>

#include "recogniserprotocol.h"

using namespace RecogniserProtocol;

class TestRecogniserProtocol : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Frames arrive whole, one byte at a time or several in one read, and read
    // back field by field.
    void framesSurviveAnyCutting_data()
    {
        QTest::addColumn<int>("piece");
        QTest::newRow("byte by byte") << 1;
        QTest::newRow("odd pieces") << 7;
        QTest::newRow("all at once") << 1000000;
    }
    void framesSurviveAnyCutting()
    {
        QFETCH(int, piece);
        const float samples[] = {0.5f, -0.25f, 1e-6f};
        QByteArray stream = Writer(Kind::Audio).u64(7).f64(48000).floats(samples, 3).frame();
        stream += Writer(Kind::Result)
                      .u64(9)
                      .u8(5)
                      .strings({QStringLiteral("dashwood"), QStringLiteral("café")})
                      .frame();
        stream += Writer(Kind::Alive).frame();
        FrameBuffer in;
        QList<Frame> frames;
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            in.append(stream.mid(at, piece));
            while (std::optional<Frame> f = in.next())
                frames.append(*f);
        }
        QVERIFY(!in.broken());
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames[0].kind, Kind::Audio);
        Reader audio(frames[0].payload);
        QCOMPARE(audio.u64(), 7u);
        QCOMPARE(audio.f64(), 48000.0);
        QCOMPARE(audio.floats(), std::vector<float>(samples, samples + 3));
        QVERIFY(audio.ok());
        Reader result(frames[1].payload);
        QCOMPARE(result.u64(), 9u);
        QCOMPARE(result.u8(), 5);
        QCOMPARE(result.strings(),
                 QStringList({QStringLiteral("dashwood"), QStringLiteral("café")}));
        QVERIFY(result.ok());
        QCOMPARE(frames[2].kind, Kind::Alive);
        QVERIFY(frames[2].payload.isEmpty());
    }

    // A length beyond the limit, or no kind at all, breaks the stream before
    // anything is buffered for it.
    void untrustworthyLengthsBreakTheStream_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("over the limit") << QByteArray("\x01\x00\x01\x00", 4);
        QTest::newRow("four gigabytes") << QByteArray("\xff\xff\xff\xff", 4);
        QTest::newRow("empty frame") << QByteArray("\x00\x00\x00\x00", 4);
    }
    void untrustworthyLengthsBreakTheStream()
    {
        QFETCH(QByteArray, header);
        FrameBuffer in(64 * 1024);
        in.append(header + QByteArray(100, 'x'));
        QVERIFY(!in.next());
        QVERIFY(in.broken());
        in.append(Writer(Kind::Alive).frame());
        QVERIFY(!in.next());
    }

    // Counts and sizes inside a payload are checked against what is there.
    void shortPayloadsAreRejected_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("field"); // 0 string, 1 strings, 2 floats
        const QByteArray huge("\xff\xff\xff\xff\xff\xff\xff\x0f", 8);
        QTest::newRow("string longer than the payload") << huge + "abc" << 0;
        QTest::newRow("a billion strings") << huge << 1;
        QTest::newRow("a billion samples") << huge + QByteArray(8, 0) << 2;
        QTest::newRow("truncated count") << QByteArray(3, 0) << 0;
    }
    void shortPayloadsAreRejected()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, field);
        Reader r(payload);
        if (field == 0)
            QVERIFY(r.string().isEmpty());
        else if (field == 1)
            QVERIFY(r.strings().isEmpty());
        else
            QVERIFY(r.floats().empty());
        QVERIFY(!r.ok());
    }

    // A voice from the other side is used only when it could be one.
    void voicesAreChecked_data()
    {
        QTest::addColumn<std::vector<float>>("mean");
        QTest::addColumn<bool>("usable");
        QTest::newRow("the model's 13 values") << std::vector<float>(13, -1.5F) << true;
        QTest::newRow("nothing") << std::vector<float>() << false;
        QTest::newRow("too many") << std::vector<float>(maxVoiceValues + 1, 1.0F) << false;
        std::vector<float> nan(13, 1.0F);
        nan[4] = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("not a number") << nan << false;
        std::vector<float> infinite(13, 1.0F);
        infinite[0] = std::numeric_limits<float>::infinity();
        QTest::newRow("infinite") << infinite << false;
    }
    void voicesAreChecked()
    {
        QFETCH(std::vector<float>, mean);
        QFETCH(bool, usable);
        const QByteArray payload =
            Writer(Kind::VoiceLearnt).floats(mean.data(), int(mean.size())).frame().mid(5);
        Reader r(payload);
        const std::vector<float> read = r.floats();
        QVERIFY(r.ok());
        QCOMPARE(usableVoice(read), usable);
    }
};

QTEST_GUILESS_MAIN(TestRecogniserProtocol)
#include "tst_recogniserprotocol.moc"
