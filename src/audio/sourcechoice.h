#pragma once

#include <QObject>
#include <QString>

// The sound server's source every microphone input listens to, by name; empty
// for the system default. Main thread only: the inputs take the name from here
// when it changes.
class SourceChoice final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_DISABLE_COPY_MOVE(SourceChoice)

    [[nodiscard]] QString name() const { return name_; }
    void setName(const QString &name)
    {
        if (name == name_)
            return;
        name_ = name;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    QString name_;
};
