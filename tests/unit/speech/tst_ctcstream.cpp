#include <QTest>

#include <algorithm>

#include "speech/ctcstream.h"

namespace {
constexpr int frameSamples = 320;

// Marks each 20 ms frame of audio with a spike at an offset of its own, and
// answers for each frame where its spike is: the stream's normalisation keeps
// that, so the frames handed on show exactly which stretch of audio each came from.
int spikeAt(int frame)
{
    return (frame * 7) % frameSamples;
}

class SpikeModel : public FrameModel {
public:
    [[nodiscard]] int tokenCount() const override { return 1; }
    [[nodiscard]] int samplesPerFrame() const override { return frameSamples; }
    bool run(std::span<const float> samples, std::vector<float> &out) override
    {
        longestWindow = std::max(longestWindow, samples.size());
        for (std::size_t f = 0; f + frameSamples <= samples.size(); f += frameSamples) {
            const auto frame = samples.subspan(f, frameSamples);
            out.push_back(float(std::max_element(frame.begin(), frame.end()) - frame.begin()));
        }
        return !fail;
    }
    std::size_t longestWindow = 0;
    bool fail = false;
};
} // namespace

class TestCtcStream : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFrameOnceInOrder_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("piece"); // samples appended at a time
        QTest::addColumn<int>("extra"); // samples past the last whole frame
        QTest::newRow("whole chunks, one piece") << 64 << 64 * frameSamples << 0;
        QTest::newRow("microphone buffers") << 100 << 1024 << 0;
        QTest::newRow("one sample at a time, a part frame at the end") << 37 << 1 << 100;
        QTest::newRow("shorter than one chunk") << 5 << 1024 << 0;
    }
    void everyFrameOnceInOrder()
    {
        QFETCH(int, frames);
        QFETCH(int, piece);
        QFETCH(int, extra);
        std::vector<float> audio(std::size_t(frames * frameSamples + extra), 0.0f);
        for (int f = 0; f < frames; ++f)
            audio[std::size_t(f * frameSamples + spikeAt(f))] = 1.0f;

        SpikeModel model;
        const CtcStream::Shape shape{0.32, 1.0, 0.16};
        std::vector<int> heard;
        CtcStream stream(model, shape,
                         [&](std::span<const float> frame) { heard.push_back(int(frame[0])); });
        for (std::size_t at = 0; at < audio.size(); at += std::size_t(piece))
            QVERIFY(stream.append(std::span<const float>(audio).subspan(
                at, std::min(std::size_t(piece), audio.size() - at))));
        QVERIFY(stream.flush());

        const int expectedFrames = frames + (extra > 0 ? 1 : 0);
        QCOMPARE(int(heard.size()), expectedFrames);
        for (int f = 0; f < frames; ++f)
            QCOMPARE(heard[std::size_t(f)], spikeAt(f));
        // The context is bounded: no window grows with the stream.
        QVERIFY(model.longestWindow <= std::size_t((1.0 + 0.32 + 0.16) * 16000));
    }

    void reportsTheModelFailing()
    {
        SpikeModel model;
        model.fail = true;
        CtcStream stream(model, {}, [](std::span<const float>) {});
        const std::vector<float> second(16000, 0.1f);
        QVERIFY(!stream.append(second));
    }
};

QTEST_GUILESS_MAIN(TestCtcStream)
#include "tst_ctcstream.moc"
