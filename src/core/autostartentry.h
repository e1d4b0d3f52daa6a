#pragma once

#include <QString>

// The XDG autostart entry that starts Solvane, in the tray, when the user logs in:
// $XDG_CONFIG_HOME/autostart/<app id>.desktop. The file itself is the setting, so
// that removing it by hand (or through the desktop's own startup settings) is
// honoured the next time anyone asks.
class AutostartEntry {
public:
    // command: the program the desktop runs at login, an absolute path.
    AutostartEntry(QString appId, QString command);

    [[nodiscard]] QString path() const;
    // Whether the desktop will start Solvane at login: the file is there and not
    // switched off inside (Hidden=true or X-GNOME-Autostart-enabled=false).
    [[nodiscard]] bool isEnabled() const;
    // Writes or removes the entry. On failure returns false and says why in *error.
    bool setEnabled(bool on, QString *error) const;

    [[nodiscard]] QByteArray contents() const;
    // A program path as the Exec key wants it: quoted when it holds anything
    // beyond plain path characters, with the reserved characters escaped.
    [[nodiscard]] static QString execQuoted(const QString &program);

private:
    QString appId_;
    QString command_;
};
