#pragma once

#include <QList>
#include <QTimer>

#include "core/microphonelist.h"

struct pa_context;
struct pa_server_info;
struct pa_source_info;
struct pa_threaded_mainloop;

// The sound server's microphones, kept up to date: the server tells of every
// source added or removed and of a new default. Without a server the list is
// empty and the server is looked for again every second.
class PulseAudioSources final : public MicrophoneList {
    Q_OBJECT
public:
    static constexpr int retryMs = 1000;

    explicit PulseAudioSources(QObject *parent = nullptr);
    ~PulseAudioSources() override;
    Q_DISABLE_COPY_MOVE(PulseAudioSources)

    [[nodiscard]] QList<Source> sources() const override { return sources_; }
    [[nodiscard]] QString defaultName() const override { return defaultName_; }
    [[nodiscard]] bool known() const override { return known_; }

private:
    // Client thread, or with its lock held.
    void connectContext();
    void dropContext();
    void onContextState();
    void query();
    void onServerInfo(const pa_server_info *info);
    void onSourceInfo(const pa_source_info *info, int eol);

    // Main thread.
    void publish(const QList<Source> &sources, const QString &defaultName, bool known);
    void reconnect();

    pa_threaded_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
    // Gathered on the client thread while an answer comes in.
    QList<Source> gathering_;
    QString gatheringDefault_;
    bool querying_ = false;
    bool queryAgain_ = false; // a change came in while a query was under way

    // Main thread.
    QList<Source> sources_;
    QString defaultName_;
    bool known_ = false;
    QTimer retry_;
};
