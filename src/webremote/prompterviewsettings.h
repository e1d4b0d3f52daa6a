#pragma once

#include <QTimer>

#include "webremote/bridgesettings.h"

// The settings' section for the prompter view a streaming program shows: the
// switch, the port, a short how-to, and while on, the address with "Copy" and
// "New pairing code".
class PrompterViewSettings : public BridgeSettings {
    Q_OBJECT
public:
    PrompterViewSettings(Prefs &prefs, WebRemoteBridge &bridge, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(PrompterViewSettings)

    [[nodiscard]] QCheckBox *viewSwitch() const { return switchBox(); }
    [[nodiscard]] QPushButton *copyButton() const { return copy_; }

    // How long "Copy" says "Copied" after a click.
    static constexpr int copiedMs = 2000;

private:
    void showAddress(const QString &url, int clients) override;

    QPushButton *copy_;
    QTimer copied_;
};
