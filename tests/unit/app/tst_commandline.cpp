/*
 * Checks how CommandLine::parse() sorts argument lists and how RemoteCommands acts on the requests
 * that come out of them. One table pairs argument lists with the kind and the exact command, error
 * text or file that must result. The dispatch tests hand JSON requests straight to the dispatcher,
 * with a Recorder in place of the running application, then compare the calls it noted and the
 * replies. Error messages and the sequence of calls are compared literally, so a change of wording
 * or of the command table's order has to be repeated here.
 */
#include <QDir>
#include <QJsonArray>
#include <QTest>

#include "app/commandline.h"
#include "app/remotecommands.h"
#include "app/remoteprotocol.h"

using Kind = CommandLine::Parsed::Kind;
// QTest keeps the cells of a data table by meta type, so the enum needs this before it can be a
// column. The macro has to stand outside the class.
Q_DECLARE_METATYPE(Kind)

// The command line both programs parse, and the running instance's dispatch,
// both driven by the one command table.
class TestCommandLine : public QObject {
    Q_OBJECT

    // Records what the remote control asked for.
    class Recorder final : public RemoteTarget {
    public:
        // Calls in the order they came, each as one string of name and value, so that a whole run
        // compares as one list. status() adds nothing here.
        QStringList calls;
        // Empty makes importFiles() report success; any text makes it report failure with that
        // text as the reason.
        QString importNote;
        QString refusal; // what run() answers
        QString run(UserAction action, const QString &value) override
        {
            // Trimming removes the space left over when there is no value: "faster" is noted, not
            // "faster ".
            calls << (QLatin1String(UserActions::of(action).name) + u' ' + value).trimmed();
            return refusal;
        }
        void activate(const QString &token) override
        {
            calls << (QStringLiteral("activate ") + token).trimmed();
        }
        void quit() override { calls << QStringLiteral("quit"); }
        // There is no "ok" in this object. dispatchRefusals() expects one in the reply, so
        // dispatch() has to add it to what the target returns.
        QJsonObject status() override { return {{QStringLiteral("playing"), true}}; }
        QJsonObject remoteUrl() override
        {
            calls << QStringLiteral("remoteUrl");
            return RemoteProtocol::reply(true);
        }
        QJsonObject prompterViewUrl() override
        {
            calls << QStringLiteral("prompterViewUrl");
            return RemoteProtocol::reply(true);
        }
        QJsonObject lastTake() override
        {
            calls << QStringLiteral("lastTake");
            return RemoteProtocol::reply(true);
        }
        QJsonObject listScripts() override
        {
            calls << QStringLiteral("listScripts");
            return RemoteProtocol::reply(true);
        }
        void importFiles(const QStringList &files, Finish finish) override
        {
            // The + binds before the <<, so the prefix and the joined files make a single entry.
            calls << QStringLiteral("import ") + files.join(u',');
            // Finishing before the return means a caller can read the reply as soon as
            // dispatchLong() is back, with no event loop. The tests below rely on that.
            finish(RemoteProtocol::reply(importNote.isEmpty(), importNote));
        }
    };

private Q_SLOTS:
    void parses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Kind>("kind");
        // What this holds depends on the kind: command and value for Remote, the message for
        // Error, the file for ExtractText. For the other kinds it is empty and not compared.
        QTest::addColumn<QString>("commandOrError");

