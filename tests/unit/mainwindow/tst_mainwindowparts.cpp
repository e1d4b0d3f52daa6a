#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <cmath>

#include "core/cuenotes.h"
#include "core/wordtracker.h"
#include "mainwindowfixture.h"
#include "sourceplurals.h"
#include "tmpfsmount.h"
#include "ui/mainwindow/editorcolumn.h"
#include "ui/mainwindow/focusringstyle.h"
#include "ui/mainwindow/readingtimeline.h"
#include "ui/mainwindow/scripteditor.h"
#include "ui/mainwindow/scriptshare.h"
#include "ui/mainwindow/windowplace.h"
#include "ui/mainwindow/wordcounts.h"

class TestMainWindowParts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(installSourcePlurals()); }
    void readingTime_data();
    void readingTime();
    void wordsPerMinute();
    void windowPlace_data();
    void windowPlace();
    void defaultButtonShowsItsFocus();
    void fileNames_data();
    void fileNames();
    void mailtoCarriesTitleAndTextIntact();
    void shareRoutes();
    void textFileOnAFullDiskKeepsTheOldOne();
    void scriptEqualityAfterSmallEditsIsCanonical();
    void wordCountAfterEditsMatchesAFullCount();
    void trackerReloadAfterEditsMatchesAFullSplit();
    void cueNotesStayOutThroughEdits();
    void editorBreaksLongRunsAnywhere();
};

// The rows fix two formulas. Time at the speed is the content height less half the view, divided
// by points per second: (702 + 39 - 39) / 15.6 gives 45 seconds. Time aloud counts 150 words a
// minute, so 10 words take 4 seconds.
void TestMainWindowParts::readingTime_data()
{
    // Rows are streamed in this column order and with exactly these types. That is why the word
    // counts are wrapped in qsizetype: a plain int would not match the column and Qt Test would
    // stop.
    QTest::addColumn<bool>("hasScript");
    QTest::addColumn<qsizetype>("words");
    QTest::addColumn<double>("contentHeight");
    QTest::addColumn<double>("viewHeight");
    QTest::addColumn<double>("speed");
    QTest::addColumn<bool>("steady");
    QTest::addColumn<QString>("line");
    // Line height 26 throughout: speed 6 moves 15.6 points a second.
    QTest::newRow("example")
        << true << qsizetype(150) << 15.6 * 45 + 39 << 78.0 << 6.0 << true
        << QStringLiteral("150 words · about 0:45 at this speed (about 1:00 to read aloud)");
    // Where no time at the speed can be told, the words and the time aloud still can.
    const QString tenWords = QStringLiteral("10 words · about 0:04 to read aloud");
    QTest::newRow("not measured") << true << qsizetype(10) << 0.0 << 78.0 << 6.0 << true
                                  << tenWords;
    QTest::newRow("negative height")
        << true << qsizetype(10) << -5.0 << 78.0 << 6.0 << true << tenWords;
    // A speed of zero would divide by zero, so the part about the speed has to be dropped, not
    // shown as an endless time.
    QTest::newRow("speed 0") << true << qsizetype(10) << 500.0 << 78.0 << 0.0 << true << tenWords;
    QTest::newRow("negative speed")
        << true << qsizetype(10) << 500.0 << 78.0 << -3.0 << true << tenWords;
    // Every comparison with NaN is false, so a check for speeds at or below zero does not catch
    // this one.
    QTest::newRow("speed not a number")
        << true << qsizetype(10) << 500.0 << 78.0 << std::nan("") << true << tenWords;
    // An empty line is expected here, not "0 words", although height and speed are both usable.
    QTest::newRow("no script") << false << qsizetype(0) << 500.0 << 78.0 << 6.0 << true
                               << QString();
    // Text that fits on the screen does not scroll: no "about 0:00" at the speed.
    QTest::newRow("shorter than half the view")
        << true << qsizetype(1) << 30.0 << 78.0 << 6.0 << true
        << QStringLiteral("1 word · about 0:00 to read aloud");
    // Follow and voice mode: the reader sets the pace, the speed says nothing.
    QTest::newRow("follow or voice")
        << true << qsizetype(150) << 15.6 * 45 + 39 << 78.0 << 6.0 << false
        << QStringLiteral("150 words · about 1:00 to read aloud");
    // Speed 1 moves 2.6 points a second and the view height is 0, leaving 3725.9 seconds. The
    // fraction is cut, not rounded, giving 62:05, and minutes run past 59 without turning into
    // hours.
    QTest::newRow("truncated seconds, over an hour")
        << true << qsizetype(9000) << 2.6 * 3725.9 << 0.0 << 1.0 << true
        << QStringLiteral("9000 words · about 62:05 at this speed (about 60:00 to read aloud)");
}

