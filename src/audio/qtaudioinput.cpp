#include "qtaudioinput.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QThread>

#include "audiolog.h"
#include "captureworker.h"

QtAudioInput::QtAudioInput(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &QtAudioInput::stop);
}

QtAudioInput::~QtAudioInput()
{
    stop();
}

AudioInputFactory QtAudioInput::factory()
{
    return [] { return std::make_unique<QtAudioInput>(); };
}

QAudioFormat QtAudioInput::captureFormat(const QAudioDevice &device)
{
    if (device.isNull())
        return {};
    // The device's own rate and channels, as float when it can deliver float
    // (PulseAudio converts), otherwise its own sample format.
    QAudioFormat format = device.preferredFormat();
    QAudioFormat asFloat = format;
    asFloat.setSampleFormat(QAudioFormat::Float);
    if (device.isFormatSupported(asFloat))
        format = asFloat;
    return format;
}

void QtAudioInput::requestAccess(std::function<void(bool granted)> answer)
{
    // Linux desktops ask no one for the microphone. A missing device shows up as an
    // empty format and a refusing sound server as a device that fails to start, so
    // each gets its own message instead of a misleading "not allowed".
    const bool granted = true;
    QPointer<QtAudioInput> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, granted, answer = std::move(answer)] {
            if (self && answer)
                answer(granted);
        },
        Qt::QueuedConnection);
}

AudioInput::Format QtAudioInput::format()
{
    const QAudioFormat format = captureFormat(QMediaDevices::defaultAudioInput());
    if (!format.isValid())
        return {};
    return {double(format.sampleRate()), format.channelCount()};
}

void QtAudioInput::installTap(Tap tap)
{
    tap_ = std::move(tap);
    setWorkerTap();
}

void QtAudioInput::removeTap()
{
    tap_ = nullptr;
    setWorkerTap();
}

void QtAudioInput::setWorkerTap()
{
    if (!worker_)
        return;
    // Swapped on the capture thread between two reads, so the tap is never
    // replaced while it runs and the capture path needs no lock.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_, tap = tap_] { worker->setTap(tap); },
        Qt::BlockingQueuedConnection);
}

bool QtAudioInput::start()
{
    if (thread_)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    const QAudioFormat format = captureFormat(device);
    if (!format.isValid()) {
        qCDebug(lcAudio) << "no input device";
        return false;
    }

    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("solvane-audio"));
    worker_ = new CaptureWorker;
    worker_->moveToThread(thread_.get());
    thread_->start();

    bool opened = false;
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, &opened, device, format, tap = tap_] {
            worker->setTap(tap);
            opened = worker->open(device, format);
        },
        Qt::BlockingQueuedConnection);
    if (!opened)
        stop();
    return opened;
}

void QtAudioInput::stop()
{
    if (!thread_)
        return;
    // The source is stopped and deleted on the thread it lives on.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { delete worker; }, Qt::BlockingQueuedConnection);
    worker_ = nullptr;
    thread_->quit();
    thread_->wait();
    thread_.reset();
}
