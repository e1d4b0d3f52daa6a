/*
 * Builds the settings column from top to bottom and keeps its controls in step with the
 * preferences. Plain settings are tied to a key through PrefBinding, while follow, voice, line
 * spacing and autostart have handlers of their own and a refresh method each that copies the state
 * back. Notes under the controls give explanations or problems. addSection() later inserts further
 * sections before sectionsEnd_ and carries the Tab order on from lastSectionEnd_; the constructor
 * sets both, so it can be called from then on.
 */
#include "ui/mainwindow/settingspane.h"

#include <QSignalBlocker>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>
#include <QVBoxLayout>

#include <utility>

#include "core/appmodel.h"
#include "core/colourstring.h"
#include "core/support.h"
#include "ui/mainwindow/colourwell.h"
#include "ui/mainwindow/flowlayout.h"
#include "ui/mainwindow/fontsection.h"
#include "ui/mainwindow/microphonesection.h"
#include "ui/mainwindow/panelplacesection.h"
#include "ui/mainwindow/prefbinding.h"
#include "ui/mainwindow/prefslider.h"
#include "ui/mainwindow/uistyle.h"

namespace {
constexpr int sectionSpacing = 12;

struct SpacingChoice {
    const char *label;
    // Compared with == in refreshSpacing(), which works because 1.0, 1.5 and 2.0 are exact in
    // binary.
    double value;
};
// The three line spacings offered, in order.
constexpr SpacingChoice spacingChoices[] = {
    {QT_TRANSLATE_NOOP("SettingsPane", "Normal"), 1.0},
    {QT_TRANSLATE_NOOP("SettingsPane", "1.5 lines"), 1.5},
    {QT_TRANSLATE_NOOP("SettingsPane", "Double"), 2.0},
};
} // namespace

SettingsPane::SettingsPane(AppModel &model, const MainWindowServices &services, QWidget *parent)
    : QWidget(parent)
    , model_(model)
    , services_(services)
{
    // addSection() casts layout() back to a QVBoxLayout, so the type must stay.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sectionSpacing);
    column->addWidget(heading(tr("Prompter")));
    column->addWidget(buildSliders());
    column->addWidget(buildSwitches());
    auto *panelPlace = new PanelPlaceSection(model_.prefs(), this);
    switches_.insert(Key::ClickThrough, panelPlace->clickThroughSwitch());
    column->addWidget(panelPlace);
    column->addWidget(buildReadingAids());
    column->addWidget(UiStyle::divider(this));
    column->addWidget(heading(tr("Font")));
    column->addWidget(fontSection_ = new FontSection(model.prefs(), this));
    column->addWidget(UiStyle::divider(this));
    column->addWidget(heading(tr("Colours")));
    column->addWidget(buildColours());
    column->addWidget(UiStyle::divider(this));
    column->addWidget(heading(tr("Voice and follow")));
    column->addWidget(buildVoice());
    column->addWidget(UiStyle::divider(this));
    // The sections from elsewhere (hot keys, the phone) go here, above the start-up
    // switch and the footer.
    if (QWidget *startup = buildStartup()) {
        // Added sections go in before this heading, so the start-up switch stays below them.
        sectionsEnd_ = heading(tr("Start-up"));
        column->addWidget(sectionsEnd_);
        column->addWidget(startup);
        column->addWidget(UiStyle::divider(this));
    }
    QWidget *footer = buildFooter();
    // Without a start-up section the footer marks the place.
    if (!sectionsEnd_)
        sectionsEnd_ = footer;
    column->addWidget(footer);
}

QLabel *SettingsPane::heading(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setFont(UiStyle::headingFont(font()));
    label->setAccessibleName(text);
    return label;
}

// Room is kept in two ways: the layout counts the label while it is hidden, and its minimum height
// is one line even when it is empty. A longer text that wraps can still make it taller. The line
// is measured with the label's present font, so the caption style has to be set before, as note()
// does.
void SettingsPane::keepPlace(QLabel *hint)
{
    // A hint that comes and goes keeps its room, so that nothing below it moves.
    QSizePolicy policy = hint->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    hint->setSizePolicy(policy);
    // At least one line of its own, as it shows with a text in it.
    const QString text = hint->text();
    hint->setText(QStringLiteral("X"));
    hint->setMinimumHeight(hint->sizeHint().height());
    hint->setText(text);
}

