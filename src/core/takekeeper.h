#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <optional>

#include "core/takerecorder.h"
#include "core/takestore.h"
#include "core/wordtracker.h"

class Prefs;
class ScriptStore;
class ScrollEngine;

// Records a take whenever follow mode runs and the prompter plays from the first
// word, and keeps the last ones of each script. A take ends at the last word, at
// back-to-start (a new one begins when it goes on playing) and when another
// script becomes current. Deleting a script deletes its takes; putting it back
// brings them back.
class TakeKeeper : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)

public:
    struct Parts {
        ScriptStore &store;
        Prefs &prefs;
        ScrollEngine &engine;
        WordTracker &tracker;
    };

    TakeKeeper(const Parts &parts, TakeRecorder::Clock clock = TakeRecorder::steadyClock(),
               QObject *parent = nullptr);
    ~TakeKeeper() override;
    Q_DISABLE_COPY_MOVE(TakeKeeper)

    [[nodiscard]] bool recording() const { return recorder_.recording(); }
    [[nodiscard]] const TakeRecorder &recorder() const { return recorder_; }
    [[nodiscard]] TakeStore &store() { return takes_; }
    // Oldest first.
    [[nodiscard]] const QList<Take> &takes(const QUuid &scriptId) { return takes_.takes(scriptId); }
    // The newest take of the current script, if it has one.
    [[nodiscard]] std::optional<Take> lastTake();
    // Ends the take under way and keeps it.
    void endTake();

Q_SIGNALS:
    void recordingChanged();
    // A take of this script was kept, or its takes went.
    void takesChanged(const QUuid &scriptId);

private:
    void onPlaying();
    void onSpoken();
    void onWordsHeard(const QStringList &words, const QList<double> &ages);
    void onScripts();
    void startTake();
    [[nodiscard]] bool wanted() const;

    ScriptStore &store_;
    Prefs &prefs_;
    ScrollEngine &engine_;
    WordTracker &tracker_;
    TakeRecorder recorder_;
    TakeStore takes_;
    QSet<QUuid> known_;
    // The words heard since the position last moved, newest last.
    QList<TakeRecorder::HeardWord> heard_;
    // As many as a stall of the position can hold before it moves on.
    static constexpr qsizetype heardKept = 32;
    // The takes of scripts deleted in this run, for when one is put back.
    QHash<QUuid, QList<Take>> deleted_;
};
