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

    static constexpr int bufferFrames = 1024;

    virtual ~AudioInput() = default;

    // Asks whether the microphone may be used. The answer arrives later, on the
    // main thread (never synchronously from inside this call).
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
    // The input's format for bus 0; a sample rate of 0 or no channels means no usable input.
    virtual Format format() = 0;
    virtual void installTap(Tap tap) = 0;
    virtual void removeTap() = 0;
    // Starts capturing into the tap; false when the device could not be started.
    virtual bool start() = 0;
    virtual void stop() = 0;
};

using AudioInputFactory = std::function<std::unique_ptr<AudioInput>()>;
