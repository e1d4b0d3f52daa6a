#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

#include "audioinput.h"
#include "bufferassembler.h"

class QAudioSource;
class QIODevice;

// Lives on the capture thread and owns the QAudioSource there: reads what the
// device delivers into a preallocated buffer, assembles 1024-frame buffers and
// hands each to the tap. Every method runs on the capture thread.
class CaptureWorker final : public QObject {
    Q_OBJECT

public:
    CaptureWorker();
    ~CaptureWorker() override;
    Q_DISABLE_COPY_MOVE(CaptureWorker)

    // Opens and starts the device; false when it cannot be started.
    [[nodiscard]] bool open(const QAudioDevice &device, const QAudioFormat &format);
    // Stops the device and deletes the source.
    void close();
    void setTap(AudioInput::Tap tap) { tap_ = std::move(tap); }

private:
    void readAvailable();

    std::unique_ptr<QAudioSource> source_;
    QIODevice *io_ = nullptr; // owned by source_
    std::optional<BufferAssembler> assembler_;
    std::vector<char> bytes_;
    AudioInput::Tap tap_;
};
