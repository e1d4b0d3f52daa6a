/*
 * Gives the shared settings section its texts, keys and layout for the prompter view, and adds a
 * copy button that confirms a click for a moment. The base constructor has already made the
 * address, count and code button when this one arranges them. After that, refresh() reaches
 * showAddress() here whenever the bridge has an address.
 */
#include "webremote/prompterviewsettings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "webremote/webremotebridge.h"

PrompterViewSettings::PrompterViewSettings(Prefs &prefs, WebRemoteBridge &bridge, QWidget *parent)
    : BridgeSettings(
          prefs, bridge, Prefs::Key::PrompterView, Prefs::Key::PrompterViewPort,
          {tr("Prompter view for streaming"), tr("Port"), tr("Prompter view port"),
           tr("The prompter's text without controls, moving with the prompter, for OBS or "
              "another streaming program, on this computer only. In OBS, add a Browser "
              "Source, paste the address below as its URL and give it a width and height. In "
              "the address, size is the letter size and width the text's width, in pixels; "
              "background=solid shows the script's background colour instead of none."),
           tr("New pairing code"),
           tr("Disconnects every prompter view; each needs the new address.")},
          parent)
{
    QWidget *on = onPart();
    auto *side = new QVBoxLayout(on);
    side->setContentsMargins(0, 0, 0, 0);
    address()->setAccessibleName(tr("Prompter view address"));
    side->addWidget(address());
    side->addWidget(countLabel());
    auto *buttons = new QHBoxLayout;
    copy_ = new QPushButton(tr("Copy"), on);
    copy_->setAccessibleName(tr("Copy the prompter view address"));
    buttons->addWidget(copy_);
    newCodeButton()->setAccessibleName(tr("New prompter view pairing code"));
    buttons->addWidget(newCodeButton());
    // "Copy" was made after the button they share: put it first for the keyboard, as on screen.
    setTabOrder(copy_, newCodeButton());
    buttons->addStretch(1);
    side->addLayout(buttons);

    copied_.setSingleShot(true);
    copied_.setInterval(copiedMs);
    connect(&copied_, &QTimer::timeout, this, [this] { copy_->setText(tr("Copy")); });
    connect(copy_, &QPushButton::clicked, this, [this] {
        // The address is read from the bridge at the click, not from the label. The constructor's
        // parameter hides the method bridge(), hence "this->".
        QGuiApplication::clipboard()->setText(this->bridge().url());
        copy_->setText(tr("Copied"));
        // Starting a running timer begins its 2000 ms again, so a second click at 1500 ms keeps
        // "Copied" until 3500 ms.
        copied_.start();
    });
    // Comes last because it may call showAddress(), which in this constructor's body already
    // resolves to this class's version.
    refresh();
}

// The address goes unused, as the base has put it in the label before this call.
void PrompterViewSettings::showAddress(const QString &, int clients)
{
    countLabel()->setText(clients == 0   ? tr("No view open.")
                          : clients == 1 ? tr("One view open.")
                                         : tr("%1 views open.").arg(clients));
}
