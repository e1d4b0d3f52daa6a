#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "core/takereport.h"
#include "core/takestore.h"
#include "fakes.h"
#include "modelrig.h"

using Span = TakeReport::Span;
Q_DECLARE_METATYPE(QList<Span>)

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A recorder on a clock the test moves by hand.
struct Reading {
    double now = 100;
    TakeRecorder recorder{[this] { return now; }};

    explicit Reading(qsizetype words)
    {
        recorder.start(QUuid::createUuid(), words, Take::digest(QStringLiteral("text")));
    }
    // Reads words up to `to`, one every `each` seconds (the first after `each`).
    void read(qsizetype to, double each)
    {
        for (qsizetype w = recorder.position() + 1; w <= to; ++w) {
            now += each;
            recorder.moveTo(w);
        }
    }
    void jump(qsizetype to, double after)
    {
        now += after;
        recorder.moveTo(to);
    }
};

Take madeTake(const QUuid &id, int n, qsizetype words = 100)
{
    Take t;
    t.scriptId = id;
    t.words = words;
    t.recordedAt = n;
    for (qsizetype w = 0; w < words; ++w)
        t.reached.append({w, 0.5 * double(w)});
    t.duration = 0.5 * double(words);
    return t;
}

// A model on fakes whose takes run on a clock the test moves by hand, following
// a script of ten words.
struct TakesRig : ModelRig {
    Script script;

    TakesRig()
    {
        prefs().setCountdown(false);
        prefs().setFollow(true);
        script = store().add(QStringLiteral("Ten"),
                             QStringLiteral("one two three four five six seven eight nine ten"));
        store().flush();
    }
    TakeKeeper &takes() { return model->takes(); }
    WordTracker &tracker() { return model->tracker(); }
    // Reads on to `spoken`, a word every half second.
    void say(qsizetype spoken)
    {
        for (qsizetype w = tracker().spoken() + 1; w <= spoken; ++w) {
            now += 0.5;
            tracker().setSpoken(w);
        }
    }
    QString takesFile() const
    {
        return dir.filePath(QStringLiteral("Solvane/takes/%1.json")
                                .arg(script.id.toString(QUuid::WithoutBraces).toUpper()));
    }
};
} // namespace

