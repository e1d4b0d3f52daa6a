#pragma once

// Small stand-ins for the platform services, to drive the model's state machines
// through cases real devices cannot produce on demand (a refused permission, a
// device that fails to start, results on another thread).

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/audioinput.h"
#include "core/hotkeyregistrar.h"
#include "core/panelhost.h"
#include "core/prefs.h"
#include "core/speechrecognizer.h"
#include "core/textmeasurer.h"

// Answers arrive later on the main thread, as the real services promise.
inline void later(std::function<void()> f)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

struct FakeAudioState {
    bool startSucceeds = true;
    AudioInput::Format format{16000, 1};
    int readyWaits = 0;
    int taps = 0; // currently installed
    int tapsEver = 0;
    bool started = false;
    AudioInput::Tap tap;
    AudioInput::StatusHandler status;
    // Reports a later change of the capture, on the main thread as inputs do.
    void report(AudioInput::Status change)
    {
        if (status)
            status(change);
    }
    // Hands a buffer of `frames` samples of constant `value` to the tap.
    void feed(float value, int frames = AudioInput::bufferFrames, int channels = 1)
    {
        std::vector<std::vector<float>> data(size_t(channels),
                                             std::vector<float>(size_t(frames), value));
        std::vector<const float *> ptrs;
        for (auto &ch : data)
            ptrs.push_back(ch.data());
        if (tap)
            tap(AudioInput::Buffer{ptrs.data(), channels, frames, format.sampleRate});
    }
};

class FakeAudioInput final : public AudioInput {
public:
    explicit FakeAudioInput(std::shared_ptr<FakeAudioState> s)
        : s_(std::move(s))
    {}
    void whenReady(std::function<void()> ready) override
    {
        ++s_->readyWaits;
        later(std::move(ready));
    }
    Format format() override { return s_->format; }
    void installTap(Tap tap) override
    {
        ++s_->taps;
        ++s_->tapsEver;
        s_->tap = std::move(tap);
    }
    void removeTap() override
    {
        --s_->taps;
        s_->tap = nullptr;
    }
    bool start() override { return s_->started = s_->startSucceeds; }
    void stop() override { s_->started = false; }
    void setStatusHandler(StatusHandler handler) override { s_->status = std::move(handler); }

private:
    std::shared_ptr<FakeAudioState> s_;
};

inline AudioInputFactory fakeAudioFactory(std::shared_ptr<FakeAudioState> state)
{
    return [state] { return std::make_unique<FakeAudioInput>(state); };
}

struct FakeRequest final : RecognitionRequest {
    std::atomic<int> buffers{0};
    bool ended = false;
    void append(const AudioInput::Buffer &) override { ++buffers; }
    void endAudio() override { ended = true; }
};

struct FakeTask final : RecognitionTask {
    bool *cancelled;
    explicit FakeTask(bool *flag)
        : cancelled(flag)
    {}
    void cancel() override { *cancelled = true; }
};

struct FakeSpeechState {
    bool hasRecognizer = true;
    bool available = true;
    int tasksStarted = 0;
    QString script;
    std::vector<std::shared_ptr<FakeRequest>> requests;
    std::vector<SpeechRecognizer::ResultHandler> handlers;
    std::vector<std::unique_ptr<bool>> cancelled;
    // Delivers a result for task `index` from another thread, as a recogniser would.
    void deliver(size_t index, const QStringList &words, bool isFinal = false, bool error = false)
    {
        auto handler = handlers.at(index);
        std::unique_ptr<QThread> t(QThread::create([handler, words, isFinal, error] {
            handler(RecognitionResult{words, isFinal}, error);
        }));
        t->start();
        t->wait();
    }
    void deliverError(size_t index)
    {
        auto handler = handlers.at(index);
        std::unique_ptr<QThread> t(QThread::create([handler] { handler(std::nullopt, true); }));
        t->start();
        t->wait();
    }
};

class FakeRecognizer final : public SpeechRecognizer {
public:
    explicit FakeRecognizer(std::shared_ptr<FakeSpeechState> s)
        : s_(std::move(s))
    {}
    bool isAvailable() override { return s_->available; }
    void setScript(const QString &text) override { s_->script = text; }
    std::shared_ptr<RecognitionRequest> makeRequest() override
    {
        auto r = std::make_shared<FakeRequest>();
        s_->requests.push_back(r);
        return r;
    }
    std::unique_ptr<RecognitionTask> startTask(std::shared_ptr<RecognitionRequest>,
                                               ResultHandler handler) override
    {
        ++s_->tasksStarted;
        s_->handlers.push_back(std::move(handler));
        s_->cancelled.push_back(std::make_unique<bool>(false));
        return std::make_unique<FakeTask>(s_->cancelled.back().get());
    }

private:
    std::shared_ptr<FakeSpeechState> s_;
};

