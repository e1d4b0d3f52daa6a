#include <QRegularExpression>
#include <QTest>

#include <cmath>

#include "speech/scriptaligner.h"

namespace {
// A character model's vocabulary: the blank, the word separator, a-z and the apostrophe.
constexpr int blankToken = 0;
constexpr int separatorToken = 1;
constexpr int tokenCount = 29;
constexpr int framesPerLetter = 3;

int tokenOf(QChar c)
{
    if (c == u'\'')
        return 28;
    return 2 + (c.toLower().unicode() - u'a');
}

// The script as the aligner sees it: its words spelt in the vocabulary, each
// word after a full stop or a line break a place to start again.
std::vector<ScriptAligner::Word> spell(const QString &script)
{
    std::vector<ScriptAligner::Word> words;
    bool restart = true;
    static const QRegularExpression piece(QStringLiteral("[a-zA-Z']+|[.!?\\n]"));
    for (auto it = piece.globalMatch(script); it.hasNext();) {
        const QString m = it.next().captured();
        if (!m.front().isLetter() && m.front() != u'\'') {
            restart = true;
            continue;
        }
        ScriptAligner::Word word;
        for (QChar c : m)
            word.tokens.push_back(tokenOf(c));
        word.restart = restart;
        restart = false;
        words.push_back(word);
    }
    return words;
}

// Made-up model output, frame by frame: one token stands out with probability
// `peak`, the rest share what is left.
struct Frames {
    std::vector<std::vector<float>> frames;
    quint32 seed = 1;

    void add(int token, float peak)
    {
        std::vector<float> f(tokenCount, std::log((1 - peak) / (tokenCount - 1)));
        f[token] = std::log(peak);
        frames.push_back(std::move(f));
    }
    // Words spoken clearly (peak 0.9) or by a voice the model is less sure of;
    // `letterFrames` 1 is how trained CTC models mostly answer: each letter a
    // spike of one frame among blanks.
    void say(const QString &text, float peak = 0.9f, int letterFrames = framesPerLetter)
    {
        for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
            for (qsizetype i = 0; i < word.size(); ++i) {
                for (int n = 0; n < letterFrames; ++n)
                    add(tokenOf(word[i]), peak);
                add(blankToken, 0.8f);
                if (letterFrames == 1)
                    add(blankToken, 0.9f);
            }
            add(separatorToken, 0.8f);
            add(blankToken, 0.8f);
        }
    }
    void quiet(int count)
    {
        for (int n = 0; n < count; ++n)
            add(blankToken, 0.95f);
    }
    // Noise the model hears letters in: a random token each frame, not very sure.
    void noise(int count)
    {
        for (int n = 0; n < count; ++n) {
            seed = seed * 1664525u + 1013904223u;
            add(int(seed >> 8) % tokenCount, 0.3f + float((seed >> 4) % 40) / 100.0f);
        }
    }
};

// One piece of a reading: what is heard, then the committed position expected after it.
struct Piece {
    QString heard; // "say:words", "other:words" (another, less clear voice), "quiet:N", "noise:N",
                   // "end"
    int expected = 0;
};
using Reading = QList<Piece>;

void play(ScriptAligner &aligner, const QString &heard, std::size_t &highest)
{
    Frames frames;
    const QString kind = heard.section(u':', 0, 0), what = heard.section(u':', 1);
    if (kind == u"say")
        frames.say(what);
    else if (kind == u"spikes")
        frames.say(what, 0.9f, 1);
    else if (kind == u"other")
        frames.say(what, 0.6f);
    else if (kind == u"quiet")
        frames.quiet(what.toInt());
    else if (kind == u"noise")
        frames.noise(what.toInt());
    for (const auto &f : frames.frames) {
        aligner.push(f);
        highest = std::max(highest, aligner.committed());
    }
    if (kind == u"end")
        aligner.finish();
}
} // namespace

Q_DECLARE_METATYPE(Reading)