void TestMainWindowParts::readingTime()
{
    QFETCH(bool, hasScript);
    QFETCH(qsizetype, words);
    QFETCH(double, contentHeight);
    QFETCH(double, viewHeight);
    QFETCH(double, speed);
    QFETCH(bool, steady);
    QFETCH(QString, line);
    // The order here must follow the fields of Inputs: several neighbours are doubles, so swapping
    // two would still compile.
    ReadingTimeLine::Inputs in{hasScript, words, contentHeight, viewHeight, 26.0, speed, steady};
    QCOMPARE(ReadingTimeLine::text(in), line);
}

void TestMainWindowParts::wordsPerMinute()
{
    // Speed 6 is 0.6 lines a second: 36 lines a minute of 5 words each.
    QCOMPARE(ReadingTimeLine::wordsPerMinute(6, 50, 10), std::optional<double>(180));
    QCOMPARE(ReadingTimeLine::wordsPerMinute(0, 50, 10), std::nullopt);
    QCOMPARE(ReadingTimeLine::wordsPerMinute(6, 0, 10), std::nullopt);
    QCOMPARE(ReadingTimeLine::wordsPerMinute(6, 50, 0), std::nullopt);
    QCOMPARE(ReadingTimeLine::wordsPerMinute(std::nan(""), 50, 10), std::nullopt);

    // Where the line tells the time at this speed, the words a minute agree with
    // it: 47 words in the 13 s the line shows are about 217 a minute.
    ReadingTimeLine::Inputs in{true, 47, 26.0 * 8 + 39, 78.0, 26.0, 6.0, true};
    QCOMPARE(ReadingTimeLine::secondsAtSpeed(in), std::optional<long long>(13));
    QVERIFY(ReadingTimeLine::text(in).contains(QStringLiteral("about 0:13 at this speed")));
    QCOMPARE(std::lround(*ReadingTimeLine::wordsPerMinute(in, 9)), 217L);
    // Text that does not scroll has no time at the speed: the rate of its lines.
    in.contentHeight = 30;
    QCOMPARE(ReadingTimeLine::wordsPerMinute(in, 1), std::optional<double>(0.6 * 60 * 47));
}

void TestMainWindowParts::windowPlace_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QRect>("opened");
    // Two screens side by side: 1280 × 770 left of 1920 × 1080.
    QTest::newRow("on the first screen") << "200 120 820 580" << QRect(200, 120, 820, 580);
    QTest::newRow("on the second screen") << "1500 100 900 600" << QRect(1500, 100, 900, 600);
    QTest::newRow("mostly on the second") << "1100 100 900 600" << QRect(1280, 100, 900, 600);
    QTest::newRow("below every screen") << "100 2000 800 600" << QRect(100, 170, 800, 600);
    QTest::newRow("larger than its screen") << "0 0 1500 900" << QRect(0, 0, 1280, 770);
    QTest::newRow("on a screen that is gone") << "4000 100 800 600" << QRect(480, 100, 800, 600);
}

void TestMainWindowParts::windowPlace()
{
    QFETCH(QString, saved);
    QFETCH(QRect, opened);
    const QList<QRect> screens{{0, 0, 1280, 770}, {1280, 0, 1920, 1080}};
    const std::optional<QRect> place = WindowPlace::parse(saved);
    QVERIFY(place);
    QCOMPARE(WindowPlace::parse(WindowPlace::describe(*place)), place);
    QCOMPARE(WindowPlace::fitted(*place, screens), opened);
    // Nothing usable saved: nothing to restore.
    for (const char *bad : {"", "1 2 3", "a b c d", "0 0 0 600", "0 0 -5 600"})
        QVERIFY2(!WindowPlace::parse(QLatin1String(bad)), bad);
}

void TestMainWindowParts::defaultButtonShowsItsFocus()
{
    // The default button drawn with and without the keyboard's focus, in the
    // style the application runs with: the focus must show, on this button too.
    QStyle *base = QStyleFactory::create(QStringLiteral("Fusion"));
    QVERIFY(base);
    FocusRingStyle style(base);
    const auto draw = [&style](bool focused) {
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 120, 32);
        option.text = QStringLiteral("Play");
        option.features = QStyleOptionButton::DefaultButton;
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (focused)
            option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        option.palette = style.standardPalette();
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_PushButton, &option, &painter);
        return image;
    };
    const QImage plain = draw(false);
    const QImage focused = draw(true);
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            changed += plain.pixel(x, y) != focused.pixel(x, y);
    // A ring around the inside, not a pixel or two of the frame's shade.
    QVERIFY2(changed > 2 * (120 + 32), qPrintable(QString::number(changed)));
}

