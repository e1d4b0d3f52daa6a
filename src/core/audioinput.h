#pragma once

#include <functional>
#include <memory>

// One user's handle on the microphone. The voice gate and the word tracker each
// own one, so starting or stopping one never disturbs the other.
//
// Threading: every method is called on the main thread. The tap is called on
// an audio thread with one captured buffer at a time; it must not block.
class AudioInput {
public:
    struct Format {
        double sampleRate = 0;
        int channels = 0;
    };

    // One captured buffer: `channels` planar arrays of `frames` float samples.
    struct Buffer {
        const float *const *channelData = nullptr; // null when the buffer carries no float data
        int channels = 0;
        int frames = 0;
        double sampleRate = 0;
    };
    using Tap = std::function<void(const Buffer &)>;

    // How a started input fares later: the sound server or the device can go
    // away and come back while it is started.
    enum class Status {
        capturing, // buffers flow (again)
        noDevice,  // the sound server knows no microphone
        failed,    // the sound server is gone or refused the capture; retrying
    };
    using StatusHandler = std::function<void(Status)>;

    static constexpr int bufferFrames = 1024;

    virtual ~AudioInput() = default;

    // Calls `ready` once the input knows whether there is a microphone and its
    // format; later, on the main thread (never synchronously from inside this call).
    virtual void whenReady(std::function<void()> ready) = 0;
    // The input's format; a sample rate of 0 or no channels means no usable input.
    virtual Format format() = 0;
    virtual void installTap(Tap tap) = 0;
    virtual void removeTap() = 0;
    // Starts capturing into the tap; false when the device could not be started.
    // An input may open the device in the background: it then returns true at
    // once and reports what came of it through the status handler.
    virtual bool start() = 0;
    // After stop() returns the tap is not called again and no status arrives.
    virtual void stop() = 0;
    // Called on the main thread while started, whenever the status changes; an
    // input that reports nothing either captures or failed in start().
    virtual void setStatusHandler(StatusHandler handler) { (void)handler; }
};

using AudioInputFactory = std::function<std::unique_ptr<AudioInput>()>;
