/*
 * Builds the settings panel for the phone remote and keeps it in step with the preferences and the
 * bridge. User input goes into the preferences or straight to the bridge; their change notices
 * lead to refresh(), which rereads everything and redraws. Because refresh() also sets the input
 * widgets, the handlers and the signal blocker keep a redraw from being taken for a user's edit.
 */
#include "remotesettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "prefs.h"
#include "qrcodeimage.h"
#include "uistyle.h"
#include "webremotebridge.h"

RemoteSettings::RemoteSettings(Prefs &prefs, WebRemoteBridge &bridge, QWidget *parent)
    : QWidget(parent)
    , prefs_(prefs)
    , bridge_(bridge)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto *top = new QHBoxLayout;
    switch_ = new QCheckBox(tr("Control from a phone or tablet"), this);
    top->addWidget(switch_, 1);
    auto *portLabel = new QLabel(tr("Port"), this);
    port_ = new QSpinBox(this);
    // Ports below 1024 are left out, as many systems reserve them for privileged processes.
    port_->setRange(1024, 65535);
    port_->setAccessibleName(tr("Port"));
    portLabel->setBuddy(port_);
    top->addWidget(portLabel);
    top->addWidget(port_);
    column->addLayout(top);

    auto *help = new QLabel(
        tr("Open the address below on a phone or tablet on the same network, or scan the "
           "code with its camera. The connection is plain HTTP on your local network: anyone "
           "on that network could watch it, so use it on networks you trust. Only devices "
           "with the pairing code can control Solvane."),
        this);
    help->setWordWrap(true);
    UiStyle::makeCaption(help, false);
    column->addWidget(help);

    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    // Plain text keeps characters such as '<' in a message from being read as markup.
    problem_->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(problem_, true);
    column->addWidget(problem_);

    // Code, address, client count and button share one container, so refresh() can show or hide
    // them together.
    paired_ = new QWidget(this);
    auto *row = new QHBoxLayout(paired_);
    row->setContentsMargins(0, 0, 0, 0);
    qr_ = new QLabel(paired_);
    // A picture has no text of its own for a screen reader to speak.
    qr_->setAccessibleName(tr("Pairing code to scan"));
    row->addWidget(qr_, 0, Qt::AlignTop);
    auto *side = new QVBoxLayout;
    address_ = new QLabel(paired_);
    address_->setTextFormat(Qt::PlainText);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    address_->setWordWrap(true);
    address_->setAccessibleName(tr("Address to open on the phone"));
    side->addWidget(address_);
    clients_ = new QLabel(paired_);
    UiStyle::makeCaption(clients_, false);
    side->addWidget(clients_);
    newCode_ = new QPushButton(tr("New pairing code"), paired_);
    newCode_->setToolTip(tr("Disconnects every phone and tablet; they need the new code."));
    side->addWidget(newCode_, 0, Qt::AlignLeft);
    side->addStretch(1);
    row->addLayout(side, 1);
    column->addWidget(paired_);

    connect(switch_, &QCheckBox::toggled, this, [this](bool on) {
        // setChecked() in refresh() fires this signal too; the comparison stops it from writing
        // back a value the preferences already hold.
        if (prefs_.remote() != on)
            prefs_.setRemote(on);
    });
    // The port is taken when editing ends, not at every digit typed.
    port_->setKeyboardTracking(false);
    connect(port_, &QSpinBox::valueChanged, this, [this](int v) {
        if (prefs_.remotePort() != v)
            prefs_.setRemotePort(v);
    });
    connect(newCode_, &QPushButton::clicked, &bridge_, &WebRemoteBridge::newPairingCode);
    connect(&bridge_, &WebRemoteBridge::changed, this, &RemoteSettings::refresh);
    prefs_.watch(this, {Prefs::Key::Remote}, [this] { refresh(); });
    // The first fill comes last, when every widget it touches exists.
    refresh();
}

void RemoteSettings::refresh()
{
    switch_->setChecked(prefs_.remote());
    {
        // The spin box clamps to its range, so a stored port outside it would be shown changed;
        // with signals blocked, that clamped value is not written over the preference.
        const QSignalBlocker block(port_);
        port_->setValue(int(prefs_.remotePort()));
    }
    problem_->setText(bridge_.problem());
    problem_->setVisible(!bridge_.problem().isEmpty());
    const QString url = bridge_.url();
    paired_->setVisible(!url.isEmpty());
    // Without an address there is nothing to encode; the hidden labels keep their old contents
    // until the next address replaces them.
    if (url.isEmpty())
        return;
    address_->setText(url);
    // The code holds the same text as the label above, so scanning and typing lead to the same
    // place.
    qr_->setPixmap(QPixmap::fromImage(QrCodeImage::make(url, qrModulePixels)));
    // A missing count reads as 0 and shows as no phone connected.
    const int clients = bridge_.status().value(QLatin1String("clients")).toInt();
    clients_->setText(clients == 0   ? tr("No phone connected.")
                      : clients == 1 ? tr("One phone connected.")
                                     : tr("%1 phones connected.").arg(clients));
}
