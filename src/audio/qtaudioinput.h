#pragma once

#include <QAudioFormat>
#include <QObject>

#include <memory>

#include "audioinput.h"

class CaptureWorker;
class QAudioDevice;
class QThread;

// The default microphone through QtMultimedia. Capture runs on a thread of its
// own, which owns the QAudioSource; the tap is called there with buffers of
// exactly 1024 frames of planar float samples.
//
// The device is looked up again at every format(), requestAccess() and
// start(), so a microphone plugged in later is found. One limit is Qt's own:
// when no sound server was running as the application started, Qt lists no
// inputs and never connects to a server started later; the application must
// be restarted then.
//
// Stop (or destroy) every input before the application quits: Qt's PulseAudio
// teardown can abort when a source is still running. An input stops itself
// when QCoreApplication is about to quit.
class QtAudioInput final : public QObject, public AudioInput {
    Q_OBJECT

public:
    explicit QtAudioInput(QObject *parent = nullptr);
    ~QtAudioInput() override;
    Q_DISABLE_COPY_MOVE(QtAudioInput)

    // Makes a new QtAudioInput for each user of the microphone.
    [[nodiscard]] static AudioInputFactory factory();

    // Always granted, queued to the main thread: no Linux desktop asks the user.
    // No device shows as an empty format(), a refusing server as start() failing.
    void requestAccess(std::function<void(bool granted)> answer) override;
    // The default input's rate and channel count; zero for both with no input.
    Format format() override;
    // The tap may be installed or removed while capturing; the change takes
    // effect before the call returns.
    void installTap(Tap tap) override;
    void removeTap() override;
    bool start() override;
    void stop() override;

    [[nodiscard]] bool isRunning() const { return thread_ != nullptr; }

private:
    [[nodiscard]] static QAudioFormat captureFormat(const QAudioDevice &device);
    void setWorkerTap();

    Tap tap_;
    std::unique_ptr<QThread> thread_;
    CaptureWorker *worker_ = nullptr; // lives on thread_, deleted there
};
