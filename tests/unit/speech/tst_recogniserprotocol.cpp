/*
 * Checks the byte format of the recogniser messages in both directions: Writer and the encode
 * functions build frames, FrameBuffer cuts a byte stream back into kinds and payloads, and Reader
 * and the decode functions turn a payload into fields again. The first tests show that valid
 * messages survive any cutting and keep their byte layout; the later ones feed in oversized,
 * truncated or unusable content and mostly expect refusal. Most tests are pairs, in which a _data
 * slot fills a table and the slot of the same name runs once for each row. No state passes from
 * test to test, since each run builds its own FrameBuffer or Reader.
 */
#include <QTest>

#include <functional>
#include <limits>

#include "speech/recogniserprotocol.h"

using namespace RecogniserProtocol;

// Decodes a frame's payload and says whether it gave back what was encoded.
using DecodesBack = std::function<bool(const QByteArray &payload)>;
// Makes the std::function known to Qt's meta-type system, through which addColumn and QFETCH carry
// a column's values. The macro specialises a template, so it stays at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(DecodesBack)

namespace {
// The é lies outside ASCII, so a string coding that loses such characters fails the rows that use
// this list.
const QStringList words = {QStringLiteral("dashwood"), QStringLiteral("café")};
// The rows below pass the count 13 as a literal next to voice.data(), so a change of size here has
// to be made there too. -1.5 has an exact float value, and comparing with == is sound.
const std::vector<float> voice(13, -1.5F);

// One age per word. 0.5 and 0.25 are exact in float as well as in double, so the ages can be
// compared with == after travelling as floats; a value such as 0.1 would come back slightly
// changed.
RecognitionResult finalResult()
{
    return RecognitionResult{words, true, true, {0.5, 0.25}};
}
} // namespace

