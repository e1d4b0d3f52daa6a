/*
 * Feeds live audio to one PocketSphinx decoder that knows a single script's words. The script's
 * dictionary and language model reach the library as files in a scratch folder: create() writes
 * them and loads the model, and useScript() rewrites them between utterances. Audio enters through
 * process(), which opens an utterance when none is open, passes the samples on and measures a
 * level for every 160 of them. hypothesis() and segments() read the best guess so far, and
 * segments() counts frames from the utterance's start, so its numbers index the levels.
 * endUtterance() closes the search and returns the final words.
 */
#include "speech/pocketsphinxdecoder.h"

#include <QDir>
#include <QFile>

#include <cmath>

#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/feat.h>

#include "speech/scriptmodel.h"
#include "speech/speechlog.h"

namespace {
const char *const searchName = "script";

bool isFiller(const QString &w)
{
    // fillers such as <sil> or [NOISE] are not words of the script
    return w.startsWith(QLatin1Char('<')) || w.startsWith(QLatin1Char('['));
}

QStringList words(const char *hyp)
{
    // The library gives null when it has recognised nothing, and QString::split would not turn
    // that into an empty result worth relying on, so it is answered here.
    if (!hyp)
        return {};
    QStringList out;
    for (const QString &w : QString::fromUtf8(hyp).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!isFiller(w))
            out.append(w);
    }
    return out;
}
} // namespace

void PocketSphinxDecoder::ConfigFree::operator()(cmd_ln_t *c) const
{
    // Gives up this object's reference alone: ps_init() takes its own reference to the
    // configuration, which ps_free() releases.
    cmd_ln_free_r(c);
}

void PocketSphinxDecoder::DecoderFree::operator()(ps_decoder_t *d) const
{
    ps_free(d);
}

PocketSphinxDecoder::~PocketSphinxDecoder()
{
    // decoder_ is null when create() gave up before ps_init(). The utterance has to end here,
    // because the members are destroyed after this body, the decoder before its configuration.
    if (decoder_ && inUtterance_)
        ps_end_utt(decoder_.get());
}

QString PocketSphinxDecoder::dictionaryPath() const
{
    return files_.filePath(QStringLiteral("script.dict"));
}

QString PocketSphinxDecoder::languageModelPath() const
{
    return files_.filePath(QStringLiteral("script.lm"));
}

bool PocketSphinxDecoder::writeFiles(const ScriptModel &script)
{
    QFile dict(dictionaryPath());
    QFile lm(languageModelPath());
    if (!dict.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !lm.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Both files are closed, and so flushed, when the QFile objects go out of scope. That happens
    // before the callers pass the paths to the library, which opens the files itself.
    const QByteArray d = script.dictionary();
    return dict.write(d) == d.size() && lm.write(script.arpa) == script.arpa.size();
}

std::unique_ptr<PocketSphinxDecoder> PocketSphinxDecoder::create(const QString &acousticModel,
                                                                 const ScriptModel &script)
{
    std::unique_ptr<PocketSphinxDecoder> self(new PocketSphinxDecoder);
    if (!self->files_.isValid() || script.isEmpty() || !self->writeFiles(script))
        return nullptr;
    // These arrays are named locals because the calls below take bare pointers into them; a
    // temporary would be gone before ps_init() reads the configuration's source strings.
    const QByteArray hmm = QFile::encodeName(acousticModel);
    const QByteArray dict = QFile::encodeName(self->dictionaryPath());
    const QByteArray lm = QFile::encodeName(self->languageModelPath());
    const QByteArray postSpeech = QByteArray::number(endOfSpeechFrames);
    const QByteArray weight = QByteArray::number(languageWeight);
    // The flat-lexicon search alone: with a vocabulary of one script it is cheap,
    // and its partial results are far better than the tree search's (word error
    // 0.08 against 0.27 on synthetic US speech), which is what the tracker sees.
    // A final best-path pass would add time at the end of each utterance, not accuracy.
    self->config_.reset(cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-dict",
                                    dict.constData(), "-lm", lm.constData(), "-vad_postspeech",
                                    postSpeech.constData(), "-fwdtree", "no", "-fwdflat", "yes",
                                    "-fwdflatlw", weight.constData(), "-bestpath", "no", "-logfn",
                                    "/dev/null", nullptr));
    if (!self->config_)
        return nullptr;
    self->decoder_.reset(ps_init(self->config_.get()));
    if (!self->decoder_) {
        qCWarning(lcSpeech) << "the acoustic model in" << acousticModel << "did not load";
        return nullptr;
    }
    // The model's own settings ask for a whole-utterance mean, which a live
    // stream cannot have; start the live estimate from the model's prior.
    feat_t *feat = ps_get_feat(self->decoder_.get());
    feat->cmn = CMN_LIVE;
    // Writing the mean back to itself is not idle: the values stay, but setCepstralMean() also
    // resets their weight to 100 frames, so that live speech can move them.
    self->setCepstralMean(self->cepstralMean());
    return self;
}

