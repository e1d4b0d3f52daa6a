#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include "core/useractions.h"

// The first start's line on the hot keys: the keys that work, named as they
// work, the ones the system refused, and whether the desktop has still to
// answer for the rest. Nothing here asks the system; the caller says.
class HotKeyNote {
    Q_DECLARE_TR_FUNCTIONS(HotKeyNote)

public:
    struct Key {
        QString keys; // "Ctrl+Alt+P", as the labels name it
        UserAction action;
    };
    struct State {
        QList<Key> working;
        QList<Key> refused;
        int pending = 0; // registrations the desktop has not answered yet
        // The desktop asked the user (or tried to), and the keys were not approved.
        bool notApproved = false;
    };

    [[nodiscard]] static QString text(const State &state);
    // What a key does, in words that follow its keys ("Ctrl+Alt+P play or pause").
    [[nodiscard]] static QString does(UserAction action);
};
