/*
 * Builds the row of reading controls and keeps it in step with the stored preferences. What the
 * user picks is written to Prefs, and callbacks registered with Prefs::watch() then run the
 * refresh methods, which read the settings back into the widgets. Whether the letter size belongs
 * to the panel or to full screen is worked out afresh from TextBox at each read and write, so
 * label, range and stored value have to follow the same answer. The words a minute are not
 * computed here but handed in through setWordsPerMinute().
 */
#include "ui/mainwindow/readingcontrols.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

#include "core/appmodel.h"
#include "ui/mainwindow/prefbinding.h"
#include "ui/mainwindow/prefslider.h"
#include "ui/mainwindow/scripttiming.h"
#include "ui/mainwindow/uistyle.h"
#include "ui/panel/panelgeometry.h"
#include "ui/panel/textbox.h"

ReadingControls::ReadingControls(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , model_(model)
{
    Prefs &prefs = model_.prefs();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(columnSpacing);
    grid->setVerticalSpacing(rowSpacing);

    using Key = SettingsTable::Key;
    speed_ = PrefBinding::slider(prefs, Key::Speed, tr("Speed"), 1, this);
    // These are the panel's limits, good enough to build the slider with; refreshDisplay(), run at
    // the end of the constructor, puts in the full-screen ones where they apply.
    const SettingsTable::Entry &size = SettingsTable::of(Key::FontSize);
    // The slider sets the letter size of the display the prompter shows on, which its
    // label names; the label and the range follow it (refreshDisplay()).
    fontSize_ = new PrefSlider(
        tr("Letter size on the panel"), {size.minimum, size.maximum, 1},
        [&prefs] { return TextBox::of(prefs, PanelGeometry::screens()).letterSize; },
        [this, &prefs](double v) {
            // Asked at each write rather than once, because the display setting and the connected
            // screens can change while the slider exists.
            if (showsFullScreen())
                prefs.setFullScreenFontSize(v);
            else
                prefs.setFontSize(v);
        },
        this);
    // Setting a unit also widens the value box to the widest text of the range, and makes later
    // setRange() calls measure it again.
    fontSize_->setUnit([](const QString &text, double) { return tr("%1 pt").arg(text); });
    // Both sizes are watched, since either may be the one on show.
    prefs.watch(fontSize_, {Key::FontSize, Key::FullScreenFontSize},
                [this] { fontSize_->refresh(); });

    wordsPerMinute_ = new QLabel(this);
    wordsPerMinute_->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(wordsPerMinute_, false);
    wordsPerMinute_->hide();

    // Each slider takes three columns: speed fills 0 to 2 and letter size 3 to 5. The sliders
    // themselves therefore sit in columns 1 and 4, the two that stretch, and the rows below span
    // all 6.
    int column = 0;
    for (PrefSlider *slider : {speed_, fontSize_}) {
        grid->addWidget(slider->label(), 0, column, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(slider->slider(), 0, column + 1);
        grid->addWidget(slider->valueBox(), 0, column + 2);
        column += 3;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->addWidget(wordsPerMinute_, 1, 1, 1, 2, Qt::AlignLeft | Qt::AlignTop);

    auto *displayRow = new QHBoxLayout;
    auto *displayLabel = new QLabel(tr("Show the prompter:"), this);
    display_ = new QComboBox(this);
    display_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    displayLabel->setBuddy(display_);
    displayRow->addWidget(displayLabel);
    displayRow->addWidget(display_);
    displayRow->addStretch(1);
    preferences_ = new QPushButton(tr("Preferences\u2026"), this);
    preferences_->setToolTip(
        tr("Colours, panel size, voice, hot keys and more (%1)")
            .arg(QKeySequence(Qt::CTRL | Qt::Key_Comma).toString(QKeySequence::NativeText)));
    connect(preferences_, &QPushButton::clicked, this, &ReadingControls::preferencesRequested);
    displayRow->addWidget(preferences_);
    grid->addLayout(displayRow, 2, 0, 1, 6);
    displayNote_ = new QLabel(this);
    displayNote_->setWordWrap(true);
    displayNote_->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(displayNote_, false);
    grid->addWidget(displayNote_, 3, 0, 1, 6);
    scriptTiming_ = new ScriptTiming(model_, this);
    grid->addWidget(scriptTiming_, 4, 0, 1, 6);

    // The activated signal comes from a user's choice, not from setCurrentIndex(), so refilling
    // the list in refreshDisplay() never writes a preference.
    connect(display_, &QComboBox::activated, this, [this](int index) {
        Prefs &p = model_.prefs();
        // The panel's entry carries an empty string and the others a screen name. Choosing the
        // panel leaves the stored screen name as it was.
        const QString screen = display_->itemData(index).toString();
        if (screen.isEmpty()) {
            p.setDisplay(QString::fromLatin1(Prefs::displayPanel));
        } else {
            // The screen is stored before the mode, so whatever reacts to setDisplay() finds the
            // new screen name already in place.
            p.setDisplayScreen(screen);
            p.setDisplay(QString::fromLatin1(Prefs::displayFullScreen));
        }
    });
    prefs.watch(this, {Key::Display, Key::DisplayScreen}, [this] { refreshDisplay(); });
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &ReadingControls::refreshDisplay);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ReadingControls::refreshDisplay);
    prefs.watch(this, {Key::Follow}, [this] { refreshFollow(); });

    // Keyboard order as the controls are seen: left to right, then the row below.
    setTabOrder(speed_->slider(), fontSize_->slider());
    setTabOrder(fontSize_->slider(), display_);
    setTabOrder(display_, preferences_);

    // These come last because they use widgets made above, including the words-a-minute label that
    // refreshFollow() may clear.
    refreshDisplay();
    refreshFollow();
}

void ReadingControls::setWordsPerMinute(std::optional<double> wordsPerMinute)
{
    // NaN, infinity, zero and negative figures hide the label just as a missing one does.
    const bool show = wordsPerMinute && std::isfinite(*wordsPerMinute) && *wordsPerMinute > 0 &&
                      !model_.prefs().follow();
    // The cap comes before rounding because lround() has no defined result for a value too large
    // for a long. A figure of 149.6 shows as 150.
    wordsPerMinute_->setText(
        show ? tr("about %1 words a minute").arg(std::lround(std::min(*wordsPerMinute, 1.0e6)))
             : QString());
    wordsPerMinute_->setVisible(show);
}

void ReadingControls::refreshFollow()
{
    // Follow mode keeps pace with the reader: the speed is not used meanwhile.
    const bool follow = model_.prefs().follow();
    speed_->slider()->setEnabled(!follow);
    speed_->label()->setEnabled(!follow);
    speed_->valueBox()->setEnabled(!follow);
    speed_->slider()->setToolTip(follow ? tr("Not used while the prompter follows your words")
                                        : QString());
    // Leaving follow mode does not bring the figure back; it returns with the next call of
    // setWordsPerMinute().
    if (follow)
        setWordsPerMinute(std::nullopt);
}

// Here `fullScreen` is what the user has set and `shown` is what TextBox yields for the screens
// present. The list and the note go by the setting, the letter size by the outcome.
void ReadingControls::refreshDisplay()
{
    const Prefs &prefs = model_.prefs();
    const QList<PanelGeometry::ScreenInfo> screens = PanelGeometry::screens();
    const QString wanted = prefs.displayScreen();
    const bool fullScreen = prefs.fullScreen();
    const bool shown = TextBox::of(prefs, screens).fullScreen;
    const bool connected = PanelGeometry::indexOf(screens, wanted) >= 0;
    // Clearing and refilling moves the current index several times; the blocker keeps that from
    // the box's listeners until the method returns.
    const QSignalBlocker quiet(display_);
    display_->clear();
    display_->addItem(tr("in the panel at the top (default)"), QString());
    for (const PanelGeometry::ScreenInfo &s : screens)
        display_->addItem(tr("full screen on %1").arg(s.label), s.name);
    // A screen that is gone stays the choice, so that it comes back when plugged in again.
    if (fullScreen && !connected && !wanted.isEmpty())
        display_->addItem(tr("full screen on %1").arg(wanted), wanted);
    // findData() gives -1 for a name that is not in the list, which falls back to the panel's
    // entry at 0.
    display_->setCurrentIndex(fullScreen ? std::max(0, display_->findData(wanted)) : 0);
    displayNote_->setText(tr("The screen %1 is not connected: the prompter shows in the panel "
                             "at the top until it is.")
                              .arg(wanted));
    displayNote_->setVisible(fullScreen && !connected);
    const QString what =
        shown ? tr("Letter size in full screen on %1").arg(wanted) : tr("Letter size on the panel");
    fontSize_->label()->setText(what);
    fontSize_->slider()->setAccessibleName(what);
    const SettingsTable::Entry &size = SettingsTable::of(
        shown ? SettingsTable::Key::FullScreenFontSize : SettingsTable::Key::FontSize);
    // The step of 1 stays. PrefSlider ignores its slider's signals while the range changes, so a
    // value outside the new range is not written back to the preferences.
    fontSize_->setRange(size.minimum, size.maximum);
    fontSize_->refresh();
}

// The same test as `shown` in refreshDisplay(), so the slider writes the size that its label
// names.
bool ReadingControls::showsFullScreen() const
{
    return TextBox::of(model_.prefs(), PanelGeometry::screens()).fullScreen;
}
