#pragma once

#include <QString>
#include <QTemporaryDir>

// A private folder in the temporary folder for the files the recogniser hands to
// PocketSphinx by name (the script's language model and dictionary). It is gone
// when the object goes; a recogniser that is killed leaves it behind, so the
// folder stays locked while in use and a later process can tell an abandoned one
// from one still in use, and remove it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    Q_DISABLE_COPY_MOVE(ScratchFolder)

    [[nodiscard]] bool isValid() const { return lock_ >= 0; }
    [[nodiscard]] QString path() const { return dir_.path(); }
    [[nodiscard]] QString filePath(const QString &name) const { return dir_.filePath(name); }

    // Removes the folders of recognisers that were killed: ours by name and
    // owner, locked by nobody, and holding nothing but the files a recogniser
    // writes. Gives how many it removed.
    static int removeAbandoned();

private:
    QTemporaryDir dir_;
    int lock_ = -1;
};