QWidget *SettingsPane::buildSliders()
{
    Prefs &prefs = model_.prefs();
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(columnSpacing);
    grid->setVerticalSpacing(rowSpacing);

    // The panel's shape, two sliders to a row; the speed and the letter size are
    // beside the editor. The ranges are the settings table's, the steps the sliders' own.
    const PrefSlider *rows[] = {
        sliders_[Key::PanelWidth] =
            PrefBinding::slider(prefs, Key::PanelWidth, tr("Width"), 20, box),
        sliders_[Key::PanelLines] =
            PrefBinding::slider(prefs, Key::PanelLines, tr("Lines shown"), 1, box),
    };
    sliders_[Key::PanelWidth]->setUnit(
        [](const QString &text, double) { return tr("%1 px").arg(text); });
    // The number goes through %n so that a translation can choose the plural form; the formatted
    // text is not needed.
    sliders_[Key::PanelLines]->setUnit(
        [](const QString &, double value) { return tr("%n line(s)", nullptr, int(value)); });
    constexpr int slidersPerRow = 2;
    constexpr int columnsPerSlider = 3;
    int index = 0;
    for (const PrefSlider *slider : rows) {
        // Each slider takes three grid columns: label, slider and value. Index 0 goes to row 0
        // from column 0, index 1 to row 0 from column 3, and a third would start row 1. The
        // stretched columns 1 and 4 below are the sliders themselves.
        const int row = index / slidersPerRow;
        const int col = (index % slidersPerRow) * columnsPerSlider;
        grid->addWidget(slider->label(), row, col, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(slider->slider(), row, col + 1);
        grid->addWidget(slider->valueBox(), row, col + 2);
        ++index;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    return box;
}

QCheckBox *SettingsPane::addSwitch(QVBoxLayout *column, Key key, const QString &text)
{
    auto *box = new QCheckBox(text, this);
    PrefBinding::bind(model_.prefs(), key, box);
    switches_.insert(key, box);
    column->addWidget(box);
    return box;
}

QWidget *SettingsPane::buildSwitches()
{
    Prefs &prefs = model_.prefs();
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(switchSpacing);

    // Shortens the calls below; this-> is needed because the lambda has the method's name.
    const auto note = [this, box, column](bool error) { return this->note(box, column, error); };

    QCheckBox *capture =
        addSwitch(column, Key::HideFromCapture,
                  tr("Keep the prompter out of screen sharing and screen recordings"));
    captureNote_ = note(false);
    captureNote_->setText(tr("This desktop cannot keep windows out of screen sharing and "
                             "recordings: the prompter stays visible in them."));
    // Where the desktop cannot do it, the switch cannot be used; the note says why.
    // It shows unticked there, whatever is stored for a desktop that can.
    capture->setEnabled(services_.canExcludeFromCapture);
    captureNote_->setVisible(!services_.canExcludeFromCapture);
    if (!services_.canExcludeFromCapture) {
        // The switch is already bound to its preference, so without the blocker this untick would
        // be stored as the user's choice.
        const QSignalBlocker quiet(capture);
        capture->setChecked(false);
    }
    addSwitch(column, Key::PauseOnHover, tr("Pause while the pointer is over the prompter"));
    addSwitch(column, Key::Countdown, tr("Count 3, 2, 1 before it starts"));
    addSwitch(column, Key::Mirror, tr("Mirror the text (for a teleprompter glass)"));
    addSwitch(column, Key::FlipVertical, tr("Turn the text upside down (for a rig that flips it)"));
    addSwitch(column, Key::ShowTimer,
              tr("Show a timer: time read, time left and the lead on the script's target"));
    addSwitch(column, Key::AlignLeft, tr("Line the text up on the left (instead of centred)"));
    addSwitch(column, Key::PresentationClicker, tr("Presentation clicker"));
    clickerHelp_ = note(false);
    clickerHelp_->setText(
        tr("While the prompter is shown, Page Down plays or pauses and Page Up moves the text "
           "back a little (held, back a paragraph), as a presentation clicker or foot pedal "
           "sends them. Other programs get these keys back when the prompter hides."));
    clickerProblem_ = note(true);
    keepPlace(clickerProblem_);
    clickerProblem_->hide();

    auto *spacingRow = new QHBoxLayout;
    auto *spacingLabel = new QLabel(tr("Space between lines"), box);
    spacingRow->addWidget(spacingLabel);
    auto *segmentBox = new QWidget(box);
    segmentBox->setMaximumWidth(segmentedMaxWidth);
    auto *segmentRow = new QHBoxLayout(segmentBox);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    for (const SpacingChoice &choice : spacingChoices) {
        auto *button = new QPushButton(tr(choice.label), segmentBox);
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const double value = choice.value;
        // A click on the segment that is already checked unchecks it and would leave none marked.
        // Setting the same spacing again may bring no change notice, so refreshSpacing() is called
        // directly to put the mark back.
        connect(button, &QPushButton::clicked, this, [this, value] {
            model_.prefs().setLineSpacing(value);
            refreshSpacing();
        });
        segmentRow->addWidget(button);
        segments_.append(button);
    }
    spacingLabel->setBuddy(segments_.first());
    spacingRow->addWidget(segmentBox, 1);
    spacingRow->addStretch(0);
    prefs.watch(this, {Key::LineSpacing}, [this] { refreshSpacing(); });

    column->addLayout(spacingRow);
    refreshSpacing();
    return box;
}

QWidget *SettingsPane::buildReadingAids()
{
    Prefs &prefs = model_.prefs();
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(switchSpacing);

    addSwitch(column, Key::ReadingLineShown, tr("Show a reading line where the eye should rest"));
    PrefSlider *line = sliders_[Key::ReadingLine] =
        PrefBinding::slider(prefs, Key::ReadingLine, tr("Reading line"), 1, box);
    line->setUnit([](const QString &text, double) { return tr("line %1").arg(text); });
    line->slider()->setToolTip(tr("Counted from the top. In follow mode the next word's line is "
                                  "kept on the reading line, with what you just said above it."));
    auto *row = new QHBoxLayout;
    row->setSpacing(columnSpacing);
    row->addWidget(line->label());
    row->addWidget(line->slider(), 1);
    row->addWidget(line->valueBox());
    column->addLayout(row);
    addSwitch(column, Key::CueNotes,
              tr("Show text in [square brackets] as cue notes: dimmed, in italics and never read"));
    return box;
}

// Follow and voice are wired by hand in both directions: a toggle goes to the model, and a changed
// preference or a new problem comes back through refreshFollow() or refreshVoice().
QWidget *SettingsPane::buildVoice()
{
    Prefs &prefs = model_.prefs();
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(switchSpacing);

    follow_ = new QCheckBox(
        tr("Follow my words: light up each word as I say it, and keep pace with me"), box);
    column->addWidget(follow_);
    followNote_ = note(box, column, false);
    followNote_->setMaximumHeight(followNote_->fontMetrics().lineSpacing() * noteMaxLines);
    voice_ = new QCheckBox(tr("Move only while I am speaking, and wait when I stop"), box);
    column->addWidget(voice_);
    microphone_ = note(box, column, true);
    keepPlace(microphone_);
    if (services_.microphones) {
        auto *microphone = new MicrophoneSection(model_.prefs(), *services_.microphones,
                                                 services_.meterInput, box);
        sliders_.insert(Key::VoiceSensitivity, microphone->sensitivity());
        column->addWidget(microphone);
    }
    // The voice switches go through the model, which starts and stops the microphone users.
    connect(follow_, &QCheckBox::toggled, this, [this](bool on) {
        // refreshFollow() sets the box with its signals on. By then the preference already has
        // that value, so this test stops the change from going round again; the voice switch does
        // the same.
        if (on != model_.prefs().follow())
            model_.setFollow(on);
    });
    connect(voice_, &QCheckBox::toggled, this, [this](bool on) {
        if (on != model_.prefs().voice())
            model_.setVoice(on);
    });
    prefs.watch(this, {Key::Follow}, [this] { refreshFollow(); });
    connect(&model_.tracker(), &WordTracker::problemChanged, this, &SettingsPane::refreshFollow);
    // Follow is watched too because the voice switch is disabled while it is on.
    prefs.watch(this, {Key::Voice, Key::Follow}, [this] { refreshVoice(); });
    connect(&model_.voice(), &VoiceGate::problemChanged, this, &SettingsPane::refreshVoice);

    // Right under the voice: the takes are what following records.
    QCheckBox *keepTakes = addSwitch(column, Key::KeepTakes, tr("Keep a report of each take"));
    keepTakes->setToolTip(tr("While following your voice, the time each word was reached is "
                             "kept for the Takes tab, never the sound. It stays on this "
                             "computer."));
    // The last control before the place for added sections; addSection() continues the Tab order
    // from it.
    lastSectionEnd_ = keepTakes;
    refreshFollow();
    refreshVoice();
    return box;
}

// The caller fills in the text and decides when the label shows. Plain text keeps a character such
// as < in a problem message from being read as markup.
QLabel *SettingsPane::note(QWidget *box, QVBoxLayout *column, bool error)
{
    auto *label = new QLabel(box);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(label, error);
    column->addWidget(label);
    return label;
}

// Gives no widget unless the services can both read and change the autostart state; the
// constructor then leaves the whole section out.
QWidget *SettingsPane::buildStartup()
{
    if (!services_.autostartEnabled || !services_.setAutostart)
        return nullptr;
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(switchSpacing);
    autostart_ = new QCheckBox(tr("Start Solvane when I log in"), box);
    autostartNote_ = note(box, column, true);
    keepPlace(autostartNote_);
    autostartNote_->hide();
    connect(autostart_, &QCheckBox::toggled, this, [this](bool on) {
        // The state is asked for at this moment and not remembered, as it can change outside the
        // application. If it already matches, there is nothing to write.
        if (on == services_.autostartEnabled())
            return;
        const QString error = services_.setAutostart(on);
        autostartNote_->setText(error.isEmpty()
                                    ? QString()
                                    : tr("Solvane could not change how it starts: %1").arg(error));
        autostartNote_->setVisible(!error.isEmpty());
        // After a failure this puts the tick back to what is really set up.
        refreshAutostart();
    });
    // note() has already put its label in the column, so the switch is inserted above it.
    column->insertWidget(0, autostart_);
    refreshAutostart();
    return box;
}

void SettingsPane::refreshAutostart()
{
    // There is no box when buildStartup() made none, and showEvent() calls this all the same.
    if (!autostart_)
        return;
    const QSignalBlocker quiet(autostart_);
    autostart_->setChecked(services_.autostartEnabled());
}

// Watches the sections that addSection() installs it on. When one gets taller while the focus is
// inside it, say from 200 to 260, sectionGrew is emitted; a section that shrinks or lacks the
// focus signals nothing. The event itself is passed on in either case.
bool SettingsPane::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        auto *section = static_cast<QWidget *>(watched);
        const auto *resize = static_cast<QResizeEvent *>(event);
        QWidget *focus = QApplication::focusWidget();
        // On its first showing a section has no valid old size, and that does not count as growth.
        if (resize->size().height() > resize->oldSize().height() && resize->oldSize().isValid() &&
            focus && section->isAncestorOf(focus))
            Q_EMIT sectionGrew(section);
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsPane::showEvent(QShowEvent *event)
{
    // The entry may have been removed by hand or by the desktop's own settings.
    refreshAutostart();
    QWidget::showEvent(event);
}

QWidget *SettingsPane::buildColours()
{
    Prefs &prefs = model_.prefs();
    auto *box = new QWidget(this);
    auto *row = new FlowLayout(columnSpacing, rowSpacing, box);
    auto addWell = [&](Key key, const QString &name) {
        // Label and well share one widget, so the layout keeps them together when it wraps.
        auto *pair = new QWidget(box);
        auto *pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(name, pair);
        auto *well = new ColourWell(name, pair);
        label->setBuddy(well);
        pairLayout->addWidget(label);
        pairLayout->addWidget(well);
        row->addWidget(pair);
        PrefBinding::bind(prefs, key, well);
        wells_.insert(key, well);
    };
    addWell(Key::TextHex, tr("Text"));
    addWell(Key::BackHex, tr("Background"));
    addWell(Key::LitHex, tr("Words already said"));
    whiteOnBlack_ = new QPushButton(tr("White on black"), box);
    connect(whiteOnBlack_, &QPushButton::clicked, &prefs, &Prefs::resetColours);
    row->addWidget(whiteOnBlack_);

    auto *section = new QWidget(this);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(switchSpacing);
    box->setParent(section);
    column->addWidget(box);
    contrastNote_ = note(section, column, true);
    keepPlace(contrastNote_);
    // The colour of the words already said plays no part in the contrast test.
    prefs.watch(this, {Key::TextHex, Key::BackHex}, [this] { refreshContrast(); });
    refreshContrast();
    return section;
}

QWidget *SettingsPane::buildFooter()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    requestFeature_ = new QPushButton(tr("Request a feature"), box);
    connect(requestFeature_, &QPushButton::clicked, this, [this] {
        if (!services_.openUrl)
            return;
        const QUrl url = Support::featureRequestUrl();
        // The callback can come after the pane is gone, so it holds a QPointer, which is null by
        // then, and its own copy of the link.
        services_.openUrl(url, [self = QPointer<SettingsPane>(this), url] {
            if (self)
                LinkFallback::showMail(self->window(), url);
        });
    });
    row->addWidget(requestFeature_);
    return box;
}

// An empty `problem` hides the line; keepPlace() has reserved its room, so the controls below stay
// put.
void SettingsPane::setClickerProblem(const QString &problem)
{
    clickerProblem_->setText(problem);
    clickerProblem_->setVisible(!problem.isEmpty());
}

// The note has two uses: it explains following, or it gives the tracker's problem in the error
// style. Both branches set the style, since the label keeps the one from the last call. With
// following off the note is hidden, problem or not.
void SettingsPane::refreshFollow()
{
    const bool on = model_.prefs().follow();
    follow_->setChecked(on);
    const QString problem = model_.tracker().problem();
    if (problem.isEmpty()) {
        followNote_->setText(
            tr("The words are recognised on this computer only. Nothing is recorded "
               "or sent anywhere. The speed setting is not used while this is on."));
        UiStyle::makeCaption(followNote_, false);
    } else {
        followNote_->setText(problem);
        UiStyle::makeCaption(followNote_, true);
    }
    followNote_->setVisible(on);
}

void SettingsPane::refreshVoice()
{
    const Prefs &prefs = model_.prefs();
    voice_->setChecked(prefs.voice());
    voice_->setEnabled(!prefs.follow());
    // Only the wording is chosen here, and with no problem the old text may stay. Whether it shows
    // is decided below by the voice setting and denied().
    switch (model_.voice().problem()) {
    case VoiceGate::Problem::none:
        break;
    case VoiceGate::Problem::noMicrophone:
        microphone_->setText(WordTracker::noMicrophone());
        break;
    case VoiceGate::Problem::failed:
        microphone_->setText(WordTracker::microphoneFailed());
        break;
    }
    microphone_->setVisible(prefs.voice() && model_.voice().denied());
}

void SettingsPane::refreshContrast()
{
    const Prefs &prefs = model_.prefs();
    const double ratio = ColourString::contrastRatio(ColourString::fromHex(prefs.textHex()),
                                                     ColourString::fromHex(prefs.backHex()));
    const bool tooClose = ratio < ColourString::minimumReadableContrast;
    contrastNote_->setText(
        tooClose ? tr("The text and the background are too close to read (contrast %1:1; "
                      "at least 3:1 is needed).")
                       .arg(QLocale().toString(ratio, 'f', 1))
                 : QString());
    contrastNote_->setVisible(tooClose);
}

// Checks the segment whose value is the stored one: at 1.5 the second is checked and the other two
// are not. A spacing that is not among the three leaves none checked. setChecked() does not emit
// clicked, so nothing is written back.
void SettingsPane::refreshSpacing()
{
    const double spacing = model_.prefs().lineSpacing();
    for (qsizetype i = 0; i < segments_.size(); ++i)
        segments_[i]->setChecked(spacingChoices[i].value == spacing);
}

// Puts the section, with a heading if it has a title and a divider after it, before sectionsEnd_.
// Each insertion pushes sectionsEnd_ down, so sections appear in the order they are added. With
// sectionsEnd_ at 12, the heading goes to 12, the section to 13 and the divider to 14, and
// sectionsEnd_ ends at 15; without a title it ends at 14.
void SettingsPane::addSection(QWidget *section, const QString &title)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    int at = column->indexOf(sectionsEnd_);
    if (!title.isEmpty())
        column->insertWidget(at++, heading(title));
    section->setParent(this);
    section->installEventFilter(this);
    column->insertWidget(at++, section);
    column->insertWidget(at, UiStyle::divider(this));
    // Made after the footer, it would come after it in the keyboard order too:
    // Tab reaches it where it is seen, after the last section before it.
    QList<QWidget *> stops;
    // The stops are collected before any is moved, since setTabOrder() changes the very chain this
    // loop walks. The walk ends at the first widget outside the section.
    for (QWidget *w = section; w == section || section->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            stops.append(w);
    for (QWidget *w : std::as_const(stops)) {
        // Each stop is chained behind the one before it: with stops a and b the order becomes the
        // old last control, a, b, and the next section continues after b. A section without stops
        // leaves the mark where it was.
        QWidget::setTabOrder(lastSectionEnd_, w);
        lastSectionEnd_ = w;
    }
}
