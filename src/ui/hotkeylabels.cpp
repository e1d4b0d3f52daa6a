#include "hotkeylabels.h"

#include <QKeySequence>

HotKeyLabels &HotKeyLabels::shared()
{
    static HotKeyLabels labels;
    return labels;
}

QString HotKeyLabels::native(const HotKeyTable::Entry &entry)
{
    return QKeySequence(QKeyCombination(entry.modifiers, entry.key))
        .toString(QKeySequence::NativeText);
}

QString HotKeyLabels::nativeFallback(const HotKeyTable::Entry &entry)
{
    if (!entry.fallbackPosition)
        return {};
    return QKeySequence(QKeyCombination(entry.modifiers, entry.fallbackKey))
        .toString(QKeySequence::NativeText);
}

QString HotKeyLabels::text(HotKeyTable::Action action) const
{
    const HotKeyTable::Entry &entry = HotKeyTable::of(action);
    const QString assigned = assigned_.value(entry.id);
    return assigned.isEmpty() ? native(entry) : assigned;
}

QString HotKeyLabels::pair(HotKeyTable::Action first, HotKeyTable::Action second) const
{
    const QString a = text(first);
    const QString b = text(second);
    // Split after the last separator that is not itself the key ("Ctrl++").
    const qsizetype cut = a.lastIndexOf(QLatin1Char('+'), a.size() - 2) + 1;
    if (cut > 0 && b.size() > cut && b.startsWith(a.left(cut)))
        return a + QLatin1Char('/') + b.mid(cut);
    return a + QStringLiteral(" / ") + b;
}

void HotKeyLabels::setAssigned(quint32 id, const QString &keys)
{
    if (assigned_.value(id) == keys)
        return;
    if (keys.isEmpty())
        assigned_.remove(id);
    else
        assigned_.insert(id, keys);
    Q_EMIT changed();
}
