#pragma once

#include <QString>

class ScriptStore;

// The last chance for scripts held only in memory when the app is told to quit
// (logout, shutdown, a signal): one more save, and if the data folder still
// fails, a copy in the state folder (else the cache folder) that the next start
// names.
namespace UnsavedRescue {

struct Outcome {
    bool saved = false; // the scripts file holds everything
    QString copyPath;   // else where the copy went; empty if none could be written
};

// $XDG_STATE_HOME/Solvane (~/.local/state/Solvane by default).
[[nodiscard]] QString folder();
Outcome saveForQuit(ScriptStore &store);
// The newest copy an earlier quit left, or empty.
[[nodiscard]] QString leftOver();

} // namespace UnsavedRescue
