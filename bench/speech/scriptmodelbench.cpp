// How long learning a script takes: building its language model and dictionary,
// and handing them to a running decoder, for a 250-word and a 5,000-word script.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <random>

#include "core/wordmatching.h"
#include "speech/lexicon.h"
#include "speech/pocketsphinxdecoder.h"
#include "speech/pocketsphinxservice.h"
#include "speech/scriptmodel.h"

namespace {
constexpr int runs = 15;
// A lower bound, as whole sentences are added: from 4999, a sentence of 20 words ends at 5019.
constexpr int longScriptWords = 5000;
// Fixed, so that runs of the same build on the same dictionary measure the same text.
constexpr unsigned seed = 20240601;

// Taken from nanoseconds to keep fractions of a millisecond.
double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// A long script with a realistic spread of words: common dictionary words,
// invented names that need espeak-ng, and numbers.
QString longScript(const QString &dictionaryPath, const QString &start)
{
    QFile f(dictionaryPath);
    QStringList common;
    // Without the dictionary the list stays empty, and the text returned is just `start`.
    if (f.open(QIODevice::ReadOnly)) {
        int line = 0;
        for (const QByteArray &l : f.readAll().split('\n')) {
            const QByteArray w = l.split(' ').first();
            // The counter comes first in the condition so that it advances on every line, whatever
            // the other tests say. Every 40th line is a candidate, which spreads the words over
            // the whole file; entries with a bracket or an apostrophe and single letters are left
            // out.
            if (++line % 40 == 0 && !w.contains('(') && !w.contains('\'') && w.size() > 1)
                common.append(QString::fromUtf8(w));
        }
    }
    std::mt19937 random(seed);
    const QStringList syllables{QStringLiteral("ka"),  QStringLiteral("lo"),  QStringLiteral("mir"),
                                QStringLiteral("zen"), QStringLiteral("tha"), QStringLiteral("quo"),
                                QStringLiteral("ri"),  QStringLiteral("vesh")};
    QString text = start;
    qsizetype words = WordMatching::split(start).words.size();
    // Out of 100 draws, 0 and 1 give a number, 2 and 3 an invented name, and the other 96 a
    // dictionary word.
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> sentenceLength(6, 20);
    // The check for an empty list also guards the modulo by its size below.
    while (words < longScriptWords && !common.isEmpty()) {
        const int length = sentenceLength(random);
        QStringList sentence;
        for (int i = 0; i < length; ++i) {
            const int p = percent(random);
            if (p < 2) {
                sentence.append(QString::number(random() % 5000));
            } else if (p < 4) {
                QString name;
                // Three syllables joined, such as "ka", "mir" and "zen" for "Kamirzen".
                for (int s = 0; s < 3; ++s)
                    name += syllables[int(random() % syllables.size())];
                name[0] = name[0].toUpper();
                sentence.append(name);
            } else {
                sentence.append(common[int(random() % common.size())]);
            }
        }
        text += QLatin1Char(' ') + sentence.join(QLatin1Char(' ')) + QLatin1Char('.');
        words += length;
    }
    return text;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const SpeechModelFiles files = SpeechModelFiles::installed();
    if (!files.present()) {
        std::fprintf(stderr, "the pocketsphinx-en-us model is not installed\n");
        return 1;
    }
    QTextStream out(stdout);
    QFile f(QStringLiteral(SOLVANE_BENCH_DATA "/script250.txt"));
    f.open(QIODevice::ReadOnly);
    const QString shortScript = QString::fromUtf8(f.readAll());

    QElapsedTimer t;
    t.start();
    // Loaded once and shared by all the builders, which keeps this cost out of the build times.
    auto lexicon = std::make_shared<const Lexicon>(files.dictionary);
    out << "Shipped dictionary loaded and indexed once: " << ms(t) << " ms (" << lexicon->size()
        << " entries)\n";
    ScriptModelBuilder builder(lexicon);
    // The result is thrown away: the call gets the start of espeak-ng over with, so that the first
    // timed build doesn't carry it.
    t.restart();
    (void)builder.pronounce(QStringLiteral("Aiyana"));
    out << "espeak-ng started once: " << ms(t) << " ms\n";

    const QString longText = longScript(files.dictionary, shortScript);
    // Lives outside the loop so that the long script meets a decoder already running with the
    // short one.
    std::unique_ptr<PocketSphinxDecoder> decoder;
    for (const QString &text : {shortScript, longText}) {
        std::vector<double> times;
        ScriptModel model;
        for (int i = 0; i < runs; ++i) {
            // A fresh builder each time: nothing is cached between scripts.
            ScriptModelBuilder b(lexicon);
            // Restarted after the builder is made, so only build() is timed. The model of the last
            // run is the one the decoder gets.
            t.restart();
            model = b.build(text);
            times.push_back(ms(t));
        }
        // Sorting puts the minimum first, the maximum last and the median in the middle: index 7
        // of 15, with seven times on either side.
        std::sort(times.begin(), times.end());
        const qsizetype words = WordMatching::split(text).words.size();
        // The espeak-ng figure counts the model's words for which the shipped dictionary has no
        // pronunciation.
        out << QStringLiteral(
                   "%1 words, %2 distinct, %3 from espeak-ng: build median %4 ms (min %5, max %6)")
                   .arg(words)
                   .arg(model.pronunciations.size())
                   .arg(std::count_if(
                       model.pronunciations.keyBegin(), model.pronunciations.keyEnd(),
                       [&](const QString &k) { return lexicon->pronunciations(k).isEmpty(); }))
                   .arg(times[times.size() / 2], 0, 'f', 1)
                   .arg(times.front(), 0, 'f', 1)
                   .arg(times.back(), 0, 'f', 1);
        // Starts afresh after the summary, so neither the counting nor the formatting is part of
        // the decoder's time.
        t.restart();
        if (!decoder) {
            decoder = PocketSphinxDecoder::create(files.acousticModel, model);
            out << QStringLiteral("; decoder created with it in %1 ms\n").arg(ms(t), 0, 'f', 1);
        } else {
            // Replaces the script in the existing decoder, so this time leaves out the creation
            // measured in the other branch.
            const bool ok = decoder->useScript(model);
            out << QStringLiteral("; handed to the running decoder in %1 ms%2\n")
                       .arg(ms(t), 0, 'f', 1)
                       .arg(ok ? QString() : QStringLiteral(" (FAILED)"));
        }
    }
    return 0;
}
