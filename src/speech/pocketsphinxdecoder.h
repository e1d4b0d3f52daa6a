#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "speech/scratchfolder.h"
#include "speech/wordevidence.h"

struct ScriptModel;
typedef struct ps_decoder_s ps_decoder_t;
typedef struct cmd_ln_s cmd_ln_t;

// One PocketSphinx decoder: the shipped acoustic model with a script's language
// model and dictionary. Not thread-safe: one thread owns it.
class PocketSphinxDecoder {
public:
    // Silence, in 10 ms frames, that ends an utterance. The library's default (0.5 s)
    // can leave an utterance open for ever on synthetic speech.
    static constexpr int endOfSpeechFrames = 20;
    // The cepstral mean starts from a prior estimate weighted as this many frames,
    // so live speech corrects it within seconds, not tens of seconds.
    static constexpr int cepstralPriorFrames = 100;
    // For this much audio the live estimate is refreshed after every chunk.
    static constexpr double cepstralTrackingSeconds = 15.0;
    static constexpr int sampleRate = 16000;
    // The script's model is trusted more than a general one would be.
    static constexpr double languageWeight = 12.0;
    // One feature frame: 10 ms.
    static constexpr int frameSamples = sampleRate / 100;

    using CepstralMean = std::vector<float>;

    ~PocketSphinxDecoder();
    PocketSphinxDecoder(const PocketSphinxDecoder &) = delete;
    PocketSphinxDecoder &operator=(const PocketSphinxDecoder &) = delete;

    // Loads the acoustic model in `acousticModel` with the script's model; null on failure.
    static std::unique_ptr<PocketSphinxDecoder> create(const QString &acousticModel,
                                                       const ScriptModel &script);

    // Replaces the language model and dictionary; only between utterances.
    bool useScript(const ScriptModel &script);

    bool startUtterance();
    bool process(const std::int16_t *samples, std::size_t count);
    [[nodiscard]] bool inSpeech() const;
    [[nodiscard]] QStringList hypothesis() const;
    // Ends the utterance and returns its final words.
    QStringList endUtterance();
    [[nodiscard]] bool inUtterance() const { return inUtterance_; }
    // The words of the best hypothesis with their frames from the utterance's
    // start (also right after the utterance has ended), fillers left out.
    [[nodiscard]] QList<WordEvidence::TimedWord> segments() const;
    // The level (RMS, full scale 1) of each 10 ms frame of the current or last utterance.
    [[nodiscard]] const std::vector<float> &frameLevels() const { return levels_; }

    [[nodiscard]] CepstralMean cepstralMean() const;
    bool setCepstralMean(const CepstralMean &mean);

private:
    PocketSphinxDecoder() = default;
    bool writeFiles(const ScriptModel &script);
    [[nodiscard]] QString dictionaryPath() const;
    [[nodiscard]] QString languageModelPath() const;

    struct ConfigFree {
        void operator()(cmd_ln_t *c) const;
    };
    struct DecoderFree {
        void operator()(ps_decoder_t *d) const;
    };
    ScratchFolder files_;
    std::unique_ptr<cmd_ln_t, ConfigFree> config_;
    std::unique_ptr<ps_decoder_t, DecoderFree> decoder_;
    bool inUtterance_ = false;
    std::vector<float> levels_;
    // The decoder numbers frames from its creation, not from each utterance.
    std::int64_t processedSamples_ = 0;
    int firstFrame_ = 0;     // of the current or last utterance
    double frameEnergy_ = 0; // of the frame being measured
    int frameFill_ = 0;
    double processedSeconds_ = 0;
};
