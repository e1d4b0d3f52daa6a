/*
 * Finds when each word of a known text is spoken in a recording. A dictionary and language model
 * built from the text itself go through temporary files into a PocketSphinx decoder, which takes
 * the samples as one utterance. The recognised segments are then paired, in order, with the text's
 * words. The result has one span per word, and words left unpaired, or all of them if setup fails,
 * keep their initial span.
 */
#include "alignment.h"

#include <QFile>
#include <QTemporaryDir>

#include <pocketsphinx.h>

#include <cmath>
#include <memory>

#include "core/wordtracker.h"
#include "speech/lexicon.h"
#include "speech/pocketsphinxservice.h"
#include "speech/scriptmodel.h"

namespace {
constexpr double framesPerSecond = 100.0;
constexpr float sampleScale = 32767.0F;
} // namespace

std::vector<WordSpan> alignWords(const std::vector<float> &samples, const QString &text)
{
    const QStringList tokens = WordMatching::split(text).words;
    std::vector<WordSpan> spans(std::size_t(tokens.size()));
    const SpeechModelFiles files = SpeechModelFiles::installed();
    // Loaded on the first call and shared by later ones.
    static const auto lexicon = std::make_shared<const Lexicon>(files.dictionary);
    const ScriptModel model = ScriptModelBuilder(lexicon).build(text);
    QTemporaryDir dir;
    QFile dict(dir.filePath(QStringLiteral("d")));
    QFile lm(dir.filePath(QStringLiteral("l")));
    if (!dict.open(QIODevice::WriteOnly) || !lm.open(QIODevice::WriteOnly))
        return spans;
    dict.write(model.dictionary());
    lm.write(model.arpa);
    // Closing flushes the files, which the decoder opens by name in ps_init.
    dict.close();
    lm.close();
    const QByteArray hmm = files.acousticModel.toUtf8();
    const QByteArray d = dict.fileName().toUtf8();
    const QByteArray l = lm.fileName().toUtf8();
    cmd_ln_t *config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-dict", d.constData(),
                    "-lm", l.constData(), "-logfn", "/dev/null", nullptr);
    ps_decoder_t *ps = config ? ps_init(config) : nullptr;
    if (!ps) {
        cmd_ln_free_r(config);
        return spans;
    }
    std::vector<int16> pcm(samples.size());
    // Clamping keeps the scaled value within 16 bits: 1.7 becomes 32767.
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = int16(std::lrint(std::clamp(samples[i], -1.0F, 1.0F) * sampleScale));
    ps_start_utt(ps);
    ps_process_raw(ps, pcm.data(), pcm.size(), FALSE, TRUE);
    ps_end_utt(ps);
    qsizetype next = 0;
    for (ps_seg_t *seg = ps_seg_iter(ps); seg; seg = ps_seg_next(seg)) {
        QString word = QString::fromUtf8(ps_seg_word(seg));
        // Alternative pronunciations carry a suffix, so "the(2)" is cut to "the".
        word = word.section(QLatin1Char('('), 0, 0);
        int sf = 0;
        int ef = 0;
        ps_seg_frames(seg, &sf, &ef);
        // The transcript's next occurrence of this word, at most a few words on.
        for (qsizetype k = next; k < tokens.size() && k < next + 3; ++k) {
            if (tokens[k] == word) {
                // The end frame is inclusive, hence the + 1: frames 120 to 149 give 1.2 to 1.5
                // seconds. A segment that matches nothing, such as silence, leaves next where it
                // was.
                spans[std::size_t(k)] = {sf / framesPerSecond, (ef + 1) / framesPerSecond};
                next = k + 1;
                break;
            }
        }
    }
    ps_free(ps);
    cmd_ln_free_r(config);
    return spans;
}
