#pragma once

#include <QString>

#include <memory>

#include "speech/ctcstream.h"

// A CTC acoustic model in ONNX run by ONNX Runtime on the CPU: raw 16 kHz audio
// in (one input, [1, samples]), per-frame log-probabilities out ([1, frames,
// tokens]). One intra-op thread unless told otherwise: more have been seen to
// slow such small models down, and the application wants its cores.
class OnnxCtcModel : public FrameModel {
public:
    static constexpr int defaultThreads = 1;
    static constexpr int frameSamples = 320;

    // Null when the file does not load or has not that shape; `error` says why.
    static std::unique_ptr<OnnxCtcModel> load(const QString &file, int threads, QString *error);
    ~OnnxCtcModel() override;

    [[nodiscard]] int tokenCount() const override;
    [[nodiscard]] int samplesPerFrame() const override { return frameSamples; }
    bool run(std::span<const float> samples, std::vector<float> &out) override;

private:
    struct Impl;
    explicit OnnxCtcModel(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
