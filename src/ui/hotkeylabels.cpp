/*
 * Gives hot keys readable text: a text stored for a key's id wins, and the combination from the
 * table, formatted by Qt, stands in where none is stored.
 */
#include "ui/hotkeylabels.h"

#include <QKeySequence>

HotKeyLabels &HotKeyLabels::shared()
{
    static HotKeyLabels labels;
    return labels;
}

QString HotKeyLabels::native(const UserActions::HotKey &key)
{
    return QKeySequence(QKeyCombination(key.modifiers, key.key)).toString(QKeySequence::NativeText);
}

QString HotKeyLabels::nativeFallback(const UserActions::HotKey &key)
{
    if (!key.fallbackPosition)
        return {};
    return QKeySequence(QKeyCombination(key.modifiers, key.fallbackKey))
        .toString(QKeySequence::NativeText);
}

QString HotKeyLabels::text(UserAction action) const
{
    const UserActions::HotKey &key = UserActions::of(action).hotKey;
    const QString assigned = assigned_.value(key.id);
    return assigned.isEmpty() ? native(key) : assigned;
}

QString HotKeyLabels::pair(UserAction first, UserAction second) const
{
    const QString a = text(first);
    const QString b = text(second);
    // Split after the last separator that is not itself the key ("Ctrl++").
    const qsizetype cut = a.lastIndexOf(QLatin1Char('+'), a.size() - 2) + 1;
    // "Ctrl+Alt+Up" and "Ctrl+Alt+Down" give a cut of 9 and so "Ctrl+Alt+Up/Down"; where the
    // prefixes differ, both are written out in full.
    if (cut > 0 && b.size() > cut && b.startsWith(a.left(cut)))
        return a + QLatin1Char('/') + b.mid(cut);
    return a + QStringLiteral(" / ") + b;
}

void HotKeyLabels::setAssigned(quint32 id, const QString &keys)
{
    // An id without an entry reads as an empty string, so clearing it again emits nothing.
    if (assigned_.value(id) == keys)
        return;
    if (keys.isEmpty())
        assigned_.remove(id);
    else
        assigned_.insert(id, keys);
    Q_EMIT changed();
}
