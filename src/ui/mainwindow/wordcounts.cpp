/*
 * Counts each script's words once, then corrects the count as the text is edited. words() compares
 * a script with its cached text and passes both to recount(), which counts only the differing
 * middles. Cached counts hold for one cue-note setting, so changing it empties the cache.
 */
#include "ui/mainwindow/wordcounts.h"

#include "core/cuenotes.h"
#include "core/textcuts.h"

#include <QSet>

#include <algorithm>

qsizetype WordCounts::recount(const QString &before, qsizetype beforeWords, const QString &after)
{
    // The subtraction is right only if neither edge of the middle splits a word.
    const auto [start, tail] = TextCuts::sharedEndsAtCuts(before, after);
    const QString removed = before.mid(start, before.size() - tail - start);
    const QString added = after.mid(start, after.size() - tail - start);
    return beforeWords - Script::countWords(removed) + Script::countWords(added);
}

qsizetype WordCounts::words(const Script &script)
{
    auto it = cache_.find(script.id);
    if (it == cache_.end()) {
        const qsizetype count = Script::countWords(CueNotes::spoken(script.text, skipCueNotes_));
        cache_.insert(script.id, Entry{script.text, count});
        return count;
    }
    if (!it->text.isSharedWith(script.text)) {
        // Blanking the notes keeps every position and leaves only words to read,
        // so the blanked texts recount around the edit as the plain ones do.
        if (it->text != script.text)
            it->words = recount(CueNotes::spoken(it->text, skipCueNotes_), it->words,
                                CueNotes::spoken(script.text, skipCueNotes_));
        // Taken for equal texts too, so the next call finds the shared string and skips comparing.
        it->text = script.text;
    }
    return it->words;
}

void WordCounts::setSkipCueNotes(bool skip)
{
    if (skipCueNotes_ == skip)
        return;
    skipCueNotes_ = skip;
    cache_.clear();
}

void WordCounts::keepOnly(const QList<Script> &scripts)
{
    // An entry for a removed script may stay until the cache outgrows the list.
    if (cache_.size() <= scripts.size())
        return;
    QSet<QUuid> live;
    live.reserve(scripts.size());
    for (const Script &s : scripts)
        live.insert(s.id);
    cache_.removeIf([&live](const auto &entry) { return !live.contains(entry.key()); });
}
