// Conversion of captured bytes into the tap's planar float buffers.
#include <QtTest>

#include <cstdint>
#include <cstring>
#include <vector>

#include "audio/bufferassembler.h"

// addColumn and QFETCH pass values through Qt's meta-type system, so the enum is declared to it
// here, at global scope and before its first use.
Q_DECLARE_METATYPE(BufferAssembler::SampleFormat)

namespace {

// One delivered buffer, copied out: planes[c][i] is frame i of channel c.
struct Seen {
    int channels;
    int frames;
    double sampleRate;
    std::vector<std::vector<float>> planes;
};

// The tap holds `seen` by reference, so the vector must outlive the tap. Samples are copied during
// the call, so the checks never read through the buffer's pointers after it has returned.
AudioInput::Tap recordInto(std::vector<Seen> &seen)
{
    return [&seen](const AudioInput::Buffer &b) {
        Seen s{b.channels, b.frames, b.sampleRate, {}};
        for (int c = 0; c < b.channels; ++c)
            s.planes.emplace_back(b.channelData[c], b.channelData[c] + b.frames);
        seen.push_back(std::move(s));
    };
}

// Copies the samples in the machine's own byte order. The size is in bytes: four int16_t samples
// give 8.
template <class T> QByteArray bytesOf(const std::vector<T> &samples)
{
    return QByteArray(reinterpret_cast<const char *>(samples.data()),
                      qsizetype(samples.size() * sizeof(T)));
}

} // namespace

class TestBufferAssembler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sampleFormats_data();
    void sampleFormats();
    void buffersHoldExactlyTheFrameCountWhateverThePieces_data();
    void buffersHoldExactlyTheFrameCountWhateverThePieces();
    void stereoIsSplitIntoPlanes();
    void resetDropsAPartBuffer();
    void unsupportedFormatDeliversNothing();
};

void TestBufferAssembler::sampleFormats_data()
{
    QTest::addColumn<BufferAssembler::SampleFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<float>>("expected");

    // Signed 16-bit samples are divided by 32768: 16384 gives 0.5 and -32768 exactly -1, while the
    // largest, 32767, stays just below 1.
    QTest::newRow("int16") << BufferAssembler::SampleFormat::Int16
                           << bytesOf(std::vector<int16_t>{0, 16384, -32768, 32767})
                           << QList<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f};
    // Unsigned bytes have their silence at 128: (192 - 128) / 128 = 0.5, 0 gives -1 and 255 gives
    // 127/128.
    QTest::newRow("uint8") << BufferAssembler::SampleFormat::UInt8
                           << bytesOf(std::vector<uint8_t>{128, 192, 0, 255})
                           << QList<float>{0.0f, 0.5f, -1.0f, 127.0f / 128.0f};
    // 1073741824 is 2^30, half of the 2^31 that a full-scale sample is divided by.
    QTest::newRow("int32") << BufferAssembler::SampleFormat::Int32
                           << bytesOf(std::vector<int32_t>{0, 1073741824, INT32_MIN, 0})
                           << QList<float>{0.0f, 0.5f, -1.0f, 0.0f};
    QTest::newRow("float") << BufferAssembler::SampleFormat::Float
                           << bytesOf(std::vector<float>{0.0f, 0.25f, -0.75f, 1.0f})
                           << QList<float>{0.0f, 0.25f, -0.75f, 1.0f};
}

void TestBufferAssembler::sampleFormats()
{
    QFETCH(BufferAssembler::SampleFormat, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<float>, expected);
    // The buffer is as long as the row's samples, so a single push fills exactly one.
    const int frames = int(expected.size());
    BufferAssembler assembler(format, 1, 16000, frames);
    std::vector<Seen> seen;
    // Misaligned on purpose: device bytes carry no alignment promise.
    QByteArray shifted = QByteArray(1, '\0') + bytes;
    // The size is that of `bytes`, not of `shifted`: the extra byte in front is skipped and must
    // not be counted.
    assembler.push(shifted.constData() + 1, bytes.size(), recordInto(seen));
    QCOMPARE(seen.size(), size_t(1));
    for (int i = 0; i < frames; ++i)
        QCOMPARE(seen[0].planes[0][size_t(i)], expected[i]);
}

