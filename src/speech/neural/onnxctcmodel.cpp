/*
 * Wraps one ONNX Runtime session as a frame model. Loading checks the model's inputs and outputs
 * and remembers the tensor names and the token count; each run then borrows the caller's samples,
 * executes the session and appends the resulting frames to the caller's vector. Runtime exceptions
 * are caught in both places and become a null pointer or false, so callers need no handlers of
 * their own.
 */
#include "speech/neural/onnxctcmodel.h"

#include <onnxruntime_cxx_api.h>

#include <iostream>
#include <mutex>
#include <sstream>

#include "speech/speechlog.h"

namespace {
void logOrt(void *, OrtLoggingLevel severity, const char *category, const char *, const char *,
            const char *message)
{
    if (severity >= ORT_LOGGING_LEVEL_WARNING)
        qCWarning(lcSpeech) << "onnxruntime:" << category << message;
}

// Made at the first load and shared by all later sessions.
Ort::Env &environment()
{
    static Ort::Env env(ORT_LOGGING_LEVEL_WARNING, "solvane", logOrt, nullptr);
    return env;
}

// The system's libonnx prints a long list of schema registrations to std::cerr
// when the first session is made; nothing in it is for the user.
class QuietCerr {
public:
    // rdbuf installs the new buffer and returns the old one. sink_ must stay declared before old_,
    // because members are built in that order and old_'s initialiser uses sink_. Output written
    // with fprintf to stderr does not pass through this buffer.
    QuietCerr()
        : old_(std::cerr.rdbuf(sink_.rdbuf()))
    {}
    ~QuietCerr() { std::cerr.rdbuf(old_); }
    QuietCerr(const QuietCerr &) = delete;
    QuietCerr &operator=(const QuietCerr &) = delete;

private:
    std::ostringstream sink_;
    std::streambuf *old_;
};
} // namespace

struct OnnxCtcModel::Impl {
    Ort::Session session{nullptr};
    Ort::MemoryInfo memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
    std::string input, output;
    int tokens = 0;
};

OnnxCtcModel::OnnxCtcModel(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{}

OnnxCtcModel::~OnnxCtcModel() = default;

std::unique_ptr<OnnxCtcModel> OnnxCtcModel::load(const QString &file, int threads, QString *error)
{
    try {
        Ort::SessionOptions options;
        // Zero would let the runtime choose its own thread count, so zero and negative values
        // become 1.
        options.SetIntraOpNumThreads(std::max(1, threads));
        options.SetInterOpNumThreads(1);
        options.SetExecutionMode(ORT_SEQUENTIAL);
        // The arena keeps the largest window's buffers for good; without it the
        // process holds little more than the model.
        options.DisableCpuMemArena();
        options.DisableMemPattern();
        // Prepacking keeps weights in a second, kernel-specific layout; turning it off saves that
        // memory.
        options.AddConfigEntry("session.disable_prepacking", "1");
        options.SetGraphOptimizationLevel(GraphOptimizationLevel::ORT_ENABLE_ALL);
        auto impl = std::make_unique<Impl>();
        {
            // Lives just for the session's construction; the destructor also restores std::cerr
            // when the constructor throws.
            const QuietCerr quiet;
            impl->session = Ort::Session(environment(), file.toLocal8Bit().constData(), options);
        }
        if (impl->session.GetInputCount() != 1 || impl->session.GetOutputCount() < 1) {
            if (error)
                *error = QStringLiteral("the model does not take audio alone");
            return nullptr;
        }
        Ort::AllocatorWithDefaultOptions allocator;
        // The returned name is an owning pointer that dies with this statement, so the string
        // takes a copy.
        impl->input = impl->session.GetInputNameAllocated(0, allocator).get();
        impl->output = impl->session.GetOutputNameAllocated(0, allocator).get();
        const std::vector<int64_t> shape =
            impl->session.GetOutputTypeInfo(0).GetTensorTypeAndShapeInfo().GetShape();
        // A dimension the model leaves open is reported as -1. The frame count may be open, the
        // token count not: [1, -1, 32] passes with 32 tokens, [1, -1, -1] is refused.
        if (shape.size() != 3 || shape[2] <= 0) {
            if (error)
                *error = QStringLiteral("the model's output is not frames of tokens");
            return nullptr;
        }
        impl->tokens = int(shape[2]);
        return std::unique_ptr<OnnxCtcModel>(new OnnxCtcModel(std::move(impl)));
    } catch (const Ort::Exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return nullptr;
    }
}

int OnnxCtcModel::tokenCount() const
{
    return impl_->tokens;
}

bool OnnxCtcModel::run(std::span<const float> samples, std::vector<float> &out)
{
    try {
        const std::array<int64_t, 2> shape{1, int64_t(samples.size())};
        // The tensor refers to the caller's samples without copying them, so they must stay alive
        // until Run returns. The cast is there because the API takes a non-const pointer.
        Ort::Value input =
            Ort::Value::CreateTensor<float>(impl_->memory, const_cast<float *>(samples.data()),
                                            samples.size(), shape.data(), shape.size());
        const char *inputs[] = {impl_->input.c_str()};
        const char *outputs[] = {impl_->output.c_str()};
        std::vector<Ort::Value> result =
            impl_->session.Run(Ort::RunOptions{nullptr}, inputs, &input, 1, outputs, 1);
        const auto info = result[0].GetTensorTypeAndShapeInfo();
        const std::vector<int64_t> dims = info.GetShape();
        if (dims.size() != 3 || dims[2] != impl_->tokens)
            return false;
        const float *data = result[0].GetTensorData<float>();
        // Appends after what is already there, frame by frame: 50 frames of 32 tokens add 1600
        // floats. The failing paths leave the vector untouched.
        out.insert(out.end(), data, data + info.GetElementCount());
        return true;
    } catch (const Ort::Exception &e) {
        qCWarning(lcSpeech) << "the neural model failed:" << e.what();
        return false;
    }
}
