/*
 * Offers the microphones that can be chosen, with a level meter that listens only while the
 * section is shown. The choice and the sensitivity live in the preferences: the widgets write
 * there, and watches bring changes back, to refresh for the combo box and to the meter's gate for
 * the sensitivity. refresh also runs when the list of microphones changes, and rebuilds the combo
 * box from nothing each time. The gate is started and stopped by the show and hide events, and
 * stopped once more on destruction.
 */
#include "ui/mainwindow/microphonesection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include "core/microphonelist.h"
#include "core/prefs.h"
#include "core/voicegate.h"
#include "ui/mainwindow/levelmeter.h"
#include "ui/mainwindow/prefbinding.h"
#include "ui/mainwindow/prefslider.h"
#include "ui/mainwindow/uistyle.h"

namespace {
constexpr int columnSpacing = 14;
constexpr int rowSpacing = 8;
constexpr double sensitivityStep = 5;
} // namespace

MicrophoneSection::MicrophoneSection(Prefs &prefs, MicrophoneList &microphones,
                                     AudioInputFactory meterInput, QWidget *parent)
    : QWidget(parent)
    , prefs_(prefs)
    , microphones_(microphones)
    , choice_(new QComboBox(this))
    , sensitivity_(PrefBinding::slider(prefs, Prefs::Key::VoiceSensitivity, tr("Sensitivity"),
                                       sensitivityStep, this))
    , missing_(new QLabel(this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(columnSpacing);
    grid->setVerticalSpacing(rowSpacing);
    auto *label = new QLabel(tr("Microphone"), this);
    label->setBuddy(choice_);
    choice_->setAccessibleName(tr("Microphone"));
    grid->addWidget(label, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(choice_, 0, 1, 1, 2);
    missing_->setWordWrap(true);
    // The note holds a device's description, which must show as it is and not be read as markup.
    missing_->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(missing_, true);
    grid->addWidget(missing_, 1, 1, 1, 2);
    // Without an input there is neither gate nor meter and row 2 of the grid stays empty, so the
    // show, hide and destroy paths test the gate first.
    if (meterInput) {
        meterGate_ = std::make_unique<VoiceGate>(std::move(meterInput));
        meter_ = new LevelMeter(*meterGate_, this);
        auto *meterLabel = new QLabel(tr("Level"), this);
        grid->addWidget(meterLabel, 2, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(meter_, 2, 1, 1, 2);
        const auto sensitivity = [this] {
            meterGate_->setSensitivity(prefs_.get<Prefs::Key::VoiceSensitivity>());
        };
        // Set once by hand so the gate starts from the stored value; the watch then passes on
        // changes.
        sensitivity();
        prefs.watch(this, {Prefs::Key::VoiceSensitivity}, sensitivity);
    }
    grid->addWidget(sensitivity_->label(), 3, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(sensitivity_->slider(), 3, 1);
    grid->addWidget(sensitivity_->valueBox(), 3, 2);
    sensitivity_->slider()->setToolTip(
        tr("How quiet a voice still moves the text in voice mode: higher hears a softer voice, "
           "lower ignores more of the room."));
    grid->setColumnStretch(1, 1);

    // activated comes only from the user's choice, so the index set in refresh is never written
    // back as a preference.
    connect(choice_, &QComboBox::activated, this, [this](int index) {
        prefs_.set<Prefs::Key::Microphone>(choice_->itemData(index).toString());
    });
    connect(&microphones, &MicrophoneList::changed, this, &MicrophoneSection::refresh);
    prefs.watch(this, {Prefs::Key::Microphone}, [this] { refresh(); });
    refresh();
}

MicrophoneSection::~MicrophoneSection()
{
    // The meter's microphone closes before the application goes on.
    if (meterGate_)
        meterGate_->stop();
}

QString MicrophoneSection::missingText(const QString &chosen)
{
    return tr("The microphone %1 is not connected: voice and follow listen to the system default "
              "until it is back.")
        .arg(chosen);
}

void MicrophoneSection::refresh()
{
    // Clearing and refilling moves the current index several times; listeners to the combo box
    // hear none of it.
    const QSignalBlocker quiet(choice_);
    const QString chosen = prefs_.get<Prefs::Key::Microphone>();
    const QList<MicrophoneList::Source> sources = microphones_.sources();
    choice_->clear();
    QString defaultLabel = tr("System default");
    // Only the first source is compared with the default's name; if it differs, the entry goes
    // without a description.
    if (!sources.isEmpty() && sources.first().name == microphones_.defaultName())
        defaultLabel = tr("System default (%1)").arg(sources.first().description);
    // The default is stored as an empty name, which this entry's data matches.
    choice_->addItem(defaultLabel, QString());
    for (const MicrophoneList::Source &s : sources)
        choice_->addItem(s.description, s.name);
    const QString chosenLabel = microphones_.describe(chosen);
    const bool missing = microphones_.isMissing(chosen);
    // A microphone that is unplugged stays the choice, so it is used again when it returns.
    if (!chosen.isEmpty() && choice_->findData(chosen) < 0)
        choice_->addItem(tr("%1 (not connected)").arg(chosenLabel), chosen);
    // findData gives -1 for a name not listed, and max turns that into row 0, the system default.
    choice_->setCurrentIndex(std::max(0, choice_->findData(chosen)));
    missing_->setText(missing ? missingText(chosenLabel) : QString());
    missing_->setVisible(missing);
}

void MicrophoneSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (meterGate_)
        meterGate_->start();
}

void MicrophoneSection::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (meterGate_)
        meterGate_->stop();
}
