#pragma once

#include <QString>
#include <QStringList>

class ScriptStore;

// The last chance for scripts held only in memory when the app is told to quit
// (logout, shutdown, a signal): one more save, and if the data folder still
// fails, a copy in the first of these places that takes it, which the next start
// names: the state folder, the cache folder (both usually on the same disk as
// the data), the runtime folder, then a private folder in the temporary folder
// and in /dev/shm (memory: emptied when the computer restarts). Copies are 0600.
namespace UnsavedRescue {

struct Outcome {
    bool saved = false; // the scripts file holds everything
    QString copyPath;   // else where the copy went; empty if none could be written
};

// $XDG_STATE_HOME/Solvane (~/.local/state/Solvane by default).
[[nodiscard]] QString folder();
// Where copies go, in the order they are tried.
[[nodiscard]] QStringList places();
Outcome saveForQuit(ScriptStore &store);
// The newest copy an earlier quit left, or empty.
[[nodiscard]] QString leftOver();
// Whether `path` is in a place that may be emptied when the computer restarts.
[[nodiscard]] bool lostOnRestart(const QString &path);

// The user's own folder inside a folder every user can write to (/tmp).
[[nodiscard]] QString sharedTempFolder(const QString &base);
// Makes `folder` (0700), or finds it made: true only if it is a real folder of
// this user that nobody else can enter, so nobody else can plant links in it.
bool claimSharedFolder(const QString &folder);

} // namespace UnsavedRescue
