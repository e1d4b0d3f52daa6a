#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// The microphones the sound server offers, for the user to choose one: the
// system default first, outputs' monitors left out. Main thread only.
class MicrophoneList : public QObject {
    Q_OBJECT
public:
    struct Source {
        QString name;        // the server's name for it, which the settings keep
        QString description; // what the user reads
        bool operator==(const Source &) const = default;
    };

    using QObject::QObject;
    Q_DISABLE_COPY_MOVE(MicrophoneList)

    // Empty until the server answered, and while there is none.
    [[nodiscard]] virtual QList<Source> sources() const = 0;
    [[nodiscard]] virtual QString defaultName() const = 0;
    // The server has answered since it was last reached.
    [[nodiscard]] virtual bool known() const = 0;

    // Whether the chosen microphone (empty: the system default) is gone, so voice
    // and follow listen to the default meanwhile.
    [[nodiscard]] bool isMissing(const QString &chosen) const
    {
        if (chosen.isEmpty() || !known())
            return false;
        for (const Source &s : sources())
            if (s.name == chosen)
                return false;
        return true;
    }

    // What the user reads for the source called `name`: its description, also
    // after it went away, or else the name itself.
    [[nodiscard]] QString describe(const QString &name) const
    {
        for (const Source &s : sources())
            if (s.name == name)
                return s.description;
        return seen_.value(name, name);
    }

Q_SIGNALS:
    void changed();

protected:
    // Keeps the descriptions of `sources`, for when one of them is gone.
    void remember(const QList<Source> &sources)
    {
        for (const Source &s : sources)
            seen_.insert(s.name, s.description);
    }

private:
    QHash<QString, QString> seen_;
};
