/*
 * Checks the conversion of float capture audio to 16-bit samples at 16 kHz: resampling, channel
 * averaging and clipping. The tone test makes one second of a sine, feeds it buffer by buffer to a
 * single converter, which adds to the same output vector, and measures by correlation how much of
 * the tone came through.
 */
#include <QTest>

#include <cmath>
#include <numbers>

#include "speech/audioconverter.h"

namespace {
constexpr double toneHz = 440.0;
constexpr float amplitude = 0.5F;

// Amplitude of `hz` in 16 kHz samples (a single-bin Fourier sum over whole periods).
double toneLevel(const std::vector<std::int16_t> &s, std::size_t from, double hz)
{
    double re = 0;
    double im = 0;
    // Needs more than `from` samples, as the subtraction is unsigned; the caller checks the
    // output's length first.
    const std::size_t n = s.size() - from;
    for (std::size_t i = from; i < s.size(); ++i) {
        const double phase = 2 * std::numbers::pi * hz * double(i) / AudioConverter::outputRate;
        re += s[i] * std::cos(phase);
        im += s[i] * std::sin(phase);
    }
    // A sine of peak A sums to about A * n / 2 whatever its phase, since hypot joins both parts;
    // the factor 2 / n undoes that. A peak of 16384 thus gives about 0.5.
    return 2 * std::hypot(re, im) / double(n) / 32767.0;
}
} // namespace

class TestAudioConverter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A tone keeps its pitch and loudness through any capture rate, fed in
    // capture-sized buffers; a tone above 8 kHz is filtered out, not folded down.
    void tone_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("level");
        QTest::newRow("16 kHz passes unchanged") << 16000.0 << toneHz << double(amplitude);
        QTest::newRow("48 kHz") << 48000.0 << toneHz << double(amplitude);
        QTest::newRow("44.1 kHz") << 44100.0 << toneHz << double(amplitude);
        QTest::newRow("22.05 kHz") << 22050.0 << toneHz << double(amplitude);
        QTest::newRow("8 kHz up") << 8000.0 << toneHz << double(amplitude);
        QTest::newRow("12 kHz tone at 48 kHz is removed") << 48000.0 << 12000.0 << 0.0;
    }
    void tone()
    {
        QFETCH(double, rate);
        QFETCH(double, hz);
        QFETCH(double, level);
        AudioConverter converter;
        std::vector<std::int16_t> out;
        const int seconds = 1;
        const int total = int(rate) * seconds;
        std::vector<float> in(static_cast<std::size_t>(total));
        for (int i = 0; i < total; ++i)
            in[std::size_t(i)] = amplitude * float(std::sin(2 * std::numbers::pi * hz * i / rate));
        for (int at = 0; at < total; at += AudioInput::bufferFrames)
            converter.convert(in.data() + at, std::min(AudioInput::bufferFrames, total - at), rate,
                              out);
        // One second must give 15937 to 16063 samples; samples lost or repeated at each buffer
        // border would soon add up to more.
        QVERIFY(std::abs(double(out.size()) - AudioConverter::outputRate * seconds) < 64);
        // A 12 kHz tone would fold to 4 kHz: look for it there.
        const double measured = toneLevel(out, 200, hz > 8000 ? 16000 - hz : hz);
        QVERIFY2(std::abs(measured - level) < 0.02, qPrintable(QString::number(measured)));
    }

    void downmixAveragesChannels()
    {
        const float left[] = {1.0F, 0.5F};
        const float right[] = {0.0F, -0.5F};
        const float *channels[] = {left, right};
        std::vector<float> mono;
        AudioConverter::downmix({channels, 2, 2, 48000}, mono);
        QCOMPARE(mono, (std::vector<float>{0.5F, 0.0F}));
        // Null channel data still gives two frames, of silence, and they replace what `mono` held.
        AudioConverter::downmix({nullptr, 2, 2, 48000}, mono);
        QCOMPARE(mono, (std::vector<float>{0.0F, 0.0F}));
    }

    void clipsInsteadOfWrapping()
    {
        AudioConverter converter;
        const float loud[] = {2.0F, -2.0F};
        std::vector<std::int16_t> out;
        // With 16 kHz in and out, each input gives one sample. Cast without a limit, 2.0 * 32767 =
        // 65534 would wrap to -2, a loud peak turned into near silence.
        converter.convert(loud, 2, 16000, out);
        QCOMPARE(out, (std::vector<std::int16_t>{32767, -32768}));
    }
};

QTEST_GUILESS_MAIN(TestAudioConverter)
#include "tst_audioconverter.moc"
