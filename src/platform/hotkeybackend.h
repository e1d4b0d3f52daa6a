#pragma once

#include <QObject>
#include <QString>
#include <Qt>

// One way of reserving system-wide key combinations. `HotKeys` owns one and
// keeps the actions; a backend only reserves combinations and reports presses.
//
// Both signals are emitted on the main thread. `registrationFinished` may come
// from inside `reserve()` (X11) or later (the desktop portal answers
// asynchronously).
class HotKeyBackend : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~HotKeyBackend() override = default;
    Q_DISABLE_COPY_MOVE(HotKeyBackend)

    // Short name for diagnostics: "x11", "portal" or "none".
    [[nodiscard]] virtual QString name() const = 0;
    virtual void reserve(quint32 id, const QString &xkbKeyName, Qt::KeyboardModifiers mods) = 0;

Q_SIGNALS:
    void registrationFinished(quint32 id, bool ok);
    void activated(quint32 id);
    // The keys the desktop actually assigned to an id, as it words them
    // ("Ctrl+Alt+P"); only backends that let the desktop choose emit it.
    void triggerDescribed(quint32 id, const QString &keys);
};

// Where no hot-key service exists (offscreen, unknown platforms): every
// combination is refused and nothing is ever delivered.
class NullHotKeyBackend final : public HotKeyBackend {
    Q_OBJECT

public:
    using HotKeyBackend::HotKeyBackend;
    [[nodiscard]] QString name() const override { return QStringLiteral("none"); }
    void reserve(quint32 id, const QString &, Qt::KeyboardModifiers) override
    {
        Q_EMIT registrationFinished(id, false);
    }
};
