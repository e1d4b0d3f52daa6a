#pragma once

#include <QString>
#include <QTemporaryDir>

// Points HOME and the XDG data, config, cache and state folders at a fresh temporary
// folder for as long as the object lives, so tests never touch the user's files.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    [[nodiscard]] QString path() const { return dir_.path(); }
    [[nodiscard]] QString dataHome() const { return dir_.path() + QStringLiteral("/data"); }
    [[nodiscard]] QString configHome() const { return dir_.path() + QStringLiteral("/config"); }
    [[nodiscard]] QString cacheHome() const { return dir_.path() + QStringLiteral("/cache"); }
    [[nodiscard]] QString stateHome() const { return dir_.path() + QStringLiteral("/state"); }

private:
    QTemporaryDir dir_;
    QByteArray savedHome_, savedData_, savedConfig_, savedCache_, savedState_;
};

// The folder of the project's test fixtures.
QString fixturePath(const QString &relative);
