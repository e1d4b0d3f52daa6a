#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

#include "audioinput.h"
#include "bufferassembler.h"

struct pa_context;
struct pa_mainloop_api;
struct pa_server_info;
struct pa_source_info;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

// The default microphone through the sound server's own client library, which
// PulseAudio and PipeWire both serve. Each input has a client thread of its own;
// the tap is called there with buffers of exactly 1024 frames of 16 kHz mono
// float samples (the server converts).
//
// Nothing here waits for the server on the calling thread: start() asks for
// the stream and returns, and what came of it arrives through the status
// handler. While started, the input outlives the server: when the server goes
// away it reports `failed` and connects again every second; when the server
// (or a microphone) returns, capture resumes by itself and it reports
// `capturing`.
class PulseAudioInput final : public QObject, public AudioInput {
    Q_OBJECT

public:
    static constexpr int sampleRate = 16000;
    static constexpr int channels = 1;
    static constexpr int retryMs = 1000;

    explicit PulseAudioInput(QObject *parent = nullptr);
    ~PulseAudioInput() override;
    Q_DISABLE_COPY_MOVE(PulseAudioInput)

    // Makes a new PulseAudioInput for each user of the microphone.
    [[nodiscard]] static AudioInputFactory factory();

    // Ready once the server has said whether it has a microphone (or could not be
    // reached), so that format() then knows.
    void whenReady(std::function<void()> ready) override;
    // 16 kHz mono; zero for both when the server is known to have no microphone
    // (its default source is missing or only a monitor of an output).
    Format format() override;
    // The tap may change while capturing; the change holds before the call returns.
    void installTap(Tap tap) override;
    void removeTap() override;
    bool start() override;
    void stop() override;
    void setStatusHandler(StatusHandler handler) override;

    [[nodiscard]] bool isRunning() const { return started_; }

private:
    enum class Microphone { unknown, present, absent };

    // All of these run on the client thread, or with its lock held.
    void connectContext();
    void onContextState();
    void contextFailed();
    void queryDefaultSource();
    void onServerInfo(const pa_server_info *info);
    void onSourceInfo(const pa_source_info *info, int eol);
    void setMicrophone(Microphone microphone, bool serverUp);
    void openStream();
    void onStreamState();
    void onReadable();
    void dropStream();
    void retryLater();
    void onRetry();
    void report(Status status);
    void buryContext();
    void freeDead();

    // Main thread.
    void callReady();

    pa_threaded_mainloop *loop_ = nullptr;
    pa_mainloop_api *api_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    pa_time_event *retry_ = nullptr;
    std::vector<pa_context *> deadContexts_; // unreferenced outside their own callbacks
    std::vector<pa_stream *> deadStreams_;
    BufferAssembler assembler_;
    Tap tap_;
    bool wanted_ = false; // started and not stopped
    int generation_ = 0;  // counts starts, so stale reports are told apart
    std::optional<Status> reported_;
    Microphone microphone_ = Microphone::unknown;
    bool serverUp_ = false;
    bool settled_ = false; // the server answered (or could not be reached) once

    // Main thread only.
    bool started_ = false;
    StatusHandler statusHandler_;
    std::vector<std::function<void()>> waitingForReady_;
};