// Titles are free text, so the rows cover what a file name cannot hold. In "../a/b\c" the leading
// dots and slash vanish and each remaining separator becomes one space, so the name cannot point
// to another folder.
void TestMainWindowParts::fileNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("Keynote") << QStringLiteral("Keynote.txt");
    QTest::newRow("empty") << QString() << QStringLiteral("Untitled.txt");
    QTest::newRow("separators") << QStringLiteral("../a/b\\c") << QStringLiteral("a b c.txt");
    QTest::newRow("control") << QStringLiteral("x\ny\tz") << QStringLiteral("x y z.txt");
}

void TestMainWindowParts::fileNames()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(ScriptShare::fileName(title), name);
}

void TestMainWindowParts::mailtoCarriesTitleAndTextIntact()
{
    // These characters have a meaning of their own in a link's query: a bare & would start a new
    // field, and a bare + may be read as a space.
    const QString title = QStringLiteral("Q&A = 100% + more?");
    // Left unescaped, "body=x" could pass for a field and # would cut off the rest as a fragment.
    // The letters outside ASCII check the UTF-8 encoding.
    const QString text = QStringLiteral("line one & two\nbody=x #hash ünï");
    const std::optional<QUrl> url = ScriptShare::mailtoUrl(title, text);
    QVERIFY(url);
    QCOMPARE(url->scheme(), QStringLiteral("mailto"));
    const QUrlQuery query(*url);
    // Exactly two fields show that no & from the title or the text split the query. The body is
    // then expected with its line feed turned into CR LF, the line break of mail.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), title);
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("line one & two\r\nbody=x #hash ünï"));
    // A long script never becomes a cut-off link.
    QVERIFY(!ScriptShare::mailtoUrl(title, QString(ScriptShare::maxMailtoLength, u'a')));
}

// A real full disk (a tmpfs; needs root): a text file saved over an older one
// either holds the whole script or stays as it was, and the user hears why.
void TestMainWindowParts::textFileOnAFullDiskKeepsTheOldOne()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const TmpfsMount disk(folder);
    if (!disk.mounted())
        QSKIP("cannot mount a tmpfs here (needs root)");
    const QString path = QDir(folder).filePath(QStringLiteral("Keynote.txt"));
    QString error;
    QVERIFY(ScriptShare::saveTextFile(path, QStringLiteral("Keynote"), QStringLiteral("first"),
                                      &error));
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    while (filler.write(QByteArray(4096, 'f')) == 4096) {
    }

    QVERIFY(!ScriptShare::saveTextFile(path, QStringLiteral("Keynote"), QStringLiteral("second"),
                                       &error));
    QVERIFY2(error.contains(QStringLiteral("No space left on device")), qPrintable(error));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("Keynote\n\nfirst"));
}

void TestMainWindowParts::shareRoutes()
{
    QList<QUrl> opened;
    QList<MailDraft> drafts;
    MainWindowServices services;
    services.openUrl = [&opened](const QUrl &url, const std::function<void()> &) {
        opened.append(url);
    };
    services.composeMail = [&drafts](const MailDraft &d) {
        drafts.append(d);
        return true;
    };
    MainWindowFixture f(services);
    f.store().add(QStringLiteral("Short"), QStringLiteral("a few words"));

    f.view().copyToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Short\n\na few words"));

    f.view().sendByMail();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(QUrlQuery(opened.first()).queryItemValue(QStringLiteral("subject")),
             QStringLiteral("Short"));
    QVERIFY(drafts.isEmpty());

    const QString longText = QString(20000, u'w');
    f.store().add(QStringLiteral("Long"), longText);
    f.view().sendByMail();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(drafts.size(), 1);
    QCOMPARE(drafts.first().subject, QStringLiteral("Long"));
    QCOMPARE(drafts.first().attachmentName, std::optional<QString>(QStringLiteral("Long.txt")));
    QCOMPARE(drafts.first().attachmentText, QStringLiteral("Long\n\n") + longText);
}

