#pragma once

#include "webremote/bridgesettings.h"

// The settings' section for the phone remote: the switch, the port, and while on,
// the pairing address as a QR code and as text, with "New pairing code".
class RemoteSettings : public BridgeSettings {
    Q_OBJECT
public:
    RemoteSettings(Prefs &prefs, WebRemoteBridge &bridge, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(RemoteSettings)

    [[nodiscard]] QCheckBox *remoteSwitch() const { return switchBox(); }
    [[nodiscard]] QLabel *qrCode() const { return qr_; }

    static constexpr int qrModulePixels = 4;

private:
    void showAddress(const QString &url, int clients) override;

    QLabel *qr_;
};