void TestBufferAssembler::buffersHoldExactlyTheFrameCountWhateverThePieces_data()
{
    QTest::addColumn<int>("piece");
    // Pieces are in bytes, two to a sample. A piece of 333 ends after 166 samples and one byte of
    // the next, so the assembler has to keep that byte for the following push.
    QTest::newRow("one byte at a time") << 1;
    QTest::newRow("odd pieces splitting samples") << 333;
    QTest::newRow("exactly one buffer") << 2048;
    // 6146 bytes are three buffers and one sample, so the first push alone must deliver three
    // times.
    QTest::newRow("several buffers at once") << 2048 * 3 + 2;
}

void TestBufferAssembler::buffersHoldExactlyTheFrameCountWhateverThePieces()
{
    QFETCH(int, piece);
    // With 1024 frames a buffer this is 3172 frames, and the ramp runs from -1586 to 1585.
    // Neighbouring samples always differ, so one lost, repeated or moved shows up.
    constexpr int totalFrames = AudioInput::bufferFrames * 3 + 100;
    std::vector<int16_t> ramp(totalFrames);
    for (int i = 0; i < totalFrames; ++i)
        ramp[size_t(i)] = int16_t(i - totalFrames / 2);
    const QByteArray bytes = bytesOf(ramp);

    // No frame count is given here, so the checks below also pin the default to bufferFrames.
    BufferAssembler assembler(BufferAssembler::SampleFormat::Int16, 1, 16000);
    std::vector<Seen> seen;
    const AudioInput::Tap tap = recordInto(seen);
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        assembler.push(bytes.constData() + at, std::min<qsizetype>(piece, bytes.size() - at), tap);

    QCOMPARE(seen.size(), size_t(3)); // the last 100 frames wait for more
    for (size_t b = 0; b < seen.size(); ++b) {
        QCOMPARE(seen[b].frames, AudioInput::bufferFrames);
        QCOMPARE(seen[b].channels, 1);
        QCOMPARE(seen[b].sampleRate, 16000.0);
        for (int i = 0; i < AudioInput::bufferFrames; ++i) {
            // The index runs on across buffers: the first sample of the second buffer is frame
            // 1024, whose value is (1024 - 1586) / 32768.
            const int frame = int(b) * AudioInput::bufferFrames + i;
            QCOMPARE(seen[b].planes[0][size_t(i)], float(frame - totalFrames / 2) / 32768.0f);
        }
    }
}

void TestBufferAssembler::stereoIsSplitIntoPlanes()
{
    // Frames count once for both channels: eight interleaved floats fill one buffer of four.
    constexpr int frames = 4;
    BufferAssembler assembler(BufferAssembler::SampleFormat::Float, 2, 48000, frames);
    std::vector<Seen> seen;
    const std::vector<float> interleaved{0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f, 0.4f, -0.4f};
    const QByteArray bytes = bytesOf(interleaved);
    assembler.push(bytes.constData(), 5, recordInto(seen)); // a frame split inside a sample
    assembler.push(bytes.constData() + 5, bytes.size() - 5, recordInto(seen));
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0].planes[0], (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    QCOMPARE(seen[0].planes[1], (std::vector<float>{-0.1f, -0.2f, -0.3f, -0.4f}));
}

void TestBufferAssembler::resetDropsAPartBuffer()
{
    constexpr int frames = 4;
    BufferAssembler assembler(BufferAssembler::SampleFormat::Int16, 1, 16000, frames);
    std::vector<Seen> seen;
    const QByteArray stale = bytesOf(std::vector<int16_t>{1000, 1000, 1000});
    // Five of the six bytes go in, so reset() meets both whole samples and half of a third.
    assembler.push(stale.constData(), stale.size() - 1, recordInto(seen));
    assembler.reset();
    const QByteArray fresh = bytesOf(std::vector<int16_t>{0, 0, 0, 0});
    assembler.push(fresh.constData(), fresh.size(), recordInto(seen));
    // Had the two whole stale samples survived, the buffer would begin with 1000 / 32768. A
    // surviving odd byte would be paired with the first fresh one and shift all that follows.
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(seen[0].planes[0], (std::vector<float>{0, 0, 0, 0}));
}

void TestBufferAssembler::unsupportedFormatDeliversNothing()
{
    // With one frame a buffer, any converted sample would be delivered at once, so an empty list
    // cannot just mean a part buffer still waiting.
    BufferAssembler assembler(BufferAssembler::SampleFormat::Unknown, 1, 16000, 1);
    std::vector<Seen> seen;
    const QByteArray bytes(64, '\1');
    assembler.push(bytes.constData(), bytes.size(), recordInto(seen));
    QVERIFY(seen.empty());
}

QTEST_GUILESS_MAIN(TestBufferAssembler)
#include "tst_bufferassembler.moc"
