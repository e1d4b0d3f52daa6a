/*
 * Checks a ring buffer of audio pieces, each tagged with its task: that pieces come out in order
 * and unbroken, and which are lost when room runs out. The tests push numbered samples, drain the
 * ring into plain vectors and compare.
 */
#include <QTest>

#include <numeric>

#include "speech/audioring.h"

namespace {
struct Taken {
    std::uint64_t task;
    std::vector<float> samples;
};

std::vector<Taken> drain(AudioRing &ring)
{
    std::vector<Taken> out;
    ring.drain([&out](const AudioRing::Piece &p) {
        std::vector<float> s(p.first, p.first + p.firstCount);
        // A piece that crosses the ring's end comes in two parts; the second follows the first in
        // time.
        s.insert(s.end(), p.second, p.second + p.secondCount);
        out.push_back({p.task, s});
    });
    return out;
}

std::vector<float> counting(float from, std::size_t n)
{
    std::vector<float> v(n);
    std::iota(v.begin(), v.end(), from);
    return v;
}
} // namespace

class TestAudioRing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pieces come out whole and in order, also across the ring's end.
    void keepsPiecesAcrossTheEnd()
    {
        AudioRing ring(10, 8);
        const std::vector<float> a = counting(0, 6), b = counting(100, 3), c = counting(200, 5);
        QVERIFY(ring.push(1, 16000, a.data(), a.size()));
        QCOMPARE(drain(ring).size(), std::size_t(1));
        QVERIFY(ring.push(2, 16000, b.data(), b.size()));
        // Of the ten places, `a` took 0 to 5 and `b` 6 to 8, so `c` has one sample at 9 and four
        // from 0.
        QVERIFY(ring.push(3, 44100, c.data(), c.size())); // wraps
        const std::vector<Taken> out = drain(ring);
        QCOMPARE(out.size(), std::size_t(2));
        QCOMPARE(out[0].task, 2u);
        QCOMPARE(out[0].samples, b);
        QCOMPARE(out[1].task, 3u);
        QCOMPARE(out[1].samples, c);
        QCOMPARE(ring.samples(), std::size_t(0));
    }

    // When the main thread falls behind, the oldest whole pieces give way.
    void dropsTheOldestWhenFull()
    {
        // Three pieces of 4 are 12 samples: too many for the first ring's 10, while the second has
        // room for 100 but for only 2 pieces. Each must drop task 1 alone.
        AudioRing bySamples(10, 8);
        AudioRing byPieces(100, 2);
        for (std::uint64_t task = 1; task <= 3; ++task) {
            const std::vector<float> s = counting(float(task * 10), 4);
            QVERIFY(bySamples.push(task, 16000, s.data(), s.size()));
            QVERIFY(byPieces.push(task, 16000, s.data(), s.size()));
        }
        for (AudioRing *ring : {&bySamples, &byPieces}) {
            const std::vector<Taken> out = drain(*ring);
            QCOMPARE(out.size(), std::size_t(2));
            QCOMPARE(out[0].task, 2u);
            QCOMPARE(out[0].samples, counting(20, 4));
            QCOMPARE(out[1].samples, counting(30, 4));
        }
        const std::vector<float> huge(11, 0.5f);
        // Eleven samples cannot fit in ten, even though the ring was just emptied, so the piece is
        // refused.
        QVERIFY(!bySamples.push(4, 16000, huge.data(), huge.size()));
    }
};

QTEST_GUILESS_MAIN(TestAudioRing)
#include "tst_audioring.moc"
