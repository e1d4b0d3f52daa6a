#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "core/useractions.h"

// The hot keys as the user reads them: in the desktop's own notation
// ("Ctrl+Alt+P"), or, where the desktop assigned other keys (the portal lets
// the user choose), the keys it reports. Every label that names a hot key (the
// tray menu, the panel's pills, the settings footer) asks here.
class HotKeyLabels final : public QObject {
    Q_OBJECT

public:
    // The process's labels, made on first use.
    static HotKeyLabels &shared();

    using QObject::QObject;
    Q_DISABLE_COPY_MOVE(HotKeyLabels)

    [[nodiscard]] QString text(UserAction action) const;
    // Two keys that differ only in their last key read as one: "Ctrl+Alt+Up/Down".
    [[nodiscard]] QString pair(UserAction first, UserAction second) const;
    // The table's own combination in the desktop's notation.
    [[nodiscard]] static QString native(const UserActions::HotKey &key);
    // Its fallback combination the same way; empty where it has none.
    [[nodiscard]] static QString nativeFallback(const UserActions::HotKey &key);

    // The keys the desktop reports for an id; an empty text goes back to the table's.
    void setAssigned(quint32 id, const QString &keys);

Q_SIGNALS:
    void changed();

private:
    QHash<quint32, QString> assigned_;
};
