#include "wordcounts.h"

qsizetype WordCounts::words(const Script &script) {
    auto it = cache_.find(script.id);
    if (it != cache_.end() && (it->text.isSharedWith(script.text) || it->text == script.text))
        return it->words;
    const qsizetype count = script.words();
    cache_.insert(script.id, Entry{script.text, count});
    return count;
}