        auto row = [](const char *name, QStringList args, Kind kind, const QString &what) {
            // parse() is given the program's name first, as main() gets it. The list is taken by
            // value, so the rows can leave the name out.
            args.prepend(QStringLiteral("solvane"));
            QTest::newRow(name) << args << kind << what;
        };
        row("nothing starts", {}, Kind::Start, {});
        row("a remote command", {"--play-pause"}, Kind::Remote, "play-pause");
        row("status", {"--status"}, Kind::Remote, "status");
        // Alone, --faster would be a remote command; the -h after it still turns the whole line
        // into a request for help.
        row("help wins wherever it is", {"--faster", "-h"}, Kind::Help, {});
        row("version", {"--version"}, Kind::Version, {});
        row("the listing for man pages", {"--help-all-commands"}, Kind::ListOptions, {});
        row("demo starts", {"-demoSpoken", "12"}, Kind::Start, {});
        row("Qt's own single-dash options start", {"-platform", "xcb"}, Kind::Start, {});
        row("extract text", {"--extract-text", "a.pdf"}, Kind::ExtractText, "a.pdf");
        row("unknown option", {"--fly"}, Kind::Error, "Unknown option: --fly\nTry solvane --help.");
        // The dispatcher does know "activate", as tableDrivesDispatchAndHelp() shows, but a user
        // who types it gets the same answer as for an unknown option.
        row("activate is not an option", {"--activate"}, Kind::Error,
            "Unknown option: --activate\nTry solvane --help.");
        row("stray argument", {"--faster", "now"}, Kind::Error, "--faster takes no arguments.");
        row("two commands", {"--faster", "--slower"}, Kind::Error,
            "--faster takes no other options.");
        row("import without files", {"--import"}, Kind::Error, "--import needs at least one file.");
        row("extract text without a file", {"--extract-text"}, Kind::Error,
            "--extract-text takes one file.");
        row("extract text of two files", {"--extract-text", "a", "b"}, Kind::Error,
            "--extract-text takes one file.");
        // The title is one argument with a space in it, as a shell passes a quoted text. The next
        // row has the same words as two arguments, and these are refused, not joined.
        row("a title, spaces and all", {"--script", "My talk"}, Kind::Remote, "script My talk");
        row("a title in two words", {"--script", "My", "talk"}, Kind::Error,
            "--script takes one value (quote one with spaces): --script TITLE-OR-ID");
        row("no title", {"--script"}, Kind::Error, "--script needs a value: --script TITLE-OR-ID");
        // A blank value is not a missing one: it gets past the "needs a value" check of the row
        // above and fails on its content.
        row("a blank title", {"--script", " "}, Kind::Error,
            "--script takes a script's title or id.");
        row("speed", {"--speed", "12.5"}, Kind::Remote, "speed 12.5");
        row("speed with =", {"--speed=12"}, Kind::Remote, "speed 12");
        row("no speed", {"--speed"}, Kind::Error, "--speed needs a value: --speed N");
        // The = sign supplies a value, though an empty one, so the message is the one about the
        // range, with nothing between the quotes.
        row("an empty speed", {"--speed="}, Kind::Error,
            "--speed takes a number from 1 to 20, not “”.");
        // The lower bound belongs to the range: 1 is accepted, while 21 in the next row is past
        // the upper bound of 20.
        row("the slowest speed", {"--speed", "1"}, Kind::Remote, "speed 1");
        row("too fast", {"--speed", "21"}, Kind::Error,
            "--speed takes a number from 1 to 20, not “21”.");
        row("a speed that is no number", {"--speed", "fast"}, Kind::Error,
            "--speed takes a number from 1 to 20, not “fast”.");
        row("a mode", {"--mode", "follow"}, Kind::Remote, "mode follow");
        // Case counts: "voice" is among the accepted words, "Voice" is refused.
        row("a mode there is not", {"--mode", "Voice"}, Kind::Error,
            "--mode takes steady, voice or follow, not “Voice”.");
        row("clicks through the panel", {"--click-through", "on"}, Kind::Remote,
            "click-through on");
        row("click-through takes on or off", {"--click-through", "yes"}, Kind::Error,
            "--click-through takes on or off, not “yes”.");
        // The value is optional here, unlike for --speed or --script: this row and the next are
        // both accepted.
        row("full screen where it was", {"--fullscreen"}, Kind::Remote, "fullscreen");
        row("full screen on a screen", {"--fullscreen", "HDMI-1"}, Kind::Remote,
            "fullscreen HDMI-1");
        row("show takes nothing", {"--show", "now"}, Kind::Error, "--show takes no arguments.");
        row("the scripts", {"--list-scripts"}, Kind::Remote, "list-scripts");
    }
    void parses()
    {
        QFETCH(QStringList, args);
        QFETCH(Kind, kind);
        QFETCH(QString, commandOrError);
        const CommandLine::Parsed p = CommandLine::parse(args);
        QCOMPARE(p.kind, kind);
        // Rebuilds one string from the request: "--speed 12.5" gives command "speed" and value
        // "12.5", compared as "speed 12.5". toString() is empty for a JSON number, so this also
        // requires that the value travels as a string.
        if (kind == Kind::Remote)
            QCOMPARE((p.request.value(QLatin1String("command")).toString() + u' ' +
                      p.request.value(QLatin1String("value")).toString())
                         .trimmed(),
                     commandOrError);
        if (kind == Kind::Error)
            QCOMPARE(p.error, commandOrError);
        if (kind == Kind::ExtractText)
            QCOMPARE(p.file, commandOrError);
    }

    // A relative path only has meaning in the folder where the command was typed, and the instance
    // that receives the request may run in another. An absolute path goes through unchanged.
    void importSendsAbsolutePaths()
    {
        const CommandLine::Parsed p =
            CommandLine::parse({QStringLiteral("solvane"), QStringLiteral("--import"),
                                QStringLiteral("a.txt"), QStringLiteral("/tmp/b.pdf")});
        QCOMPARE(p.kind, Kind::Remote);
        const QJsonArray files = p.request.value(QLatin1String("files")).toArray();
        // A wrong count ends the test here, before the entries are read by index.
        QCOMPARE(files.size(), 2);
        QVERIFY(QDir::isAbsolutePath(files[0].toString()));
        // Only the end is compared, since the folder in front depends on where the test is run.
        QVERIFY(files[0].toString().endsWith(QLatin1String("/a.txt")));
        QCOMPARE(files[1].toString(), QStringLiteral("/tmp/b.pdf"));
    }

    // Every help line starts in one column, past the longest option, and no line
    // runs past 80 characters.
    void helpIsAligned()
    {
        const QStringList lines = CommandLine::helpText().split(u'\n');
        // Stays -1 until the first option line sets the column that the later ones must share.
        qsizetype column = -1;
        for (const QString &line : lines) {
            if (line.startsWith(u' '))
                QVERIFY2(line.size() <= 80, qPrintable(line));
            if (!line.startsWith(QLatin1String("  -")))
                continue;
            // The search starts after the two spaces and the dash, or the indent itself would be
            // found. In "  -h  Text" the gap is at 4 and the text starts at 6. Single spaces, as
            // between an option and its value's name, do not end the option.
            const qsizetype gap = line.indexOf(QLatin1String("  "), 3);
            QVERIFY2(gap > 0, qPrintable(line));
            qsizetype start = gap;
            while (start < line.size() && line[start] == u' ')
                ++start;
            if (column < 0)
                column = start;
            QVERIFY2(start == column, qPrintable(line));
        }
        // Fails if no option line was found at all, in which case the loop would have checked
        // nothing.
        QVERIFY(column > 0);
        QVERIFY(!CommandLine::helpText().contains(QLatin1String("demoSpoken")));
    }

    // Every command the table sends reaches its handler; help and the option
    // listing name every option a user may give, and only those.
    void tableDrivesDispatchAndHelp()
    {
        Recorder target;
        for (const RemoteCommands::Command &c : RemoteCommands::all()) {
            // The table holds bare names; singleDash decides how the option is written.
            const QString option = QLatin1String(c.singleDash ? "-" : "--") + QLatin1String(c.name);
            // The space or line break after the name keeps a longer option from counting as a
            // shorter one: "--help" must not be found in "--help-all-commands". Comparing with
            // !c.hidden checks both ways, that shown options are there and hidden ones are not.
            QCOMPARE(CommandLine::helpText().contains(option + u' ') ||
                         CommandLine::helpText().contains(option + u'\n'),
                     !c.hidden);
            QCOMPARE(CommandLine::optionList().contains(option + u'\t'), !c.hidden);
            if (!RemoteCommands::sentToInstance(c))
                continue;
            // Each command gets the same argument. Those that take no value must have it dropped
            // by request(), because dispatch() refuses a value where none belongs.
            const QJsonObject request = RemoteCommands::request(c, {"x.txt"});
            QJsonObject reply;
            // dispatchLong() returns false for a command that is not a long one, and the plain
            // dispatch() then has to answer it.
            if (!RemoteCommands::dispatchLong(target, request,
                                              [&reply](const QJsonObject &r) { reply = r; }))
                reply = RemoteCommands::dispatch(target, request);
            QVERIFY2(reply.value(QLatin1String("ok")).toBool(), c.name);
        }
        // The table's order, so a new command sent to the instance needs its entry at the matching
        // place. "speed x.txt" shows that dispatch() passes values on without checking them, and
        // the import's file has become absolute. Status is answered but leaves no entry.
        QCOMPARE(target.calls,
                 (QStringList{"play-pause",
                              "toggle-panel",
                              "back-to-start",
                              "next-paragraph",
                              "previous-paragraph",
                              "faster",
                              "slower",
                              "next-marker",
                              "previous-marker",
                              "script x.txt",
                              "speed x.txt",
                              "mode x.txt",
                              "show",
                              "hide",
                              "fullscreen x.txt",
                              "panel",
                              "marker x.txt",
                              "click-through x.txt",
                              "quit",
                              QStringLiteral("import ") + QDir::current().filePath("x.txt"),
                              "listScripts",
                              "remoteUrl",
                              "prompterViewUrl",
                              "lastTake",
                              "activate"}));
        // A second start passes on the desktop's permission to take the focus.
        target.calls.clear();
        QVERIFY(RemoteCommands::dispatch(target,
                                         {{"command", "activate"}, {"activationToken", "kwin-42"}})
                    .value(QLatin1String("ok"))
                    .toBool());
        // With a token the entry carries it; the loop's request had none and left a bare
        // "activate".
        QCOMPARE(target.calls, QStringList{"activate kwin-42"});
    }

    // A refusal is a reply with ok false and a reason. Whole objects are compared, so an
    // additional key would fail too.
    void dispatchRefusals()
    {
        Recorder target;
        target.importNote = QStringLiteral("No text could be read from: a.pdf");
        auto dispatch = [&target](const QJsonObject &request) {
            return RemoteCommands::dispatch(target, request);
        };
        QCOMPARE(dispatch({{"command", "format-disk"}}),
                 RemoteProtocol::reply(false, QStringLiteral("Unknown command: format-disk")));
        // Options the command line answers itself are not commands on the wire.
        QCOMPARE(dispatch({{"command", "extract-text"}}),
                 RemoteProtocol::reply(false, QStringLiteral("Unknown command: extract-text")));
        // An import is a long command: answered later, never by the plain dispatch.
        auto dispatchLong = [&target](const QJsonObject &request) {
            QJsonObject reply;
            const bool isLong = RemoteCommands::dispatchLong(
                target, request, [&reply](const QJsonObject &r) { reply = r; });
            // An empty object stands for "not a long command", which no real reply can be mistaken
            // for.
            return isLong ? reply : QJsonObject{};
        };
        // The message is the usage text and not importNote, so the empty list is refused before
        // importFiles() is called.
        QCOMPARE(dispatchLong({{"command", "import"}}),
                 RemoteProtocol::reply(false, QStringLiteral("--import needs at least one file.")));
        QCOMPARE(dispatchLong({{"command", "import"}, {"files", QJsonArray{"/a.pdf"}}}),
                 RemoteProtocol::reply(false, target.importNote));
        QCOMPARE(dispatchLong({{"command", "status"}}), QJsonObject{});
        // What the instance refuses comes back with its reason; a value where
        // none belongs is refused before anything runs.
        target.refusal = QStringLiteral("No script is titled “Keynot”. Scripts: “Keynote”.");
        // A text returned by run() becomes the reason of a failed reply; an empty one means
        // success.
        QCOMPARE(dispatch({{"command", "script"}, {"value", "Keynot"}}),
                 RemoteProtocol::reply(false, target.refusal));
        target.calls.clear();
        // The refusal set above is still in place, so getting this message instead shows that the
        // value is checked before run() is asked.
        QCOMPARE(dispatch({{"command", "faster"}, {"value", "3"}}),
                 RemoteProtocol::reply(false, QStringLiteral("--faster takes no value.")));
        QVERIFY(target.calls.isEmpty());
        QVERIFY(!dispatch({{"command", "import"}}).value(QLatin1String("ok")).toBool());
        const QJsonObject status = dispatch({{"command", "status"}});
        QVERIFY(status.value(QLatin1String("ok")).toBool());
        QVERIFY(status.value(QLatin1String("playing")).toBool());
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