// Every keystroke compares the edited script with the stored one; the comparison
// normalises only around the edit, and must still agree with normalising the whole.
void TestMainWindowParts::scriptEqualityAfterSmallEditsIsCanonical()
{
    const QStringList pieces = {
        QStringLiteral("a"), QStringLiteral("e"), QStringLiteral(" "), QStringLiteral("\u00E9"),
        QStringLiteral("e\u0301"), QStringLiteral("\u0323"), QStringLiteral("\u0301"),
        QStringLiteral("\u1EB9"), QStringLiteral("\U0001F600"), QStringLiteral("\u00F1"),
        QStringLiteral("n\u0303"), QStringLiteral("\n"),
        // a character outside the BMP that decomposes, and its parts
        QStringLiteral("\U0001D15E"), QStringLiteral("\U0001D157\U0001D165")};
    QRandomGenerator random(20240601);
    auto randomText = [&](int length) {
        QString t;
        for (int i = 0; i < length; ++i)
            t += pieces[random.bounded(int(pieces.size()))];
        return t;
    };
    int equalSeen = 0;
    for (int round = 0; round < 4000; ++round) {
        const QString a = randomText(random.bounded(1, 12));
        // b: a with a short stretch replaced, as typing or a canonical respelling does.
        QString b = a;
        const int at = random.bounded(int(b.size()) + 1);
        const int removed = random.bounded(std::min(3, int(b.size()) - at) + 1);
        b.replace(at, removed, randomText(random.bounded(3)));
        Script x{QUuid::createUuid(), QStringLiteral("t"), a, 1.0, {}};
        Script y = x;
        y.text = b;
        const bool expected = a.normalized(QString::NormalizationForm_D) ==
                              b.normalized(QString::NormalizationForm_D);
        if (expected)
            ++equalSeen;
        QVERIFY2((x == y) == expected, qPrintable(QStringLiteral("%1 | %2").arg(a, b)));
    }
    QVERIFY(equalSeen > 100); // the table did reach canonically equal pairs
}

// The list recounts only around an edit; the result must equal counting afresh,
// also next to characters that join with a neighbouring space or line feed.
void TestMainWindowParts::wordCountAfterEditsMatchesAFullCount()
{
    const QStringList pieces = {
        QStringLiteral("a"),      QStringLiteral("word"),   QStringLiteral(" "),
        QStringLiteral("  "),     QStringLiteral("\t"),     QStringLiteral("\n"),
        QStringLiteral("\r"),     QStringLiteral("\r\n"),   QStringLiteral("\u00A0"),
        QStringLiteral("\u0301"), QStringLiteral("\u0600"), QStringLiteral("\U0001F1EB"),
        QStringLiteral("é"),      QStringLiteral("\u200D"), QStringLiteral("x ")};
    QRandomGenerator random(7);
    auto randomText = [&](int length) {
        QString t;
        for (int i = 0; i < length; ++i)
            t += pieces[random.bounded(int(pieces.size()))];
        return t;
    };
    for (int round = 0; round < 5000; ++round) {
        const QString before = randomText(random.bounded(0, 16));
        QString after = before;
        const int at = random.bounded(int(after.size()) + 1);
        const int removed = random.bounded(std::min(4, int(after.size()) - at) + 1);
        after.replace(at, removed, randomText(random.bounded(3)));
        QCOMPARE(WordCounts::recount(before, Script::countWords(before), after),
                 Script::countWords(after));
    }
    // Through the cache, as the list uses it.
    WordCounts counts;
    Script s{QUuid::createUuid(), QStringLiteral("t"), QStringLiteral("one two"), 1.0, {}};
    QCOMPARE(counts.words(s), 2);
    s.text = QStringLiteral("one two three");
    QCOMPARE(counts.words(s), 3);
    s.text = QString();
    QCOMPARE(counts.words(s), 0);
}

// Every keystroke hands the text to the word tracker, which splits again only
// around the edit; its words and ranges must equal splitting the whole text.
void TestMainWindowParts::trackerReloadAfterEditsMatchesAFullSplit()
{
    const QStringList pieces = {
        QStringLiteral("a"),      QStringLiteral("Word"),       QStringLiteral(" "),
        QStringLiteral("  "),     QStringLiteral("\t"),         QStringLiteral("\n"),
        QStringLiteral("\r\n"),   QStringLiteral("\u00A0"),     QStringLiteral("\u0301"),
        QStringLiteral("\u0600"), QStringLiteral("\U0001F1EB"), QStringLiteral("é"),
        QStringLiteral("\u2014"), QStringLiteral("it's"),       QStringLiteral("x "),
        QStringLiteral(", ")};
    QRandomGenerator random(11);
    auto randomText = [&](int length) {
        QString t;
        for (int i = 0; i < length; ++i)
            t += pieces[random.bounded(int(pieces.size()))];
        return t;
    };
    // One tracker serves all rounds, so each load starts from the state the last one left and a
    // mistake in an earlier round can surface later.
    WordTracker tracker;
    QString text = randomText(30);
    tracker.load(text);
    for (int round = 0; round < 3000; ++round) {
        // A run of edits on one text, as typing makes them; now and then a new text.
        if (round % 200 == 0)
            text = randomText(random.bounded(0, 40));
        const int at = random.bounded(int(text.size()) + 1);
        const int removed = random.bounded(std::min(4, int(text.size()) - at) + 1);
        text.replace(at, removed, randomText(random.bounded(3)));
        tracker.load(text);
        // Splitting the whole text afresh gives the reference. Ranges are compared as well as
        // words, because an insertion near the start leaves later words the same but shifts their
        // positions.
        const WordMatching::Split whole = WordMatching::split(text);
        QCOMPARE(tracker.words(), whole.words);
        QCOMPARE(tracker.ranges(), whole.ranges);
    }
}