class TestScriptAligner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void follows_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<Reading>("reading");
        const QString rhyme = QStringLiteral("Roses are red.\nViolets are blue.\nSugar is sweet.");
        QTest::newRow("in order, word by word")
            << rhyme << Reading{{"say:roses", 1}, {"say:are red", 3},
                                {"quiet:20", 3},  {"say:violets are blue sugar is", 8},
                                {"say:sweet", 9}, {"quiet:20", 9}};
        QTest::newRow("a skipped sentence")
            << QStringLiteral("We begin here. This whole sentence is left out by the reader. "
                              "Then we carry on.")
            << Reading{{"say:we begin here", 3}, {"quiet:20", 3}, {"say:then we carry on", 16}};
        QTest::newRow("a line read again") << rhyme
                                           << Reading{{"say:roses are red violets are blue", 6},
                                                      {"say:violets are blue", 6},
                                                      {"say:sugar is sweet", 9}};
        QTest::newRow("an ad-lib between sentences")
            << QStringLiteral("We meet at noon. Bring the maps.")
            << Reading{{"say:we meet at noon", 4},
                       {"say:and please do not be late this time", 4},
                       {"say:bring the maps", 7}};
        // Spiky output is mostly blanks, which a pause explains for nothing: an
        // aside must not be cheaper to explain by walking on through the script.
        QTest::newRow("an ad-lib, letters as spikes")
            << QStringLiteral("In a row. She wrote in her journal that the day was long.")
            << Reading{{"spikes:in a row", 3},
                       {"spikes:honestly i had to look most of this up myself before tonight so "
                        "please bear with me",
                        3},
                       {"spikes:she wrote in her journal that the day was long", 13}};
        // After an aside the reader pauses: the pause, not the next word ("I"),
        // explains the silence.
        QTest::newRow("an ad-lib, then a pause")
            << QStringLiteral("We meet at noon. I will bring the maps.")
            << Reading{{"say:we meet at noon", 4},
                       {"say:well that is all for now", 4},
                       {"quiet:150", 4},
                       {"say:i will bring the maps", 9}};
        QTest::newRow("a repeated word")
            << QStringLiteral("the quick brown fox jumps")
            << Reading{{"say:the the quick quick brown", 3}, {"say:fox jumps", 5}};
        QTest::newRow("a name the model spells differently")
            << QStringLiteral("Today I met Aiyana at the station.")
            << Reading{{"say:today i met ayana at the", 6}, {"say:station", 7}};
        QTest::newRow("the last word, the audio ending right after it")
            << QStringLiteral("this is the end") << Reading{{"say:this is the end", 4}, {"end", 4}};
        QTest::newRow("silence moves nothing")
            << rhyme << Reading{{"quiet:500", 0}, {"say:roses are", 2}, {"quiet:500", 2}};
        QTest::newRow("noise moves nothing")
            << rhyme << Reading{{"noise:500", 0}, {"say:roses are red", 3}, {"noise:500", 3}};
        QTest::newRow("another voice in a pause")
            << QStringLiteral("The weather today is fine. We go out.")
            << Reading{{"say:the weather", 2},
                       {"other:could you pass me the salt please", 2},
                       {"other:no not that one the other", 2},
                       {"say:today is fine", 5}};
    }
    void follows()
    {
        QFETCH(QString, script);
        QFETCH(Reading, reading);
        ScriptAligner aligner(spell(script), {tokenCount, blankToken, separatorToken});
        std::size_t highest = 0;
        for (const Piece &piece : reading) {
            play(aligner, piece.heard, highest);
            QCOMPARE(int(aligner.committed()), piece.expected);
            // Never ahead of the reader, not even for a moment.
            QCOMPARE(int(highest), piece.expected);
        }
    }

    // The listener's place is where the search starts; what lies before it is
    // never committed again.
    void startsFromTheListenersPlace()
    {
        ScriptAligner aligner(spell(QStringLiteral("one two three four five")),
                              {tokenCount, blankToken, separatorToken});
        aligner.reset(3);
        std::size_t highest = 0;
        play(aligner, QStringLiteral("say:one two"), highest);
        QCOMPARE(int(aligner.committed()), 3);
        play(aligner, QStringLiteral("say:four five"), highest);
        QCOMPARE(int(aligner.committed()), 5);
    }

    // A frame of the wrong size is not the model's output: it is ignored.
    void ignoresMisshapenFrames()
    {
        ScriptAligner aligner(spell(QStringLiteral("a b")),
                              {tokenCount, blankToken, separatorToken});
        const std::vector<float> tooShort(3, 0.0f);
        aligner.push(tooShort);
        QCOMPARE(int(aligner.committed()), 0);
    }
};

QTEST_GUILESS_MAIN(TestScriptAligner)
#include "tst_scriptaligner.moc"