class FakeSpeechService final : public SpeechService {
public:
    std::shared_ptr<FakeSpeechState> state = std::make_shared<FakeSpeechState>();
    std::unique_ptr<SpeechRecognizer> recognizer(const QString &) override
    {
        if (!state->hasRecognizer)
            return nullptr;
        return std::make_unique<FakeRecognizer>(state);
    }
    QString currentLocale() const override { return QStringLiteral("en-US"); }
};

class FakePanel final : public PanelHost {
public:
    bool visible = false;
    int shows = 0;
    int layouts = 0;
    bool isVisible() const override { return visible; }
    void show() override
    {
        visible = true;
        ++shows;
    }
    void hide() override { visible = false; }
    void layout() override { ++layouts; }
};

class FakeHotKeys final : public HotKeyRegistrar {
public:
    struct Entry {
        quint32 id;
        QString key;
        Qt::KeyboardModifiers mods;
        std::function<void()> action;
    };
    std::vector<Entry> entries;
    QList<quint32> released;
    QSet<quint32> refused;  // ids the "system" turns down
    QSet<QString> heldKeys; // positions another program holds: never registered
    bool releasable = true;
    void registerHotKey(quint32 id, const QString &key, Qt::KeyboardModifiers mods,
                        std::function<void()> action) override
    {
        if (heldKeys.contains(key))
            return;
        entries.push_back({id, key, mods, std::move(action)});
    }
    std::map<quint32, std::function<void()>> releaseActions;
    void setReleaseAction(quint32 id, std::function<void()> action) override
    {
        releaseActions[id] = std::move(action);
    }
    // The key of an id let go, as the system reports it.
    void letGo(quint32 id)
    {
        if (has(id) && releaseActions.count(id)) {
            const std::function<void()> action = releaseActions[id];
            action();
        }
    }
    void releaseHotKey(quint32 id) override
    {
        releaseActions.erase(id);
        released.append(id);
        std::erase_if(entries, [id](const Entry &e) { return e.id == id; });
    }
    bool canReleaseHotKeys() const override { return releasable; }
    bool isHotKeyHeld(quint32 id) const override
    {
        return !refused.contains(id) && std::any_of(entries.cbegin(), entries.cend(),
                                                    [id](const Entry &e) { return e.id == id; });
    }
    [[nodiscard]] bool has(quint32 id) const
    {
        return std::any_of(entries.cbegin(), entries.cend(),
                           [id](const Entry &e) { return e.id == id; });
    }
    void press(quint32 id)
    {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->id == id) {
                // A copy, as the real service runs it: an action may release its own key.
                const std::function<void()> action = it->action;
                action();
                return;
            }
    }
};

// The prompter's layout in miniature: every paragraph (empty ones too) opens a
// line of `lineHeight` points, and `perLine` characters fill one.
class LinesMeasurer final : public TextMeasurer {
public:
    int perLine = 20;
    double lineHeight = 26;
    double boxWidth = 400;
    double width() const override { return boxWidth; }
    double heightUpTo(const QString &text, qsizetype end) override
    {
        QStringList paragraphs = text.left(end).split(QLatin1Char('\n'));
        if (paragraphs.last().isEmpty())
            paragraphs.removeLast(); // a break at the end opens no line
        qsizetype lines = 0;
        for (const QString &p : paragraphs)
            lines += std::max(qsizetype(1), (p.size() + perLine - 1) / perLine);
        return double(lines) * lineHeight;
    }
};

// Measures as if every character took a fixed width: enough to tell lines apart.
class FakeMeasurer final : public TextMeasurer {
public:
    double perChar = 10;
    double lineHeight = 26;
    double boxWidth = 400;
    double width() const override { return boxWidth; }
    double heightUpTo(const QString &text, qsizetype end) override
    {
        Q_UNUSED(text)
        const int lines = int(double(end) * perChar / boxWidth) + 1;
        return lines * lineHeight;
    }
};