// Typing a bracket opens or closes a cue note far from the edit: the counts
// and the tracker's words, both kept up around edits, must still leave out
// exactly the words of the notes the whole text has.
void TestMainWindowParts::cueNotesStayOutThroughEdits()
{
    const QStringList pieces = {
        QStringLiteral("a"),   QStringLiteral("word"), QStringLiteral(" "),
        QStringLiteral("\n"),  QStringLiteral("["),    QStringLiteral("]"),
        QStringLiteral("[x]"), QStringLiteral("x "),   QStringLiteral("\r\n")};
    QRandomGenerator random(13);
    auto randomText = [&](int length) {
        QString t;
        for (int i = 0; i < length; ++i)
            t += pieces[random.bounded(int(pieces.size()))];
        return t;
    };
    WordCounts counts;
    WordTracker tracker;
    Script s{QUuid::createUuid(), QStringLiteral("t"), randomText(30), 1.0, {}};
    for (int round = 0; round < 3000; ++round) {
        if (round % 200 == 0)
            s.text = randomText(random.bounded(0, 40));
        const int at = random.bounded(int(s.text.size()) + 1);
        const int removed = random.bounded(std::min(4, int(s.text.size()) - at) + 1);
        s.text.replace(at, removed, randomText(random.bounded(3)));
        const QString blanked = CueNotes::blanked(s.text);
        QCOMPARE(counts.words(s), Script::countWords(blanked));
        tracker.load(s.text);
        const WordMatching::Split whole = WordMatching::split(blanked);
        QCOMPARE(tracker.words(), whole.words);
        QCOMPARE(tracker.ranges(), whole.ranges);
    }
    // Switched off, brackets count as text again.
    s.text = QStringLiteral("[one] two");
    QCOMPARE(counts.words(s), 1);
    counts.setSkipCueNotes(false);
    QCOMPARE(counts.words(s), 2);
}

// A run of letters without a space would take the editor seconds to lay out with
// lines that break only between words; such a text breaks its lines anywhere, set
// or typed, and comes back unchanged.
void TestMainWindowParts::editorBreaksLongRunsAnywhere()
{
    ScriptEditor editor;
    QPlainTextEdit *edit = editor.edit();
    const QString prose = QStringLiteral("Words with spaces between them.\n").repeated(400);
    const QString run(ScriptEditor::unbrokenRunLimit + 1, u'x');
    const struct {
        QString text;
        bool anywhere;
    } texts[] = {
        {prose, false},
        {prose + run, true},
        {QString(run).insert(run.size() / 2, u'\n'), false}, // two short runs
        {QString(ScriptEditor::unbrokenRunLimit, u'x') + QStringLiteral("\u00A0y"), true},
        {prose, false},
    };
    for (const auto &t : texts) {
        editor.setText(t.text);
        QCOMPARE(edit->wordWrapMode() == QTextOption::WrapAnywhere, t.anywhere);
        QCOMPARE(editor.text(), t.text);
    }
    // Pasted into a paragraph of words, and typed onto the end of a run.
    QTextCursor cursor(edit->document());
    cursor.setPosition(10);
    cursor.insertText(run.left(20));
    QCOMPARE(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    cursor.insertText(run);
    QCOMPARE(edit->wordWrapMode(), QTextOption::WrapAnywhere);
    editor.setText(QString(ScriptEditor::unbrokenRunLimit, u'x'));
    QCOMPARE(edit->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Y);
    QCOMPARE(edit->wordWrapMode(), QTextOption::WrapAnywhere);
}

QTEST_MAIN(TestMainWindowParts)
#include "tst_mainwindowparts.moc"
