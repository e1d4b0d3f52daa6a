#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/bufferassembler.h"
#include "audio/sourcechoice.h"
#include "core/audioinput.h"

struct pa_context;
struct pa_mainloop_api;
struct pa_server_info;
struct pa_source_info;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

// The chosen microphone, or the default one, through the sound server's own client library, which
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
//
// With a source chosen (SourceChoice) it listens to that one while the server
// has it, and to the default meanwhile; the default is followed when it
// changes, and the chosen source taken up again when it returns.
class PulseAudioInput final : public QObject, public AudioInput {
    Q_OBJECT

public:
    static constexpr int sampleRate = 16000;
    static constexpr int channels = 1;
    static constexpr int retryMs = 1000;

    // Without a choice, or with an empty one, the input listens to the default.
    explicit PulseAudioInput(const SourceChoice *choice = nullptr, QObject *parent = nullptr);
    ~PulseAudioInput() override;
    Q_DISABLE_COPY_MOVE(PulseAudioInput)

    // Makes a new PulseAudioInput for each user of the microphone; `choice`, when
    // given, must outlive them.
    [[nodiscard]] static AudioInputFactory factory(const SourceChoice *choice = nullptr);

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
    // The source captured from now; empty while none is.
    [[nodiscard]] QString capturedSource();

private:
    enum class Microphone { unknown, present, absent };

    // All of these run on the client thread, or with its lock held.
    void connectContext();
    void onContextState();
    void contextFailed();
    void queryDefaultSource();
    void onServerInfo(const pa_server_info *info);
    void onChosenInfo(const pa_source_info *info, int eol);
    void queryDefaultByName();
    void onSourceInfo(const pa_source_info *info, int eol);
    void setMicrophone(Microphone microphone, bool serverUp);
    void openStream();
    [[nodiscard]] std::string streamSource() const;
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
    void takeChoice();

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
    bool settled_ = false;       // the server answered (or could not be reached) once
    std::string chosen_;         // the chosen source; empty for the default
    std::string default_;        // the server's default source at the last answer
    std::string target_;         // the source to capture from: the chosen one, or the default
    std::string capturing_;      // the source of the stream
    bool retriedAtOnce_ = false; // a failed stream was opened again without waiting

    // Main thread only.
    QPointer<const SourceChoice> choice_;
    bool started_ = false;
    StatusHandler statusHandler_;
    std::vector<std::function<void()>> waitingForReady_;
};
