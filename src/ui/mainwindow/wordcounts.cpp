/*
 * Counts words incrementally by keeping the last text and count per script id and recounting just
 * the stretch between the shared ends of the old and new text.
 */
#include "wordcounts.h"

#include "textcuts.h"

#include <QSet>

#include <algorithm>

qsizetype WordCounts::recount(const QString &before, qsizetype beforeWords, const QString &after)
{
    const auto [start, tail] = TextCuts::sharedEndsAtCuts(before, after);
    const QString removed = before.mid(start, before.size() - tail - start);
    const QString added = after.mid(start, after.size() - tail - start);
    // If "one two" becomes "one big two" and the shared ends are "one " and "two", this gives 2 -
    // 0 + 1 = 3.
    return beforeWords - Script::countWords(removed) + Script::countWords(added);
}

qsizetype WordCounts::words(const Script &script)
{
    auto it = cache_.find(script.id);
    if (it == cache_.end()) {
        const qsizetype count = script.words();
        cache_.insert(script.id, Entry{script.text, count});
        return count;
    }
    if (!it->text.isSharedWith(script.text)) {
        it->words = it->text == script.text ? it->words : recount(it->text, it->words, script.text);
        // Adopting the new buffer, even for equal text, lets isSharedWith() spare the comparison
        // next time.
        it->text = script.text;
    }
    return it->words;
}

void WordCounts::keepOnly(const QList<Script> &scripts)
{
    // Entries of gone scripts may stay until the cache outgrows the list.
    if (cache_.size() <= scripts.size())
        return;
    QSet<QUuid> live;
    live.reserve(scripts.size());
    for (const Script &s : scripts)
        live.insert(s.id);
    cache_.removeIf([&live](const auto &entry) { return !live.contains(entry.key()); });
}
