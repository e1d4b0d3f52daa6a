#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

#include "script.h"

// Word counts of scripts, remembered per script while its text stays the same
// string, so a list of a thousand scripts does not recount every script on each
// keystroke in one of them.
class WordCounts {
public:
    [[nodiscard]] qsizetype words(const Script &script);
    void forget(const QUuid &id) { cache_.remove(id); }

private:
    struct Entry {
        QString text; // shares the script's string; a changed text is a new string
        qsizetype words = 0;
    };
    QHash<QUuid, Entry> cache_;
};
