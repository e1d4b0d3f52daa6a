#include <QSignalSpy>
#include <QTest>

#include "core/wordtracker.h"
#include "fakes.h"

// The live half of the tracker, driven through fake permissions, a fake
// recogniser and a fake microphone.
struct TrackerRig {
    FakeSpeechService speech;
    std::shared_ptr<FakeAudioState> audio = std::make_shared<FakeAudioState>();
    WordTracker tracker{&speech, fakeAudioFactory(audio)};
    TrackerRig() { tracker.load(QStringLiteral("the quick brown fox jumps over the lazy dog")); }
    std::shared_ptr<FakeSpeechState> s() { return speech.state; }
};

class TestWordTracker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The panel and the phone light words only while following, and only in
    // the very text the tracker cut into words.
    void wordsAreLitOnlyWhenFollowingThisText_data()
    {
        QTest::addColumn<bool>("following");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("lit");
        const QString text = QStringLiteral("the quick brown fox jumps over the lazy dog");
        QTest::newRow("following this text") << true << text << true;
        QTest::newRow("not following") << false << text << false;
        QTest::newRow("another text shown") << true << text + u'!' << false;
    }
    void wordsAreLitOnlyWhenFollowingThisText()
    {
        QFETCH(bool, following);
        QFETCH(QString, shown);
        QFETCH(bool, lit);
        TrackerRig r;
        r.tracker.setSpoken(2);
        const std::optional<Cuts> cuts = r.tracker.litCuts(shown, following);
        QCOMPARE(cuts.has_value(), lit);
        if (lit)
            QCOMPARE(*cuts, *r.tracker.cuts());
    }

    void startsListening()
    {
        TrackerRig r;
        r.tracker.start(true);
        QVERIFY(!r.tracker.running());
        QTRY_VERIFY(r.tracker.running());
        QCOMPARE(r.audio->taps, 1);
        QVERIFY(r.audio->started);
        QCOMPARE(r.s()->tasksStarted, 1);
        QCOMPARE(r.tracker.problem(), QString());
        QCOMPARE(r.s()->script, r.tracker.text());
        // The tap hands buffers to the current request.
        r.audio->feed(0.1f);
        QCOMPARE(r.s()->requests.back()->buffers.load(), 1);
        r.tracker.start(true); // running: nothing
        QCOMPARE(r.audio->readyWaits, 1);
    }

    void twoStartsBeforeTheAnswers()
    {
        TrackerRig r;
        r.tracker.start(true);
        r.tracker.start(true);
        QTRY_VERIFY(r.tracker.running());
        QTest::qWait(20);
        QCOMPARE(r.audio->taps, 1);
        QCOMPARE(r.audio->tapsEver, 1);
        QCOMPARE(r.s()->tasksStarted, 2);
        QVERIFY(*r.s()->cancelled[0]); // one live task
        QVERIFY(!*r.s()->cancelled[1]);
    }

    void stopWhileAsking()
    {
        TrackerRig r;
        r.tracker.start(true);
        r.tracker.stop();
        QTest::qWait(30);
        QVERIFY(!r.tracker.running());
        QCOMPARE(r.audio->taps, 0);
        QCOMPARE(r.s()->tasksStarted, 0);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("no recogniser") << "none" << WordTracker::notAvailable();
        QTest::newRow("not available now") << "unavailable" << WordTracker::notAvailable();
        QTest::newRow("no input format") << "noformat" << WordTracker::noMicrophone();
        QTest::newRow("device fails to start") << "nostart" << WordTracker::microphoneFailed();
    }
    void failures()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        TrackerRig r;
        auto s = r.s();
        if (what == QLatin1String("none"))
            s->hasRecognizer = false;
        if (what == QLatin1String("unavailable"))
            s->available = false;
        if (what == QLatin1String("noformat"))
            r.audio->format = {0, 0};
        if (what == QLatin1String("nostart"))
            r.audio->startSucceeds = false;
        r.tracker.start(true);
        QTRY_COMPARE(r.tracker.problem(), message);
        QTest::qWait(20);
        QVERIFY(!r.tracker.running());
        QCOMPARE(r.audio->taps, 0);
        QCOMPARE(s->tasksStarted, 0);
        // The message stays after stop and clears with the next successful start.
        r.tracker.stop();
        QCOMPARE(r.tracker.problem(), message);
        *s = FakeSpeechState{};
        *r.audio = FakeAudioState{};
        r.tracker.start(true);
        QTRY_VERIFY(r.tracker.running());
        QCOMPARE(r.tracker.problem(), QString());
    }

    // The sound server goes away while following and comes back: the problem
    // shows, nothing is matched meanwhile, and listening resumes by itself.
    void microphoneLostAndBack()
    {
        TrackerRig r;
        r.tracker.start(true);
        QTRY_VERIFY(r.tracker.running());
        r.audio->report(AudioInput::Status::failed);
        QVERIFY(!r.tracker.running());
        QCOMPARE(r.tracker.problem(), WordTracker::microphoneFailed());
        QVERIFY(*r.s()->cancelled[0]);
        QVERIFY(r.s()->requests[0]->ended);
        r.tracker.start(true); // the model asks again: the lost microphone is still the one
        QTest::qWait(20);
        QCOMPARE(r.audio->readyWaits, 1);
        r.audio->report(AudioInput::Status::noDevice);
        QCOMPARE(r.tracker.problem(), WordTracker::noMicrophone());
        r.audio->report(AudioInput::Status::capturing);
        QVERIFY(r.tracker.running());
        QCOMPARE(r.tracker.problem(), QString());
        QCOMPARE(r.s()->tasksStarted, 2);
        r.audio->feed(0.1f);
        QCOMPARE(r.s()->requests.back()->buffers.load(), 1);

        // Stopped while lost: the microphone's return does not restart it.
        r.audio->report(AudioInput::Status::failed);
        r.tracker.stop();
        QVERIFY(!r.audio->started);
        QVERIFY(!r.audio->status);
        QCOMPARE(r.audio->taps, 0);
    }

    void resultsMoveSpokenOnTheMainThread()
    {
        TrackerRig r;
        QSignalSpy spoken(&r.tracker, &WordTracker::spokenChanged);
        r.tracker.start(true);
        QTRY_VERIFY(r.tracker.running());
        r.s()->deliver(0, {QStringLiteral("The"), QStringLiteral("quick")});
        QTRY_COMPARE(r.tracker.spoken(), 2);
        QCOMPARE(r.tracker.heard(), 2);
        // The transcription is revised to fewer words: heard shrinks before matching.
        r.s()->deliver(0, {QStringLiteral("the"), QStringLiteral("quick"), QStringLiteral("brown"),
                           QStringLiteral("box"), QStringLiteral("jumps")});
        QTRY_COMPARE(r.tracker.spoken(), 5);
        r.s()->deliver(0,
                       {QStringLiteral("the"), QStringLiteral("quick"), QStringLiteral("brown")});
        QTRY_COMPARE(r.tracker.heard(), 3);
        // A final result is matched first, then a new task starts with heard 0.
        r.s()->deliver(0,
                       {QStringLiteral("the"), QStringLiteral("quick"), QStringLiteral("brown"),
                        QStringLiteral("the"), QStringLiteral("lazy")},
                       true);
        QTRY_COMPARE(r.s()->tasksStarted, 2);
        QCOMPARE(r.tracker.spoken(), 8);
        QCOMPARE(r.tracker.heard(), 0);
        // A result for the replaced request is ignored: no move, no new task.
        r.s()->deliver(0, {QStringLiteral("dog")}, true);
        QTest::qWait(30);
        QCOMPARE(r.tracker.spoken(), 8);
        QCOMPARE(r.s()->tasksStarted, 2);
        // An error replaces the task.
        r.s()->deliverError(1);
        QTRY_COMPARE(r.s()->tasksStarted, 3);
        QCOMPARE(spoken.size(), 3);
        // After stop, results of the last task are ignored too.
        r.tracker.stop();
        QVERIFY(r.s()->requests.back()->ended);
        r.s()->deliver(2, {QStringLiteral("dog")}, true);
        QTest::qWait(30);
        QCOMPARE(r.tracker.spoken(), 8);
        QCOMPARE(r.s()->tasksStarted, 3);
    }

    void backToStartMatchesTheWholeTranscriptionAgain()
    {
        TrackerRig r;
        r.tracker.start(true);
        QTRY_VERIFY(r.tracker.running());
        r.s()->deliver(0,
                       {QStringLiteral("the"), QStringLiteral("quick"), QStringLiteral("brown")});
        QTRY_COMPARE(r.tracker.spoken(), 3);
        r.tracker.setSpoken(0);
        r.tracker.setHeard(0);
        r.s()->deliver(0, {QStringLiteral("the"), QStringLiteral("quick"), QStringLiteral("brown"),
                           QStringLiteral("fox")});
        QTRY_COMPARE(r.tracker.spoken(), 4);
    }

    // Cue notes are never read: the recogniser is not told of them, the reader
    // goes on past them, and an edit that opens or closes one splits again the
    // words it touched.
    void cueNotesAreSkipped()
    {
        TrackerRig r;
        const QString text = QStringLiteral("Say [pause] this [look up [slowly]] now");
        r.tracker.load(text);
        QCOMPARE(r.tracker.words(), (QStringList{"say", "this", "now"}));
        r.tracker.start(true);
        QTRY_VERIFY(r.tracker.running());
        QCOMPARE(r.s()->script.size(), text.size());
        QVERIFY(!r.s()->script.contains(QLatin1String("pause")));
        r.s()->deliver(0, {QStringLiteral("say"), QStringLiteral("this"), QStringLiteral("now")});
        QTRY_COMPARE(r.tracker.spoken(), 3);

        r.tracker.load(QStringLiteral("Say [pause this now"));
        QCOMPARE(r.tracker.words(), (QStringList{"say", "pause", "this", "now"}));
        r.tracker.load(QStringLiteral("Say [pause this] now"));
        QCOMPARE(r.tracker.words(), (QStringList{"say", "now"}));
        QCOMPARE(r.tracker.ranges().last(), (TextRange{17, 20}));

        // Off: brackets are read like any other text.
        r.tracker.setSkipCueNotes(false);
        QCOMPARE(r.tracker.words(), (QStringList{"say", "pause", "this", "now"}));
        QCOMPARE(r.s()->script, r.tracker.text());
    }

    // The recogniser heard the reader finish: only the last one or two words
    // may be taken as said on sound alone.
    void readingEndedNearTheEnd_data()
    {
        QTest::addColumn<int>("spoken");
        QTest::addColumn<int>("after");
        QTest::newRow("three words left") << 6 << 6;
        QTest::newRow("two words left") << 7 << 9;
        QTest::newRow("the last word left") << 8 << 9;
        QTest::newRow("all said") << 9 << 9;
    }
    void readingEndedNearTheEnd()
    {
        QFETCH(int, spoken);
        QFETCH(int, after);
        TrackerRig r;
        r.tracker.setSpoken(spoken);
        r.tracker.readingEnded();
        QCOMPARE(r.tracker.spoken(), after);
    }

    // A reader who got far ahead (a cough, a skipped passage, a phrase the
    // recogniser misheard) is found again where the recent words fit clearly best.
    void reanchorsOnlyOnClearEvidence()
    {
        const QStringList script =
            QStringLiteral(
                "apple bridge candle desert engine forest garden harbor island jacket kettle "
                "ladder marble needle orange pepper quartz rabbit saddle tunnel umpire velvet "
                "walnut yellow zipper anchor button carpet dragon empire falcon goblet hammer "
                "igloo jungle kitten lemon mirror nectar oyster parrot quiver ribbon silver "
                "throne unicorn violin wizard yogurt zenith almond blanket cactus dolphin eclipse "
                "fossil glacier hornet")
                .split(u' ');
        const QString text = script.join(u' ');

        // Far ahead, three words in order may be a coincidence; four with a
        // misheard one among them are not, and the text goes there once the
        // next two words go on from there.
        WordTracker t;
        t.load(text);
        t.handleWords({script[20], script[21], QStringLiteral("mumble"), script[23], script[24]});
        QCOMPARE(t.spoken(), 0);
        t.handleWords(
            {script[20], script[21], QStringLiteral("mumble"), script[23], script[24], script[25]});
        QCOMPARE(t.spoken(), 0);
        t.handleWords({script[20], script[21], QStringLiteral("mumble"), script[23], script[24],
                       script[25], script[26]});
        QCOMPARE(t.spoken(), 27);

        // Words of a later sentence written over someone else's voice, while the
        // reader goes on here or says nothing the script holds: the text stays.
        // Each list is one utterance.
        const auto heardInTurn = [&text](const QList<QStringList> &utterances) {
            WordTracker tracker;
            tracker.load(text);
            for (const QStringList &words : utterances) {
                tracker.handleWords(words, true);
                tracker.setHeard(0);
            }
            return tracker.spoken();
        };
        const QStringList faraway{script[30], script[31], QStringLiteral("mumble"),
                                  script[33], script[34], script[35]};
        QCOMPARE(heardInTurn({{script[0], script[1]}, faraway, {script[2], script[3], script[36]}}),
                 4);
        // The guess carried one word further is not yet the reader going on there.
        QCOMPARE(
            heardInTurn({{script[0], script[1]}, faraway, {script[35]}, {script[2], script[3]}}),
            4);
        QCOMPARE(heardInTurn({{script[0], script[1]},
                              faraway,
                              QStringLiteral("mumble grumble rumble tumble fumble bumble jumble "
                                             "humble crumble")
                                  .split(u' '),
                              {script[36]}}),
                 2);
        // Nearer, three are enough.
        WordTracker near;
        near.load(text);
        near.handleWords({QStringLiteral("mumble"), script[8], script[9], QStringLiteral("grumble"),
                          script[11], script[12]});
        QVERIFY(near.spoken() > 9 && near.spoken() <= 13);

        // The same phrase twice in reach: too weak, no jump.
        WordTracker u;
        const QString phrase = QStringLiteral("alpha bravo charlie delta");
        u.load(QStringLiteral("one two three four five six seven eight nine ten ") + phrase +
               QStringLiteral(" eleven ") + phrase);
        u.handleWords((QStringLiteral("mumble mumble mumble ") + phrase + QStringLiteral(" zulu"))
                          .split(u' '));
        QCOMPARE(u.spoken(), 0);

        // Words that already moved the position are not evidence again: once
        // "charlie delta echo" was followed, one more word of its later repeat
        // must not make the tracker jump there.
        WordTracker v;
        v.load(QStringLiteral("alpha bravo charlie delta echo foxtrot golf hotel india juliet "
                              "kilo lima mike november charlie delta echo oscar papa"));
        v.handleWords(QStringLiteral("alpha bravo charlie delta echo").split(u' '));
        QCOMPARE(v.spoken(), 5);
        v.handleWords(QStringLiteral("alpha bravo charlie delta echo mumble oscar grumble rumble")
                          .split(u' '));
        QCOMPARE(v.spoken(), 5);
    }

    // A far place among the script's last words has no next words to confirm
    // it: an utterance that ends on the script's last words finishes the
    // reading, while the same words still being said, or a place further back, wait.
    void farPlaceAtTheEnd_data()
    {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("after");
        QTest::newRow("utterance ends on the last word")
            << "cactus dolphin mumble fossil glacier hornet" << true << 58;
        QTest::newRow("a word put in before the last")
            << "cactus dolphin mumble fossil glacier grumble hornet" << true << 58;
        QTest::newRow("still being said")
            << "cactus dolphin mumble fossil glacier hornet" << false << 2;
        QTest::newRow("three words before the end")
            << "yogurt zenith mumble blanket cactus" << true << 2;
        QTest::newRow("something else after the match")
            << "cactus dolphin mumble fossil glacier grumble" << true << 2;
    }
    void farPlaceAtTheEnd()
    {
        QFETCH(QString, heard);
        QFETCH(bool, complete);
        QFETCH(int, after);
        const QString script = QStringLiteral(
            "apple bridge candle desert engine forest garden harbor island jacket kettle "
            "ladder marble needle orange pepper quartz rabbit saddle tunnel umpire velvet "
            "walnut yellow zipper anchor button carpet dragon empire falcon goblet hammer "
            "igloo jungle kitten lemon mirror nectar oyster parrot quiver ribbon silver "
            "throne unicorn violin wizard yogurt zenith almond blanket cactus dolphin eclipse "
            "fossil glacier hornet");
        WordTracker t;
        t.load(script);
        t.handleWords({QStringLiteral("apple"), QStringLiteral("bridge")}, true);
        t.setHeard(0);
        QCOMPARE(t.spoken(), 2);
        t.handleWords(heard.split(u' '), complete);
        QCOMPARE(t.spoken(), after);
    }
};

QTEST_GUILESS_MAIN(TestWordTracker)
#include "tst_wordtracker.moc"
