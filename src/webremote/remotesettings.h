#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class Prefs;
class WebRemoteBridge;

// The settings' section for the phone remote: the switch, the port, and while on,
// the pairing address as a QR code and as text, with "New pairing code".
class RemoteSettings : public QWidget {
    Q_OBJECT
public:
    RemoteSettings(Prefs &prefs, WebRemoteBridge &bridge, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(RemoteSettings)

    [[nodiscard]] QCheckBox *remoteSwitch() const { return switch_; }
    [[nodiscard]] QSpinBox *portBox() const { return port_; }
    [[nodiscard]] QLabel *qrCode() const { return qr_; }
    [[nodiscard]] QLabel *address() const { return address_; }
    [[nodiscard]] QLabel *problem() const { return problem_; }
    [[nodiscard]] QPushButton *newCodeButton() const { return newCode_; }

    static constexpr int qrModulePixels = 4;

private:
    void refresh();

    Prefs &prefs_;
    WebRemoteBridge &bridge_;
    QCheckBox *switch_;
    QSpinBox *port_;
    QLabel *problem_;
    QWidget *paired_;
    QLabel *qr_;
    QLabel *address_;
    QLabel *clients_;
    QPushButton *newCode_;
};
