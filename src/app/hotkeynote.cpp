/*
 * Composes the first start's message on hot keys from lists the caller has filled. With no key
 * working and none pending, text() returns a single sentence; otherwise it joins up to three, on
 * working, pending and refused keys, in that order.
 */
#include "app/hotkeynote.h"

#include <QStringList>

QString HotKeyNote::does(UserAction action)
{
    // The phrases are looked up in the "UserActions" context; this class's tr() would search under
    // "HotKeyNote" instead.
    return QCoreApplication::translate("UserActions", UserActions::of(action).phrase);
}

QString HotKeyNote::text(const State &state)
{
    if (state.working.isEmpty() && state.pending == 0 && state.notApproved)
        return tr("The hot keys were not approved: the settings below say how to ask for them "
                  "again.");
    if (state.working.isEmpty() && state.pending == 0)
        return tr("This desktop does not let Solvane take hot keys: the settings below say how "
                  "to get them.");
    QStringList sentences;
    if (!state.working.isEmpty()) {
        QStringList keys;
        for (const Key &k : state.working)
            keys << tr("%1 %2").arg(k.keys, does(k.action));
        sentences << tr("Hot keys, from any program: %1.").arg(keys.join(QStringLiteral(" · ")));
    }
    // "The others" refers back to the sentence on working keys, so this must come after it.
    if (state.pending > 0)
        sentences << (state.working.isEmpty() ? tr("The desktop has yet to confirm the hot keys.")
                                              : tr("The desktop has yet to confirm the others."));
    if (!state.refused.isEmpty()) {
        QStringList keys;
        for (const Key &k : state.refused)
            keys << tr("%1 (%2)").arg(k.keys, does(k.action));
        sentences << tr("Taken by another program, so not working here: %1.")
                         .arg(keys.join(QStringLiteral(", ")));
    }
    return sentences.join(u' ');
}
