#pragma once

#include <QString>
#include <QWidget>

#include "core/prefs.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class WebRemoteBridge;

// What the settings' sections for the phone remote and for the prompter view
// share: a switch and a port (two settings of the bridge), a short how-to, the
// bridge's problem, and a part shown only while the bridge has an address: the
// address, how many are connected, and "New pairing code". Each section lays
// out that part and says everything in its own words (and so in its own
// translation context).
class BridgeSettings : public QWidget {
    Q_OBJECT
public:
    struct Words {
        QString switchLabel;
        QString portLabel;
        QString portName; // the port's accessible name
        QString help;
        QString newCode;
        QString newCodeTip;
    };

    Q_DISABLE_COPY_MOVE(BridgeSettings)

    [[nodiscard]] QCheckBox *switchBox() const { return switch_; }
    [[nodiscard]] QSpinBox *portBox() const { return port_; }
    [[nodiscard]] QLabel *address() const { return address_; }
    [[nodiscard]] QLabel *problem() const { return problem_; }
    [[nodiscard]] QPushButton *newCodeButton() const { return newCode_; }

protected:
    BridgeSettings(Prefs &prefs, WebRemoteBridge &bridge, Prefs::Key onKey, Prefs::Key portKey,
                   const Words &words, QWidget *parent);

    // The part shown while on; the address, the count and the button are its
    // children, for the section's own layout of it.
    [[nodiscard]] QWidget *onPart() const { return on_; }
    [[nodiscard]] QLabel *countLabel() const { return count_; }
    [[nodiscard]] WebRemoteBridge &bridge() const { return bridge_; }

    // Shows the settings and the bridge as they are now. Sections call it once
    // at the end of their constructor, when showAddress() can reach them.
    void refresh();
    // The address is set and the part shown: what the section adds for it.
    virtual void showAddress(const QString &url, int clients) = 0;

private:
    Prefs &prefs_;
    WebRemoteBridge &bridge_;
    Prefs::Key onKey_;
    Prefs::Key portKey_;
    QCheckBox *switch_;
    QSpinBox *port_;
    QLabel *problem_;
    QWidget *on_;
    QLabel *address_;
    QLabel *count_;
    QPushButton *newCode_;
};
