/*
 * Lays out the phone remote's settings on top of the base class, which receives the texts and
 * supplies the address, count and button placed here. Each showAddress() call then redraws the QR
 * code and the count together.
 */
#include "webremote/remotesettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "webremote/qrcodeimage.h"

RemoteSettings::RemoteSettings(Prefs &prefs, WebRemoteBridge &bridge, QWidget *parent)
    : BridgeSettings(
          prefs, bridge, Prefs::Key::Remote, Prefs::Key::RemotePort,
          {tr("Control from a phone or tablet"), tr("Port"), tr("Port"),
           tr("Open the address below on a phone or tablet on the same network, or scan the "
              "code with its camera. The connection is plain HTTP on your local network: anyone "
              "on that network could watch it, so use it on networks you trust. Only devices "
              "with the pairing code can control Solvane."),
           tr("New pairing code"),
           tr("Disconnects every phone and tablet; they need the new code.")},
          parent)
{
    QWidget *paired = onPart();
    auto *row = new QHBoxLayout(paired);
    row->setContentsMargins(0, 0, 0, 0);
    qr_ = new QLabel(paired);
    qr_->setAccessibleName(tr("Pairing code to scan"));
    row->addWidget(qr_, 0, Qt::AlignTop);
    // Made without a parent because row->addLayout() takes it over below; the widgets in it then
    // belong to `paired`.
    auto *side = new QVBoxLayout;
    address()->setAccessibleName(tr("Address to open on the phone"));
    side->addWidget(address());
    side->addWidget(countLabel());
    side->addWidget(newCodeButton(), 0, Qt::AlignLeft);
    side->addStretch(1);
    row->addLayout(side, 1);
    // Comes last so that a showAddress() it leads to finds qr_ already made.
    refresh();
}

void RemoteSettings::showAddress(const QString &url, int clients)
{
    qr_->setPixmap(QPixmap::fromImage(QrCodeImage::make(url, qrModulePixels)));
    // Zero and one have sentences of their own; from two on the number is filled in, so 3 gives "3
    // phones connected."
    countLabel()->setText(clients == 0   ? tr("No phone connected.")
                          : clients == 1 ? tr("One phone connected.")
                                         : tr("%1 phones connected.").arg(clients));
}