class TestTakes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Three sentences of ten words: the second passed over, the third's first
    // half read twice after going back, and a pause before its last words.
    void skippedAndRereadSentences()
    {
        Reading r(30);
        r.read(10, 0.4);
        r.jump(22, 0.8); // found again two words into the third sentence
        r.read(25, 0.4);
        r.jump(20, 0.2); // back to the third sentence's start
        r.read(26, 0.4);
        r.now += 2.0;
        r.read(30, 0.4);
        const std::optional<Take> take = r.recorder.finish();
        QVERIFY(take);
        QVERIFY(take->complete);
        const TakeReport report(*take);
        QCOMPARE(report.skipped(), (QList<Span>{{10, 20}}));
        QCOMPARE(report.reread(), (QList<Span>{{20, 25}}));
        QCOMPARE(report.wordsRead(), qsizetype(20));
        QCOMPARE(take->backs.size(), 1);
        QCOMPARE(take->backs.first().from, qsizetype(25));
        QCOMPARE(take->backs.first().to, qsizetype(20));
        const std::optional<Take::Pause> pause = report.longestPause();
        QVERIFY(pause);
        QCOMPARE(pause->before, qsizetype(26));
        QVERIFY(qAbs(pause->length - 2.4) < 1e-9);
        QCOMPARE(take->pauses.size(), 1);
        // Steady reading is 150 words a minute; just after going back nearly so
        // (the moment of going back is no reading), and not the time before.
        QCOMPARE(report.pace()[9], 150.0);
        QVERIFY(qAbs(report.pace()[22] - 150) < 15);
        QVERIFY(std::isnan(report.pace()[15]));

        // The CSV has a row per word; the word text comes from the script.
        QStringList words;
        for (int i = 0; i < 30; ++i)
            words << QStringLiteral("w%1").arg(i);
        words[0] = QStringLiteral("say \"hi\", then");
        const QList<QByteArray> rows = report.csv(words).split('\n');
        QCOMPARE(rows.first(), QByteArray("word,index,time,skipped,reread"));
        QCOMPARE(rows[1], QByteArray("\"say \"\"hi\"\", then\",0,0.400,0,0"));
        QCOMPARE(rows[11], QByteArray("w10,10,,1,0"));
        QCOMPARE(rows[21], QByteArray("w20,20,4.400,0,1"));
        // And the file form gives the same take back (to the millisecond).
        const std::optional<Take> back = Take::fromJson(take->toJson());
        QVERIFY(back);
        QCOMPARE(back->toJson(), take->toJson());
        QCOMPARE(back->reached.size(), take->reached.size());
    }

    void pace_data()
    {
        QTest::addColumn<double>("each");
        QTest::addColumn<int>("batch");
        QTest::addColumn<double>("wordsPerMinute");
        QTest::newRow("a word every 0.4 s") << 0.4 << 1 << 150.0;
        QTest::newRow("a word every 0.3 s") << 0.3 << 1 << 200.0;
        QTest::newRow("batches of three") << 0.4 << 3 << 150.0;
        QTest::newRow("batches of four, quick") << 0.25 << 4 << 240.0;
    }
    // A recogniser hands words over in batches: they still read at the pace they were said.
    void pace()
    {
        QFETCH(double, each);
        QFETCH(int, batch);
        QFETCH(double, wordsPerMinute);
        Reading r(120);
        r.now += 3; // start-up and the first words' delay are not reading
        while (r.recorder.position() < 120)
            r.jump(r.recorder.position() + batch, each * batch);
        const TakeReport report(*r.recorder.finish());
        QVERIFY(report.skipped().isEmpty());
        QVERIFY(report.take().pauses.isEmpty());
        QVERIFY2(qAbs(report.wordsPerMinute() - wordsPerMinute) < wordsPerMinute * 0.02,
                 qPrintable(QString::number(report.wordsPerMinute())));
        for (qsizetype w = 20; w < 120; w += 7)
            QVERIFY2(qAbs(report.pace()[w] - wordsPerMinute) < wordsPerMinute * 0.02,
                     qPrintable(QStringLiteral("%1: %2").arg(w).arg(report.pace()[w])));
    }

    // A take begins when follow mode plays from the first word, goes on through a
    // pause and ends at the last word, at back to start, at another script or at
    // an edit of its text.
    void takeBoundaries_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("recordingAfter");
        QTest::newRow("last word") << QStringLiteral("last") << true << false;
        QTest::newRow("back to start while playing") << QStringLiteral("back") << false << true;
        QTest::newRow("back to start paused") << QStringLiteral("rewind") << false << false;
        QTest::newRow("another script") << QStringLiteral("script") << false << false;
        QTest::newRow("text edited") << QStringLiteral("edit") << false << false;
    }
    void takeBoundaries()
    {
        QFETCH(QString, end);
        QFETCH(bool, complete);
        QFETCH(bool, recordingAfter);
        TakesRig r;
        QSignalSpy kept(&r.takes(), &TakeKeeper::takesChanged);
        r.model->playPause();
        QVERIFY(r.takes().recording());
        r.say(3);
        r.now += 1.2;         // the reader stops, then pauses the player for five minutes
        r.model->playPause(); // a pause of the player goes on with the take
        r.now += 300;
        r.model->playPause();
        QVERIFY(r.takes().recording());
        r.now += 1.0;
        r.say(4);
        // The hold is neither reading time nor a pause of the reader's.
        QCOMPARE(r.takes().recorder().wordsReached(), qsizetype(4));
        QCOMPARE(r.takes().recorder().elapsed(), 4.2);
        if (end == QLatin1String("last")) {
            r.say(10);
        } else if (end == QLatin1String("back")) {
            r.model->backToStart();
        } else if (end == QLatin1String("rewind")) {
            r.model->rewind();
        } else if (end == QLatin1String("script")) {
            r.model->store().add(QStringLiteral("Other"), QStringLiteral("a b c"));
        } else {
            Script edited = r.script;
            edited.text += QStringLiteral(" eleven");
            r.model->store().update(edited);
        }
        QCOMPARE(r.takes().recording(), recordingAfter);
        QCOMPARE(kept.size(), 1);
        const QList<Take> takes = TakeStore::read(r.takesFile());
        QCOMPARE(takes.size(), 1);
        QCOMPARE(takes.first().complete, complete);
        QCOMPARE(takes.first().reached.size(), complete ? 10 : 4);
        QVERIFY(takes.first().pauses.isEmpty());
        QVERIFY(takes.first().duration < (complete ? 8.0 : 5.0));
    }

    // The take is made of the words the recogniser heard, at the moments they
    // were said: the words passed over are struck out, and the words around them
    // are timed by the sound, not by when the text moved.
    void heardWordsMakeTheTake()
    {
        TakesRig r;
        r.model->playPause();
        const auto words = [](const char *list) { return QString::fromLatin1(list).split(u' '); };
        r.now += 2;
        r.tracker().handleWords(words("one two three"), true, {1.0, 0.6, 0.2});
        QCOMPARE(r.tracker().spoken(), qsizetype(3));
        // On from "nine" a tenth of a second after "three": too soon to have
        // said the five words between.
        r.now += 0.6;
        r.tracker().handleWords(words("one two three nine ten"), true, {2.6, 2.2, 1.8, 0.7, 0.2});
        QCOMPARE(r.tracker().spoken(), qsizetype(10));
        const QList<Take> takes = TakeStore::read(r.takesFile());
        QCOMPARE(takes.size(), 1);
        const TakeReport report(takes.first());
        QCOMPARE(report.skipped(), (QList<Span>{{3, 8}}));
        QCOMPARE(report.wordsRead(), qsizetype(5));
        const QList<Take::Reach> &reached = takes.first().reached;
        QCOMPARE(reached.size(), 5);
        QCOMPARE(reached[0].at, 1.0);
        QCOMPARE(reached[2].at, 1.8);
        QCOMPARE(reached[3].word, qsizetype(8));
        QCOMPARE(reached[3].at, 1.9);
        QCOMPARE(reached[4].at, 2.4);
        QVERIFY(takes.first().pauses.isEmpty());
    }

    // A sentence passed over, too long for the text to follow at once: the
    // words said after it are read and the sentence is struck out, wherever
    // the text caught up with the reader.
    void sentencePassedOver()
    {
        TakesRig r;
        Script edited = r.script;
        edited.text = QStringLiteral("Thank you all for coming tonight. Speed means nothing if we "
                                     "lose the trust of the people we serve. Reliability is what "
                                     "they remember most of all, and what they tell others.");
        r.model->store().update(edited);
        r.model->playPause();
        QStringList heard;
        QList<double> ages;
        // Says `words` one every 0.4 s, handed on as one recognition result from
        // the task's start a second after the last of them.
        constexpr double lag = 1.0;
        const auto say = [&](const char *words) {
            const QStringList more = QString::fromLatin1(words).split(u' ');
            for (double &age : ages)
                age += 0.4 * double(more.size());
            for (qsizetype i = 0; i < more.size(); ++i)
                ages.append(0.4 * double(more.size() - 1 - i) + lag);
            heard += more;
            r.now += 0.4 * double(more.size());
            r.tracker().handleWords(heard, true, ages);
        };
        say("thank you all for coming tonight");
        QCOMPARE(r.tracker().spoken(), qsizetype(6));
        // A breath, time enough to have said a few words of the next sentence.
        r.now += 1.5;
        for (double &age : ages)
            age += 1.5;
        for (const char *words : {"reliability is what", "they remember", "most of", "all and"})
            say(words);
        QVERIFY2(r.tracker().spoken() >= 25, qPrintable(QString::number(r.tracker().spoken())));
        r.model->playPause();
        r.takes().endTake();
        const QList<Take> takes = TakeStore::read(r.takesFile());
        QCOMPARE(takes.size(), 1);
        const TakeReport report(takes.first());
        QCOMPARE(report.skipped(), (QList<Span>{{6, 19}}));
        QCOMPARE(report.words()[19].reads, 1); // "Reliability"
        QCOMPARE(report.words()[18].reads, 0); // "serve."
    }

    // A reader who reads a sentence again without moving the text back: its
    // words, heard again in order, are read twice.
    void rereadHeardWithoutGoingBack_data()
    {
        QTest::addColumn<QString>("again");
        QTest::addColumn<QList<Span>>("reread");
        QTest::newRow("heard again in order")
            << QStringLiteral("three four five six seven eight") << QList<Span>{{2, 7}};
        QTest::newRow("its last word unheard")
            << QStringLiteral("three four five six eight") << QList<Span>{{2, 7}};
        QTest::newRow("a word misheard")
            << QStringLiteral("two three four five heaven seven eight") << QList<Span>{{1, 7}};
        QTest::newRow("too few words to tell")
            << QStringLiteral("five six seven eight") << QList<Span>{};
    }
    void rereadHeardWithoutGoingBack()
    {
        QFETCH(QString, again);
        QFETCH(QList<Span>, reread);
        TakesRig r;
        r.model->playPause();
        // Words said 0.4 s apart, the newest 0.2 s ago.
        const auto ages = [](qsizetype n) {
            QList<double> out;
            for (qsizetype i = n - 1; i >= 0; --i)
                out.append(0.2 + 0.4 * double(i));
            return out;
        };
        QStringList heard = QStringLiteral("one two three four five six seven").split(u' ');
        r.now += 4;
        r.tracker().handleWords(heard, true, ages(heard.size()));
        QCOMPARE(r.tracker().spoken(), qsizetype(7));
        heard += again.split(u' ');
        r.now += 3;
        r.tracker().handleWords(heard, true, ages(heard.size()));
        QCOMPARE(r.tracker().spoken(), qsizetype(8));
        r.model->playPause();
        r.takes().endTake();
        const QList<Take> takes = TakeStore::read(r.takesFile());
        QCOMPARE(takes.size(), 1);
        const TakeReport report(takes.first());
        QCOMPARE(report.reread(), reread);
        QVERIFY(report.skipped().isEmpty());
        QCOMPARE(takes.first().reached.last().word, qsizetype(7));
        QCOMPARE(takes.first().reached.last().at, 6.8);
    }

    // Playing from the middle, with follow mode off or with the setting off
    // records nothing; switching the setting off drops the take under way.
    void noTakeWhenNotAsked()
    {
        {
            TakesRig r;
            r.tracker().load(r.script.text);
            r.tracker().setSpoken(5);
            r.model->playPause();
            QVERIFY(!r.takes().recording());
        }
        {
            TakesRig r;
            r.model->prefs().setFollow(false);
            r.model->playPause();
            QVERIFY(!r.takes().recording());
        }
        {
            TakesRig r;
            r.model->playPause();
            r.say(3);
            r.model->prefs().set<Prefs::Key::KeepTakes>(false);
            QVERIFY(!r.takes().recording());
            r.say(10);
            r.model->backToStart();
            r.model->playPause();
            QVERIFY(!r.takes().recording());
            QVERIFY(!QFile::exists(r.takesFile()));
        }
    }

    void storeKeepsTheLastTen()
    {
        QTemporaryDir dir;
        const QUuid id = QUuid::createUuid();
        {
            TakeStore store(dir.path());
            for (int n = 1; n <= 12; ++n)
                QVERIFY(store.add(madeTake(id, n)));
            QCOMPARE(store.takes(id).size(), TakeStore::kept);
        }
        TakeStore again(dir.path());
        const QList<Take> takes = again.takes(id);
        QCOMPARE(takes.size(), TakeStore::kept);
        QCOMPARE(takes.first().recordedAt, 3.0);
        QCOMPARE(takes.last().recordedAt, 12.0);
        QCOMPARE(takes.last(), madeTake(id, 12));
    }

    // A takes file that cannot be read, whole or in part, never costs the scripts or
    // a take: its good takes count, and before the next take replaces it the file is
    // moved aside with every byte it had.
    void damagedTakesFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("goodTakes");
        const QByteArray good = QJsonDocument(madeTake(QUuid::createUuid(), 1, 10).toJson())
                                    .toJson(QJsonDocument::Compact);
        QTest::newRow("not JSON") << QByteArray("{ not json") << 0;
        QTest::newRow("one bad record") << "[" + good + R"(,{"words":"many"}])" << 1;
    }
    void damagedTakesFileIsKeptAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, goodTakes);
        TakesRig r;
        const QByteArray scripts = readAll(r.model->store().url());
        writeAll(r.takesFile(), content);
        QCOMPARE(r.takes().takes(r.script.id).size(), goodTakes);
        r.model->playPause();
        r.say(10);
        QCOMPARE(readAll(r.model->store().url()), scripts);
        QCOMPARE(TakeStore::read(r.takesFile()).size(), goodTakes + 1);
        QCOMPARE(r.takes().lastTake()->reached.size(), 10);
        const QString aside = r.takes().store().setAsidePath();
        QVERIFY(!aside.isEmpty());
        QCOMPARE(readAll(aside), content);
        // Set aside once: the next take only replaces the good file.
        r.model->backToStart();
        r.model->playPause();
        r.say(10);
        QCOMPARE(TakeStore::read(r.takesFile()).size(), goodTakes + 2);
        QCOMPARE(QDir(QFileInfo(aside).path()).entryList(QDir::Files).size(), 2);
    }

    // A real full disk (a tmpfs; needs root): a take that cannot be written leaves
    // the file as it was, and is written with the next take once there is room.
    void fullDiskKeepsTheTakesFile_data()
    {
        QTest::addColumn<bool>("someRoom"); // almost enough; else full to the last byte
        QTest::newRow("disk full") << false;
        QTest::newRow("room for all but the new take") << true;
    }
    void fullDiskKeepsTheTakesFile()
    {
        QFETCH(bool, someRoom);
        QTemporaryDir dir;
        const QString folder = dir.path();
        const auto run = [](const QStringList &args) {
            QProcess p;
            p.start(QStringLiteral("mount"), args);
            return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit &&
                   p.exitCode() == 0;
        };
        if (!run({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                  QStringLiteral("size=1m"), QStringLiteral("tmpfs"), folder}))
            QSKIP("cannot mount a tmpfs here (needs root)");
        const auto unmount =
            qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {folder}); });
        const QUuid id = QUuid::createUuid();
        TakeStore store(folder);
        for (int n = 1; n <= 3; ++n)
            QVERIFY(store.add(madeTake(id, n)));
        const QByteArray before = readAll(store.pathFor(id));
        QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(4096, 'f')) == 4096) {
        }
        QVERIFY(filler.resize(filler.size() - (someRoom ? before.size() : 0)));

        QVERIFY(!store.add(madeTake(id, 4)));
        QCOMPARE(readAll(store.pathFor(id)), before);
        QCOMPARE(store.takes(id).size(), 4); // kept in memory
        QVERIFY(filler.remove());
        QVERIFY(store.add(madeTake(id, 5)));
        QCOMPARE(TakeStore::read(store.pathFor(id)).size(), 5);
    }

    // Deleting a script deletes its takes; putting it back brings them back.
    void takesGoWithTheirScript()
    {
        TakesRig r;
        r.model->store().add(QStringLiteral("Other"), QStringLiteral("a b c"));
        r.model->store().setCurrentId(r.script.id);
        r.model->playPause();
        r.say(10);
        QVERIFY(QFile::exists(r.takesFile()));
        const qsizetype index = r.model->store().scripts().indexOf(*r.model->store().current());
        r.model->store().remove(r.script.id);
        QVERIFY(!QFile::exists(r.takesFile()));
        QVERIFY(r.takes().takes(r.script.id).isEmpty());
        r.model->store().restore(r.script, index);
        QCOMPARE(TakeStore::read(r.takesFile()).size(), 1);
    }

    // A writer killed at any moment leaves a whole file: the takes before or after.
    void killedWriterLeavesAWholeFile()
    {
        QTemporaryDir dir;
        const QUuid id = QUuid::createUuid();
        const QString path = TakeStore(dir.path()).pathFor(id);
        for (int round = 0; round < 12; ++round) {
            QProcess writer;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("SOLVANE_TAKE_WRITER"), dir.path());
            env.insert(QStringLiteral("SOLVANE_TAKE_ID"), id.toString());
            writer.setProcessEnvironment(env);
            writer.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(writer.waitForStarted());
            // The first round lets the writer keep its first take, however
            // slowly it starts (under a sanitiser on a busy machine that can
            // take longer than every delay below); the file must stay whole
            // through all the kills that follow.
            if (round == 0)
                QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 20000);
            QTest::qWait(40 + 23 * round % 110);
            ::kill(pid_t(writer.processId()), SIGKILL);
            writer.waitForFinished();
            const QJsonDocument doc = QJsonDocument::fromJson(readAll(path));
            QVERIFY2(doc.isArray(), "the takes file must always decode");
            QVERIFY(!doc.array().isEmpty() && doc.array().size() <= TakeStore::kept);
            for (const QJsonValue &v : doc.array())
                QVERIFY(Take::fromJson(v.toObject()).has_value());
        }
    }
};

// Run as a child by the kill test: keeps long takes as fast as it can.
static int runWriter(const QString &folder, const QUuid &id)
{
    TakeStore store(folder);
    for (int n = 0;; ++n)
        store.add(madeTake(id, n, 20000));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray writer = qgetenv("SOLVANE_TAKE_WRITER");
    if (!writer.isEmpty())
        return runWriter(QString::fromLocal8Bit(writer),
                         QUuid::fromString(QString::fromLatin1(qgetenv("SOLVANE_TAKE_ID"))));
    TestTakes test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_takes.moc"
