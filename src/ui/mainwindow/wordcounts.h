#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

#include "core/script.h"

// Word counts of scripts, remembered per script. A script whose text changed is
// recounted only around the change, so a keystroke in a 50,000-word script does
// not walk the whole text again, nor does it recount the other scripts.
class WordCounts {
public:
    explicit WordCounts(bool skipCueNotes = true)
        : skipCueNotes_(skipCueNotes)
    {}
    [[nodiscard]] qsizetype words(const Script &script);
    // Whether words in cue notes are left out of the counts (they are not read).
    void setSkipCueNotes(bool skip);
    // Drops what is remembered of scripts that are gone.
    void keepOnly(const QList<Script> &scripts);

    // The word count of `after`, knowing that `before` has `beforeWords` words.
    [[nodiscard]] static qsizetype recount(const QString &before, qsizetype beforeWords,
                                           const QString &after);

private:
    struct Entry {
        QString text; // shares the script's string while it is unchanged
        qsizetype words = 0;
    };
    QHash<QUuid, Entry> cache_;
    bool skipCueNotes_ = true;
};