// Column names are plain strings: a QFETCH has to use the same name and type as the addColumn in
// its _data slot, and a mismatch shows when the test runs, not when it compiles.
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
        // Far more than the stream holds; mid() stops at the end, so the loop runs once and a
        // single append delivers three frames.
        QTest::newRow("all at once") << 1000000;
    }
    void framesSurviveAnyCutting()
    {
        QFETCH(int, piece);
        const float samples[] = {0.5f, -0.25f, 1e-6f};
        // Three frames back to back with nothing between them: one with numbers and samples, one
        // with strings, and one without a payload. The boundaries can be found only from the
        // frames' own lengths.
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
            // Drained until empty after each append, because one piece may complete several
            // frames, or none. With pieces of one byte, next() mostly returns nothing, and that
            // must not count as a broken stream.
            while (std::optional<Frame> f = in.next())
                frames.append(*f);
        }
        QVERIFY(!in.broken());
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames[0].kind, Kind::Audio);
        // Fields carry no names or types, so they have to be read in the order in which they were
        // written. ok() is asked after the last read and covers the reads before it.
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

    // Every message decodes to what was encoded, and its bytes are the fields
    // the header lists, in order: a recogniser built before the encoders were
    // and the application still understand each other.
    void messagesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<DecodesBack>("decodesBack");
        const float samples[] = {0.5f, -0.25f, 1e-6f};
        // 2^40 does not fit in 32 bits, so a field narrowed to four bytes anywhere on the way
        // would change the count and fail the row.
        const Synced stats{3, 12.5, 2.25, std::int64_t(1) << 40};
        const QMap<QString, QString> dictionary{
            {QStringLiteral("dashwood"), QStringLiteral("D AE SH")}};

        // A row holds the encoder's frame, the same frame spelled out field by field with Writer,
        // and a check of the decoded values. The middle one has to stay written by hand: taken
        // from the encoder, it would let a changed field order pass unnoticed.
        QTest::newRow("script")
            << encodeScript(QStringLiteral("Sense and café"))
            << Writer(Kind::Script).string(QStringLiteral("Sense and café")).frame()
            << DecodesBack([](const QByteArray &p) {
                   return decodeScript(p) == QStringLiteral("Sense and café");
               });
        QTest::newRow("new task") << encodeNewTask(7) << Writer(Kind::NewTask).u64(7).frame()
                                  << DecodesBack([](const QByteArray &p) {
                                         return decodeNewTask(p) == 7u;
                                     });
        // The lambda copies the samples array, because it runs after this slot has returned and
        // its locals are gone. The stats of the synced row are captured by value for the same
        // reason.
        QTest::newRow("audio") << encodeAudio(7, 48000, samples, 3)
                               << Writer(Kind::Audio).u64(7).f64(48000).floats(samples, 3).frame()
                               << DecodesBack([samples](const QByteArray &p) {
                                      const std::optional<Audio> a = decodeAudio(p);
                                      return a && a->task == 7 && a->sampleRate == 48000 &&
                                             a->samples == std::vector<float>(samples, samples + 3);
                                  });
        // A negative delivered count shows that the field keeps its sign on the wire.
        QTest::newRow("expect") << encodeExpect(7, -2, words)
                                << Writer(Kind::Expect).u64(7).i64(-2).strings(words).frame()
                                << DecodesBack([](const QByteArray &p) {
                                       const std::optional<Expect> e = decodeExpect(p);
                                       return e && e->task == 7 && e->delivered == -2 &&
                                              e->words == words;
                                   });
        QTest::newRow("end of audio")
            << encodeEndAudio(8) << Writer(Kind::EndAudio).u64(8).frame()
            << DecodesBack([](const QByteArray &p) { return decodeEndAudio(p) == 8u; });
        QTest::newRow("cancel") << encodeCancel(9) << Writer(Kind::Cancel).u64(9).frame()
                                << DecodesBack(
                                       [](const QByteArray &p) { return decodeCancel(p) == 9u; });
        QTest::newRow("sync") << encodeSync(10) << Writer(Kind::Sync).u64(10).frame()
                              << DecodesBack(
                                     [](const QByteArray &p) { return decodeSync(p) == 10u; });
        QTest::newRow("voice") << encodeVoice(voice)
                               << Writer(Kind::Voice).floats(voice.data(), 13).frame()
                               << DecodesBack(
                                      [](const QByteArray &p) { return decodeVoice(p) == voice; });
        // The flag byte is a sum of bits: 4 says that a result is present, 2 marks an error, and 1
        // and 8 carry the final and reading-ended marks. Here 1 | 4 | 8 gives 13; the partial
        // result below has 4 alone and the error 2 alone. The temporary vector lives until the end
        // of the whole statement, so its data() is still valid when floats() reads it.
        QTest::newRow("final result, reading ended, with ages")
            << encodeResult(11, finalResult(), false)
            << Writer(Kind::Result)
                   .u64(11)
                   .u8(1 | 4 | 8)
                   .strings(words)
                   .floats(std::vector<float>{0.5F, 0.25F}.data(), 2)
                   .frame()
            << DecodesBack([](const QByteArray &p) {
                   const std::optional<Result> r = decodeResult(p);
                   return r && r->task == 11 && !r->error && r->result && r->result->isFinal &&
                          r->result->readingEnded && r->result->segments == words &&
                          r->result->ages == finalResult().ages;
               });
        // Without ages the payload simply ends after the words; no empty list of floats is
        // written.
        QTest::newRow("partial result without ages")
            << encodeResult(12, RecognitionResult{words, false, false, {}}, false)
            << Writer(Kind::Result).u64(12).u8(4).strings(words).frame()
            << DecodesBack([](const QByteArray &p) {
                   const std::optional<Result> r = decodeResult(p);
                   return r && r->result && !r->result->isFinal && !r->result->readingEnded &&
                          r->result->segments == words && r->result->ages.isEmpty();
               });
        // The word list is written even when there is no result, as an empty one, so the decoder
        // must look at the flags to tell a missing result from one without words.
        QTest::newRow("error without words")
            << encodeResult(13, std::nullopt, true)
            << Writer(Kind::Result).u64(13).u8(2).strings({}).frame()
            << DecodesBack([](const QByteArray &p) {
                   const std::optional<Result> r = decodeResult(p);
                   return r && r->task == 13 && r->error && !r->result;
               });
        // The map travels as one flat list, word then phones, word then phones. The phones are a
        // single string on the wire, "D AE SH", and the decoder splits it into three.
        QTest::newRow("sounds") << encodeSounds(dictionary)
                                << Writer(Kind::Sounds)
                                       .strings(
                                           {QStringLiteral("dashwood"), QStringLiteral("D AE SH")})
                                       .frame()
                                << DecodesBack([](const QByteArray &p) {
                                       const auto s = decodeSounds(p);
                                       return s && s->size() == 1 &&
                                              s->value(QStringLiteral("dashwood")) ==
                                                  QStringList({QStringLiteral("D"),
                                                               QStringLiteral("AE"),
                                                               QStringLiteral("SH")});
                                   });
        QTest::newRow("alive") << encodeAlive() << Writer(Kind::Alive).frame()
                               << DecodesBack([](const QByteArray &p) { return p.isEmpty(); });
        QTest::newRow("failed") << encodeFailed() << Writer(Kind::Failed).frame()
                                << DecodesBack([](const QByteArray &p) { return p.isEmpty(); });
        // Utterances are eight bytes on the wire.
        QTest::newRow("synced")
            << encodeSynced(stats)
            << Writer(Kind::Synced).u64(3).f64(12.5).f64(2.25).i64(std::int64_t(1) << 40).frame()
            << DecodesBack([stats](const QByteArray &p) {
                   const std::optional<Synced> s = decodeSynced(p);
                   return s && s->sequence == stats.sequence &&
                          s->audioSeconds == stats.audioSeconds &&
                          s->decodingSeconds == stats.decodingSeconds &&
                          s->utterances == stats.utterances;
               });
        QTest::newRow("voice learnt")
            << encodeVoiceLearnt(voice)
            << Writer(Kind::VoiceLearnt).floats(voice.data(), 13).frame()
            << DecodesBack([](const QByteArray &p) { return decodeVoiceLearnt(p) == voice; });
    }
    void messagesRoundTrip()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, layout);
        QFETCH(DecodesBack, decodesBack);
        // Compared before any decoding, since an encoder and a decoder changed in the same way
        // would still agree with each other. Spaced hex makes the differing byte easy to find.
        QCOMPARE(frame.toHex(' '), layout.toHex(' '));
        FrameBuffer in;
        in.append(frame);
        const std::optional<Frame> f = in.next();
        QVERIFY(f);
        QVERIFY(decodesBack(f->payload));
        // Nothing short of the whole payload decodes.
        if (!f->payload.isEmpty())
            QVERIFY(!decodesBack(f->payload.chopped(1)));
    }

    // What a well-formed frame may still not carry is refused by its decoder.
    void messagesOutOfBoundsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<DecodesBack>("decodes");
        // One past the limit, so that a bound wrongly checked with >= in place of >, or the
        // reverse, is noticed at its edge.
        const std::vector<float> tooMuchAudio(maxAudioSamples + 1, 0.1F);
        const QStringList tooManyWords(maxWords + 1, QStringLiteral("word"));
        // The rate is the one thing wrong here: a single valid sample goes with it, so the refusal
        // cannot come from the sample count.
        QTest::newRow("audio at no rate")
            << encodeAudio(1, 0, voice.data(), 1)
            << DecodesBack([](const QByteArray &p) { return decodeAudio(p).has_value(); });
        QTest::newRow("no audio") << encodeAudio(1, 48000, nullptr, 0)
                                  << DecodesBack([](const QByteArray &p) {
                                         return decodeAudio(p).has_value();
                                     });
        QTest::newRow("audio past its piece")
            << encodeAudio(1, 48000, tooMuchAudio.data(), int(tooMuchAudio.size()))
            << DecodesBack([](const QByteArray &p) { return decodeAudio(p).has_value(); });
        // encodeResult does not shorten the list, unlike encodeExpect, so the excess reaches the
        // decoder.
        QTest::newRow("result past its words")
            << encodeResult(1, RecognitionResult{tooManyWords, false, false, {}}, false)
            << DecodesBack([](const QByteArray &p) { return decodeResult(p).has_value(); });
        // Built with Writer because encodeSounds takes a map and cannot produce a word without its
        // partner.
        QTest::newRow("sounds without their phones")
            << Writer(Kind::Sounds).strings({QStringLiteral("dashwood")}).frame()
            << DecodesBack([](const QByteArray &p) { return decodeSounds(p).has_value(); });
        QTest::newRow("no voice") << encodeVoiceLearnt({}) << DecodesBack([](const QByteArray &p) {
            return decodeVoiceLearnt(p).has_value();
        });
    }
    void messagesOutOfBoundsAreRefused()
    {
        QFETCH(QByteArray, frame);
        QFETCH(DecodesBack, decodes);
        FrameBuffer in;
        in.append(frame);
        const std::optional<Frame> f = in.next();
        // The frame itself must come through, so that the refusal below is the decoder's and not
        // the stream's. The oversized rows therefore also need to fit the default limit of
        // FrameBuffer.
        QVERIFY(f);
        QVERIFY(!decodes(f->payload));
    }

    // An expectation longer than a frame may carry is cut, not refused.
    void longExpectationsAreCut()
    {
        const QStringList many(maxWords + 10, QStringLiteral("word"));
        FrameBuffer in;
        in.append(encodeExpect(1, 0, many));
        const std::optional<Frame> f = in.next();
        QVERIFY(f);
        const std::optional<Expect> e = decodeExpect(f->payload);
        QVERIFY(e);
        // Exactly maxWords arrive: the encoder drops the ten extra words and the decoder accepts a
        // list that is just full.
        QCOMPARE(e->words.size(), maxWords);
    }

    // A length beyond the limit, or no kind at all, breaks the stream before
    // anything is buffered for it.
    void untrustworthyLengthsBreakTheStream_data()
    {
        QTest::addColumn<QByteArray>("header");
        // In either byte order these four bytes exceed the limit of 65536 set in the test; with
        // the low byte first they make 65537, one too many.
        QTest::newRow("over the limit") << QByteArray("\x01\x00\x01\x00", 4);
        QTest::newRow("four gigabytes") << QByteArray("\xff\xff\xff\xff", 4);
        // The length counts the kind byte as well, so the smallest valid one is 1, as in an Alive
        // frame, and 0 leaves no room for a kind.
        QTest::newRow("empty frame") << QByteArray("\x00\x00\x00\x00", 4);
    }
    void untrustworthyLengthsBreakTheStream()
    {
        QFETCH(QByteArray, header);
        FrameBuffer in(64 * 1024);
        in.append(header + QByteArray(100, 'x'));
        QVERIFY(!in.next());
        QVERIFY(in.broken());
        // Breaking is final: after a bad length nobody can tell where the next frame starts, so
        // even a valid frame appended later is not handed out.
        in.append(Writer(Kind::Alive).frame());
        QVERIFY(!in.next());
    }

    // Counts and sizes inside a payload are checked against what is there.
    void shortPayloadsAreRejected_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("field"); // 0 string, 1 strings, 2 floats
        // Used as a count or length, these bytes promise far more than the few that follow. A
        // reader that reserved memory before comparing with what is left would try a huge
        // allocation.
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
        // The empty values above are not enough to show a failure, since an empty string or list
        // can also be sent on purpose; ok() tells the two apart.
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
        // One bad value among thirteen, and not the first, so the check has to look through the
        // whole vector and not just at its size or its start.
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
        // mid(5) drops the four length bytes and the kind byte, leaving the bare payload that
        // Reader expects.
        const QByteArray payload =
            Writer(Kind::VoiceLearnt).floats(mean.data(), int(mean.size())).frame().mid(5);
        Reader r(payload);
        const std::vector<float> read = r.floats();
        // Reading succeeds for the unusable voices too: Reader checks sizes, not values, so
        // whoever receives a voice has to ask usableVoice() separately.
        QVERIFY(r.ok());
        QCOMPARE(usableVoice(read), usable);
    }
};

QTEST_GUILESS_MAIN(TestRecogniserProtocol)
#include "tst_recogniserprotocol.moc"
