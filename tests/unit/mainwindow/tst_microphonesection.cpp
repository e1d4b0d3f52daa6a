/*
 * Runs the microphone picker and its level meter against fakes held in memory, so no sound server
 * is needed. A rig joins a list of sources that the test rewrites, a preferences file in a
 * temporary directory and an audio state that the test feeds with samples. Changes go in through
 * the widget, the source list or the preferences, and each test then checks that the other places
 * agree. The last test needs no rig and checks only how a level maps to a place on the bar.
 */
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "core/microphonelist.h"
#include "core/prefs.h"
#include "core/qsettingsstore.h"
#include "core/voicegate.h"
#include "fakes.h"
#include "ui/mainwindow/levelmeter.h"
#include "ui/mainwindow/microphonesection.h"
#include "ui/mainwindow/prefslider.h"

namespace {
class FakeMicrophones final : public MicrophoneList {
public:
    QList<Source> list;
    QString defaultMic;
    bool answered = true;

    [[nodiscard]] QList<Source> sources() const override { return list; }
    [[nodiscard]] QString defaultName() const override { return defaultMic; }
    [[nodiscard]] bool known() const override { return answered; }
    // The order matters: remember() reads the argument before the move leaves it unspecified, and
    // changed() goes out last, so a listener that asks again gets the new list and default. The
    // first source becomes the default; an empty list gives an empty name.
    void set(QList<Source> sources)
    {
        remember(sources);
        list = std::move(sources);
        defaultMic = list.isEmpty() ? QString() : list.first().name;
        Q_EMIT changed();
    }
};

const MicrophoneList::Source laptop{QStringLiteral("alsa_input.pci"), QStringLiteral("Built-in")};
const MicrophoneList::Source usb{QStringLiteral("alsa_input.usb"), QStringLiteral("Podcast Mic")};

QStringList items(const QComboBox &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

// Members are built from top to bottom and destroyed in reverse, so the section goes before the
// preferences and microphones it was given. The list is set once the section exists and so arrives
// as a change.
struct Rig {
    QTemporaryDir dir;
    QSettingsStore settings{dir.filePath(QStringLiteral("Solvane.conf"))};
    Prefs prefs{settings};
    FakeMicrophones microphones;
    std::shared_ptr<FakeAudioState> audio = std::make_shared<FakeAudioState>();
    MicrophoneSection section{prefs, microphones, fakeAudioFactory(audio)};
    Rig() { microphones.set({laptop, usb}); }
};
} // namespace

class TestMicrophoneSection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The default first, named for what it is now; a choice is stored by the
    // server's name; a chosen microphone unplugged stays chosen, with the note.
    void choiceAndMissingNote()
    {
        Rig r;
        QComboBox &box = *r.section.choice();
        QCOMPARE(items(box), QStringList({"System default (Built-in)", "Built-in", "Podcast Mic"}));
        QCOMPARE(box.currentIndex(), 0);
        QVERIFY(r.section.missingNote()->isHidden());

        // Qt emits activated() only for a user's choice, not for an index set from code, so the
        // next line sends it by hand.
        box.setCurrentIndex(2);
        Q_EMIT box.activated(2);
        QCOMPARE(r.prefs.get<Prefs::Key::Microphone>(), usb.name);

        r.microphones.set({laptop});
        QCOMPARE(items(box), QStringList({"System default (Built-in)", "Built-in",
                                          "Podcast Mic (not connected)"}));
        QCOMPARE(box.currentIndex(), 2);
        QVERIFY(!r.section.missingNote()->isHidden());
        QCOMPARE(r.section.missingNote()->text(), MicrophoneSection::missingText(usb.description));
        QCOMPARE(r.prefs.get<Prefs::Key::Microphone>(), usb.name);

        r.microphones.set({usb, laptop}); // back, and the default now
        QCOMPARE(items(box),
                 QStringList({"System default (Podcast Mic)", "Podcast Mic", "Built-in"}));
        // Row 0 is the default, so the first source sits in row 1. The stored name has not
        // changed; only its row has.
        QCOMPARE(box.currentIndex(), 1);
        QVERIFY(r.section.missingNote()->isHidden());

        // Before the server answered, or without one, nothing is said to be missing.
        r.microphones.answered = false;
        // The answered flag is cleared first because set() emits changed() at once.
        r.microphones.set({});
        QVERIFY(r.section.missingNote()->isHidden());
        r.prefs.set<Prefs::Key::Microphone>(QString());
        QCOMPARE(items(box), QStringList({"System default"}));
    }

    // The meter listens only while it shows, and tells the level, the room and
    // the threshold the sensitivity sets.
    void meterListensWhileShown()
    {
        Rig r;
        QVERIFY(!r.audio->started);
        r.section.show();
        QTRY_VERIFY(r.audio->started);
        r.audio->feed(0.001f); // a quiet room, then a voice
        r.audio->feed(0.1f);
        // 0.1 is 20·log10(0.1) = -20 dB. Full sensitivity below lowers the threshold by 12 dB,
        // from -36 to -48.
        QTRY_COMPARE(r.section.meter()->description(),
                     QStringLiteral("Level -20 dB, voice threshold -36 dB"));
        r.section.sensitivity()->slider()->setValue(100);
        QCOMPARE(r.prefs.get<Prefs::Key::VoiceSensitivity>(), 100.0);
        QTRY_COMPARE(r.section.meter()->description(),
                     QStringLiteral("Level -20 dB, voice threshold -48 dB"));
        r.section.hide();
        // Checked without waiting: capture has to stop within hide() itself.
        QVERIFY(!r.audio->started);
    }

    void meterPosition_data()
    {
        QTest::addColumn<float>("level");
        QTest::addColumn<double>("position");
        QTest::newRow("full scale") << 1.0f << 1.0;
        // 20·log10(0.0316228) is -30 dB, the middle of a bar that runs evenly from -60 to 0 dB.
        // The next row, 1e-5, is -100 dB and stays at the bottom.
        QTest::newRow("-30 dB") << 0.0316228f << 0.5;
        QTest::newRow("below the bar") << 1e-5f << 0.0;
        // The logarithm of zero is minus infinity, so silence needs a defined place.
        QTest::newRow("silence") << 0.0f << 0.0;
        QTest::newRow("clipping") << 2.0f << 1.0;
    }
    void meterPosition()
    {
        QFETCH(float, level);
        QFETCH(double, position);
        QVERIFY(qAbs(LevelMeter::position(level) - position) < 1e-4);
    }
};

QTEST_MAIN(TestMicrophoneSection)
#include "tst_microphonesection.moc"
