#pragma once

#include <QString>

#include <functional>

class QWidget;
class ScriptStore;

// Quitting while the scripts file cannot be written: one more try, then the
// user hears so and may keep a copy elsewhere before the list in memory goes.
namespace UnsavedScripts {

enum class Choice { SaveCopy, QuitWithoutSaving, Cancel };

struct Prompts {
    // Says the save failed (the store's message) and asks what to do.
    std::function<Choice(const QString &message)> ask;
    // Where to write the copy; empty when the user gave up.
    std::function<QString()> chooseCopyPath;
    // Tells about a copy that could not be written either.
    std::function<void(const QString &message)> tell;
};

// The real dialogs, over `parent` (may be null).
[[nodiscard]] Prompts dialogs(QWidget *parent);

// True when the application may quit now: the file is saved, a copy was
// written, or the user chose to quit without saving.
bool mayQuit(ScriptStore &store, const Prompts &prompts);

} // namespace UnsavedScripts
