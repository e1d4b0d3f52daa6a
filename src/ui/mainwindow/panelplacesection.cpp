/*
 * Edits three settings: the panel's screen, its offset on that screen, and whether clicks pass
 * through. The combo box and the button only write to the preferences; watches then bring them up
 * to date through refreshScreens and refreshCentre, as do screens that come and go. Whatever
 * concerns the offset goes by shownScreen, the screen the panel is really on, which can differ
 * from the one chosen.
 */
#include "ui/mainwindow/panelplacesection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/paneloffsets.h"
#include "core/prefs.h"
#include "ui/mainwindow/prefbinding.h"
#include "ui/mainwindow/uistyle.h"
#include "ui/panel/panelgeometry.h"

namespace {
constexpr int rowSpacing = 6;
} // namespace

PanelPlaceSection::PanelPlaceSection(Prefs &prefs, QWidget *parent)
    : QWidget(parent)
    , prefs_(prefs)
    , screen_(new QComboBox(this))
    , centre_(new QPushButton(tr("Back to the centre"), this))
    , clickThrough_(
          new QCheckBox(tr("Let clicks pass through the panel to the window below"), this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(rowSpacing);

    auto *row = new QHBoxLayout;
    auto *label = new QLabel(tr("Panel on"), this);
    label->setBuddy(screen_);
    screen_->setAccessibleName(tr("Panel on"));
    row->addWidget(label);
    row->addWidget(screen_, 1);
    row->addWidget(centre_);
    column->addLayout(row);
    auto *dragHint = new QLabel(tr("Drag the panel sideways to put it under your camera; each "
                                   "screen keeps its own place."),
                                this);
    dragHint->setWordWrap(true);
    UiStyle::makeCaption(dragHint, false);
    column->addWidget(dragHint);

    column->addWidget(clickThrough_);
    PrefBinding::bind(prefs, Prefs::Key::ClickThrough, clickThrough_);
    auto *throughHint =
        new QLabel(tr("The hot keys and the tray menu still play, pause and hide it."), this);
    throughHint->setWordWrap(true);
    UiStyle::makeCaption(throughHint, false);
    column->addWidget(throughHint);

    connect(screen_, &QComboBox::activated, this, [this](int index) {
        prefs_.set<Prefs::Key::PanelScreen>(screen_->itemData(index).toString());
    });
    connect(centre_, &QPushButton::clicked, this, [this] {
        // Writes an offset of 0 for the screen shown now, under the name that refreshCentre reads
        // it by.
        prefs_.set<Prefs::Key::PanelOffsets>(
            PanelOffsets::withOffset(prefs_.get<Prefs::Key::PanelOffsets>(), shownScreen(), 0));
    });
    prefs.watch(this, {Prefs::Key::PanelScreen}, [this] { refreshScreens(); });
    // A change of offset alone reaches the button only through this watch.
    prefs.watch(this, {Prefs::Key::PanelScreen, Prefs::Key::PanelOffsets},
                [this] { refreshCentre(); });
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &PanelPlaceSection::refreshScreens);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &PanelPlaceSection::refreshScreens);
    refreshScreens();
}

QString PanelPlaceSection::shownScreen() const
{
    const QList<PanelGeometry::ScreenInfo> screens = PanelGeometry::screens();
    // With no screen to name the index is negative, and the name comes back empty.
    const int index =
        PanelGeometry::panelScreenIndex(screens, prefs_.get<Prefs::Key::PanelScreen>());
    return index >= 0 ? screens[index].name : QString();
}

void PanelPlaceSection::refreshScreens()
{
    // The list is emptied and refilled here; listeners to the combo box hear nothing of the index
    // moving.
    const QSignalBlocker quiet(screen_);
    const QList<PanelGeometry::ScreenInfo> screens = PanelGeometry::screens();
    const QString wanted = prefs_.get<Prefs::Key::PanelScreen>();
    screen_->clear();
    // Its data is the empty name, the value that stands for no particular screen.
    screen_->addItem(tr("the primary screen"), QString());
    for (const PanelGeometry::ScreenInfo &s : screens)
        screen_->addItem(s.label, s.name);
    // A screen that is unplugged stays the choice, so the panel returns to it.
    if (!wanted.isEmpty() && PanelGeometry::indexOf(screens, wanted) < 0)
        screen_->addItem(tr("%1 (not connected: the panel is on the primary screen)").arg(wanted),
                         wanted);
    // The wanted screen is in the list by now, connected or not; the floor of 0 keeps the index
    // valid if it is not found.
    screen_->setCurrentIndex(std::max(0, screen_->findData(wanted)));
    // Plugging or unplugging can put the panel on another screen without a change of setting, so
    // the button's state is worked out again.
    refreshCentre();
}

void PanelPlaceSection::refreshCentre()
{
    // At 0 there is nothing to bring back.
    centre_->setEnabled(
        PanelOffsets::offsetOn(prefs_.get<Prefs::Key::PanelOffsets>(), shownScreen()) != 0);
}