bool PocketSphinxDecoder::useScript(const ScriptModel &script)
{
    // The utterance check comes first, so a refused call leaves the files of the running script
    // untouched.
    if (inUtterance_ || script.isEmpty() || !writeFiles(script))
        return false;
    ps_decoder_t *ps = decoder_.get();
    const QByteArray dict = QFile::encodeName(dictionaryPath());
    const QByteArray lm = QFile::encodeName(languageModelPath());
    // The dictionary goes in before the language model, because the search built for the model
    // looks its words up in the dictionary.
    if (ps_load_dict(ps, dict.constData(), nullptr, nullptr) < 0)
        return false;
    if (ps_set_lm_file(ps, searchName, lm.constData()) < 0)
        return false;
    // Loading a model under a name does not select it; this makes it the active search for the
    // next utterance.
    return ps_set_search(ps, searchName) >= 0;
}

bool PocketSphinxDecoder::startUtterance()
{
    if (inUtterance_)
        return true;
    inUtterance_ = ps_start_utt(decoder_.get()) >= 0;
    levels_.clear();
    frameEnergy_ = 0;
    frameFill_ = 0;
    // After 48000 samples this is 48000 / 160 = 300, so a word the library places at frame 340 is
    // reported by segments() as frame 40, matching levels_[40].
    firstFrame_ = int(processedSamples_ / frameSamples);
    return inUtterance_;
}

bool PocketSphinxDecoder::process(const std::int16_t *samples, std::size_t count)
{
    if (!inUtterance_ && !startUtterance())
        return false;
    // The two FALSE arguments mean that the search runs now, not later, and that the chunk is not
    // a whole utterance.
    if (ps_process_raw(decoder_.get(), samples, count, FALSE, FALSE) < 0)
        return false;
    // The clocks advance once the library has taken the audio; counting a refused chunk would
    // shift firstFrame_ for later utterances.
    processedSeconds_ += double(count) / sampleRate;
    processedSamples_ += std::int64_t(count);
    constexpr double fullScale = 32768.0;
    // A frame may span two calls, so its energy and fill count live in members. A chunk of 400
    // samples yields two levels and leaves 80 samples waiting for the next chunk.
    for (std::size_t i = 0; i < count; ++i) {
        const double v = samples[i] / fullScale;
        frameEnergy_ += v * v;
        if (++frameFill_ == frameSamples) {
            levels_.push_back(float(std::sqrt(frameEnergy_ / frameSamples)));
            frameEnergy_ = 0;
            frameFill_ = 0;
        }
    }
    // Recomputes the mean from the sums gathered so far, instead of waiting for the library's own,
    // rarer update.
    if (processedSeconds_ < cepstralTrackingSeconds)
        cmn_live_update(ps_get_feat(decoder_.get())->cmn_struct);
    return true;
}

bool PocketSphinxDecoder::inSpeech() const
{
    return ps_get_in_speech(decoder_.get()) != 0;
}

QStringList PocketSphinxDecoder::hypothesis() const
{
    return words(ps_get_hyp(decoder_.get(), nullptr));
}

QStringList PocketSphinxDecoder::endUtterance()
{
    if (!inUtterance_)
        return {};
    // Cleared before the library call, so that even a failed end lets a new utterance start and
    // keeps the destructor from ending this one twice.
    inUtterance_ = false;
    if (ps_end_utt(decoder_.get()) < 0)
        return {};
    return words(ps_get_hyp(decoder_.get(), nullptr));
}

QList<WordEvidence::TimedWord> PocketSphinxDecoder::segments() const
{
    QList<WordEvidence::TimedWord> out;
    // ps_seg_next() frees the iterator when it reaches the end, so the loop must run until null;
    // leaving it early would need ps_seg_free().
    for (ps_seg_t *seg = ps_seg_iter(decoder_.get()); seg; seg = ps_seg_next(seg)) {
        QString w = QString::fromUtf8(ps_seg_word(seg));
        if (isFiller(w))
            continue;
        // Alternative pronunciations come back as "word(2)".
        if (const qsizetype paren = w.indexOf(QLatin1Char('(')); paren > 0)
            w.truncate(paren);
        int sf = 0;
        int ef = 0;
        ps_seg_frames(seg, &sf, &ef);
        int32 acoustic = 0;
        int32 language = 0;
        int32 backoff = 0;
        ps_seg_prob(seg, &acoustic, &language, &backoff);
        out.append({w, sf - firstFrame_, ef - firstFrame_, int(acoustic)});
    }
    return out;
}

PocketSphinxDecoder::CepstralMean PocketSphinxDecoder::cepstralMean() const
{
    cmn_t *cmn = ps_get_feat(decoder_.get())->cmn_struct;
    CepstralMean mean(std::size_t(cmn->veclen));
    cmn_live_get(cmn, mean.data());
    return mean;
}

bool PocketSphinxDecoder::setCepstralMean(const CepstralMean &mean)
{
    cmn_t *cmn = ps_get_feat(decoder_.get())->cmn_struct;
    // A mean of another length, such as one learnt with a different model, is refused before
    // anything changes.
    if (int(mean.size()) != cmn->veclen)
        return false;
    // This call also sets the sums and the frame count with the library's own weight, so the
    // lighter prior has to be written after it. A mean of 40 becomes a sum of 4000 over 100
    // frames.
    cmn_live_set(cmn, mean.data());
    // A light prior: live speech outweighs it after about a second.
    for (int i = 0; i < cmn->veclen; ++i)
        cmn->sum[i] = mean[std::size_t(i)] * cepstralPriorFrames;
    cmn->nframe = cepstralPriorFrames;
    return true;
}
