#include "prompterviewsettings.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "prefs.h"
#include "uistyle.h"
#include "webremotebridge.h"

namespace {
using Key = Prefs::Key;
constexpr int minPort = int(SettingsTable::of(Key::PrompterViewPort).minimum);
constexpr int maxPort = int(SettingsTable::of(Key::PrompterViewPort).maximum);
} // namespace

PrompterViewSettings::PrompterViewSettings(Prefs &prefs, WebRemoteBridge &bridge, QWidget *parent)
    : QWidget(parent)
    , prefs_(prefs)
    , bridge_(bridge)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto *top = new QHBoxLayout;
    switch_ = new QCheckBox(tr("Prompter view for streaming"), this);
    top->addWidget(switch_, 1);
    auto *portLabel = new QLabel(tr("Port"), this);
    port_ = new QSpinBox(this);
    port_->setRange(minPort, maxPort);
    port_->setAccessibleName(tr("Prompter view port"));
    portLabel->setBuddy(port_);
    top->addWidget(portLabel);
    top->addWidget(port_);
    column->addLayout(top);

    auto *help = new QLabel(
        tr("The prompter's text without controls, moving with the prompter, for OBS or "
           "another streaming program, on this computer only. In OBS, add a Browser "
           "Source, paste the address below as its URL and give it a width and height. In "
           "the address, size is the letter size and width the text's width, in pixels; "
           "background=solid shows the script's background colour instead of none."),
        this);
    help->setWordWrap(true);
    UiStyle::makeCaption(help, false);
    column->addWidget(help);

    problem_ = new QLabel(this);
    problem_->setWordWrap(true);
    problem_->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(problem_, true);
    column->addWidget(problem_);

    on_ = new QWidget(this);
    auto *side = new QVBoxLayout(on_);
    side->setContentsMargins(0, 0, 0, 0);
    address_ = new QLabel(on_);
    address_->setTextFormat(Qt::PlainText);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    address_->setWordWrap(true);
    address_->setAccessibleName(tr("Prompter view address"));
    side->addWidget(address_);
    viewers_ = new QLabel(on_);
    UiStyle::makeCaption(viewers_, false);
    side->addWidget(viewers_);
    auto *buttons = new QHBoxLayout;
    copy_ = new QPushButton(tr("Copy"), on_);
    copy_->setAccessibleName(tr("Copy the prompter view address"));
    buttons->addWidget(copy_);
    newCode_ = new QPushButton(tr("New pairing code"), on_);
    newCode_->setAccessibleName(tr("New prompter view pairing code"));
    newCode_->setToolTip(tr("Disconnects every prompter view; each needs the new address."));
    buttons->addWidget(newCode_);
    buttons->addStretch(1);
    side->addLayout(buttons);
    column->addWidget(on_);

    copied_.setSingleShot(true);
    copied_.setInterval(copiedMs);
    connect(&copied_, &QTimer::timeout, this, [this] { copy_->setText(tr("Copy")); });
    connect(copy_, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(bridge_.url());
        copy_->setText(tr("Copied"));
        copied_.start();
    });
    connect(switch_, &QCheckBox::toggled, this, [this](bool on) {
        if (prefs_.isOn(Key::PrompterView) != on)
            prefs_.setOn(Key::PrompterView, on);
    });
    // The port is taken when editing ends, not at every digit typed.
    port_->setKeyboardTracking(false);
    connect(port_, &QSpinBox::valueChanged, this, [this](int v) {
        if (prefs_.number(Key::PrompterViewPort) != v)
            prefs_.setNumber(Key::PrompterViewPort, v);
    });
    connect(newCode_, &QPushButton::clicked, &bridge_, &WebRemoteBridge::newPairingCode);
    connect(&bridge_, &WebRemoteBridge::changed, this, &PrompterViewSettings::refresh);
    prefs_.watch(this, {Key::PrompterView}, [this] { refresh(); });
    refresh();
}

void PrompterViewSettings::refresh()
{
    switch_->setChecked(prefs_.isOn(Key::PrompterView));
    {
        const QSignalBlocker block(port_);
        port_->setValue(int(prefs_.number(Key::PrompterViewPort)));
    }
    problem_->setText(bridge_.problem());
    problem_->setVisible(!bridge_.problem().isEmpty());
    const QString url = bridge_.url();
    on_->setVisible(!url.isEmpty());
    if (url.isEmpty())
        return;
    address_->setText(url);
    const int viewers = bridge_.status().value(QLatin1String("clients")).toInt();
    viewers_->setText(viewers == 0   ? tr("No view open.")
                      : viewers == 1 ? tr("One view open.")
                                     : tr("%1 views open.").arg(viewers));
}
