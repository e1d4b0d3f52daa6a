/*
 * Builds the rows that settings sections share and keeps them in step with two stored settings and
 * the bridge. A user's edit goes into the prefs; a change of the switch setting, or the bridge's
 * changed signal, leads to refresh(), which writes the current values back to the widgets.
 */
#include "webremote/bridgesettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/mainwindow/uistyle.h"
#include "webremote/webremotebridge.h"

BridgeSettings::BridgeSettings(Prefs &prefs, WebRemoteBridge &bridge, Prefs::Key onKey,
                               Prefs::Key portKey, const Words &words, QWidget *parent)
    : QWidget(parent)
    , prefs_(prefs)
    , bridge_(bridge)
    , onKey_(onKey)
    , portKey_(portKey)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto *top = new QHBoxLayout;
    switch_ = new QCheckBox(words.switchLabel, this);
    top->addWidget(switch_, 1);
    auto *portLabel = new QLabel(words.portLabel, this);
    port_ = new QSpinBox(this);
    // Set before refresh() fills in a value: a spin box clamps to its range, which is 0 to 99
    // until told otherwise.
    port_->setRange(int(SettingsTable::of(portKey).minimum),
                    int(SettingsTable::of(portKey).maximum));
    port_->setAccessibleName(words.portName);
    portLabel->setBuddy(port_);
    top->addWidget(portLabel);
    top->addWidget(port_);
    column->addLayout(top);

    auto *help = new QLabel(words.help, this);
    help->setWordWrap(true);
    UiStyle::makeCaption(help, false);
    column->addWidget(help);

    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(problem_, true);
    column->addWidget(problem_);

    on_ = new QWidget(this);
    address_ = new QLabel(on_);
    address_->setTextFormat(Qt::PlainText);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    address_->setWordWrap(true);
    count_ = new QLabel(on_);
    UiStyle::makeCaption(count_, false);
    newCode_ = new QPushButton(words.newCode, on_);
    newCode_->setToolTip(words.newCodeTip);
    column->addWidget(on_);

    connect(switch_, &QCheckBox::toggled, this, [this](bool on) {
        // refresh() sets the switch too, which fires this signal; comparing first keeps it from
        // storing a value that is already there.
        if (prefs_.isOn(onKey_) != on)
            prefs_.setOn(onKey_, on);
    });
    // The port is taken when editing ends, not at every digit typed.
    port_->setKeyboardTracking(false);
    connect(port_, &QSpinBox::valueChanged, this, [this](int v) {
        if (prefs_.number(portKey_) != v)
            prefs_.setNumber(portKey_, v);
    });
    connect(newCode_, &QPushButton::clicked, &bridge_, &WebRemoteBridge::newPairingCode);
    connect(&bridge_, &WebRemoteBridge::changed, this, &BridgeSettings::refresh);
    // Only the switch setting is watched; the port box catches up when refresh() next runs.
    prefs_.watch(this, {onKey_}, [this] { refresh(); });
}

void BridgeSettings::refresh()
{
    switch_->setChecked(prefs_.isOn(onKey_));
    {
        // Without the blocker, a stored port outside the range would be clamped by the box and the
        // clamped number written to the prefs.
        const QSignalBlocker block(port_);
        port_->setValue(int(prefs_.number(portKey_)));
    }
    problem_->setText(bridge_.problem());
    problem_->setVisible(!bridge_.problem().isEmpty());
    const QString url = bridge_.url();
    on_->setVisible(!url.isEmpty());
    // With no address the part is hidden, its labels keep their old text and showAddress() is not
    // called.
    if (url.isEmpty())
        return;
    address_->setText(url);
    // A missing count converts to 0.
    showAddress(url, bridge_.status().value(QLatin1String("clients")).toInt());
}
