/*
 * Checks the tables of user actions against the places that offer them: command line, remote
 * commands, phone page, GNOME shortcuts, hot keys and tray menu. For the actions with a hot key,
 * each row's flags say where it must appear, and the checks fail both when it is absent there and
 * when it turns up elsewhere. A recorder stands in for the running instance where only the choice
 * of action matters. The later tests run actions on a real model built by ModelRig and look at the
 * preferences, the panel, the engine and the script store afterwards.
 */
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "app/commandline.h"
#include "app/remotecommands.h"
#include "app/remoteprotocol.h"
#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "core/useractions.h"
#include "fakes.h"
#include "modelrig.h"
#include "platform/gnome/gnomeshortcuts.h"
#include "ui/hotkeylabels.h"
#include "ui/tray/traymenu.h"
#include "webremote/remotemessage.h"

// Every place a user action can come from offers each action of the table it
// should, under the table's name, and runs that action.
class TestUserActions : public QObject {
    Q_OBJECT

    class Recorder final : public RemoteTarget {
    public:
        // Keeps the actions in the order they ran, so comparing it with a list of one catches an
        // action that ran twice as well as one that did not run.
        QList<UserAction> ran;
        QString run(UserAction action, const QString &) override
        {
            ran << action;
            // An empty answer means the action was carried out; a text would be the reason it was
            // refused.
            return {};
        }
        void activate(const QString &) override {}
        void quit() override {}
        QJsonObject status() override { return {}; }
        QJsonObject remoteUrl() override { return {}; }
        QJsonObject prompterViewUrl() override { return {}; }
        QJsonObject lastTake() override { return {}; }
        QJsonObject listScripts() override { return {}; }
        void importFiles(const QStringList &, Finish) override {}
    };

    // Gives an empty string if the page cannot be opened, which then fails the rows that expect a
    // button.
    static QString phonePage()
    {
        Q_INIT_RESOURCE(webremote); // the page lives in a static library
        QFile page(QStringLiteral(":/webremote/remote.js"));
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
    }

private Q_SLOTS:
    // Sets drop duplicates, so their sizes match the table's only when every name and every id is
    // different.
    void namesAndKeysAreDistinct()
    {
        QSet<QString> names;
        QSet<quint32> ids;
        for (const UserActions::Row &row : UserActions::table) {
            names << QLatin1String(row.name);
            ids << row.hotKey.id;
            // Compares addresses, not contents: of() has to lead back to this very row, so a
            // second row for the same action would fail.
            QCOMPARE(&UserActions::of(row.action), &row);
        }
        QCOMPARE(names.size(), qsizetype(UserActions::table.size()));
        QCOMPARE(ids.size(), qsizetype(UserActions::table.size()));
    }

    void everyPlaceOffersItsActions_data()
    {
        // The rows are passed by index, since an int needs no metatype, and tagged with the
        // action's name so that a failure says which one it was.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(UserActions::table.size()); ++i)
            QTest::newRow(UserActions::table[i].name) << i;
    }
    void everyPlaceOffersItsActions()
    {
        QFETCH(int, index);
        const UserActions::Row &row = UserActions::table[index];
        const QString name = QLatin1String(row.name);
        const QString option = QStringLiteral("--") + name;

        // The command line, and the running instance's command of the same name.
        const RemoteCommands::Command *command = RemoteCommands::find(name);
        // The pointer is tested first, so an unknown name fails here instead of being
        // dereferenced.
        QVERIFY(command && command->action == &row && !command->hidden);
        // The space, and the tab in the next check, end the name: a longer option that merely
        // begins with it does not count.
        QVERIFY(CommandLine::helpText().contains(option + u' '));
        QVERIFY(CommandLine::optionList().contains(option + u'\t'));
        Recorder target;
        // request() builds the JSON a client would send and dispatch() reads it back, so both ends
        // have to agree on the name.
        QVERIFY(RemoteCommands::dispatch(target, RemoteCommands::request(*command, {}))
                    .value(QLatin1String("ok"))
                    .toBool());
        QCOMPARE(target.ran, QList<UserAction>{row.action});

        // The phone: its page has a button that sends the name, and the message
        // is taken only for the actions the phone offers.
        const std::optional<RemoteMessage::Command> message =
            RemoteMessage::parse(QStringLiteral(R"({"command":"%1"})").arg(name));
        // The same flag decides here and for the button below: an action the phone does not offer
        // has to be refused as a message, not just left off the page.
        QCOMPARE(message.has_value(), row.phone);
        if (message)
            QCOMPARE(message->action, row.action);
        QCOMPARE(phonePage().contains(QStringLiteral("send('%1')").arg(name)), row.phone);

        // GNOME's custom shortcuts run the option with the hot key's combination.
        const QList<GnomeShortcuts::Shortcut> &gnome = GnomeShortcuts::table();
        const auto shortcut = std::find_if(gnome.cbegin(), gnome.cend(),
                                           [&](const auto &s) { return s.option == option; });
        // Holds in both directions: a row without the flag must be absent from GNOME's table.
        QCOMPARE(shortcut != gnome.cend(), row.gnomeShortcut);
        if (shortcut != gnome.cend()) {
            QVERIFY(!shortcut->accelerator.isEmpty());
            // A fallback combination is there exactly when the hot key has a fallback position.
            QCOMPARE(shortcut->fallback.isEmpty(), row.hotKey.fallbackPosition == nullptr);
        }

        // The hot key, registered under its id at its position, runs the action
        // (AppModel::run() has a case for every action: the compiler checks).
        ModelRig rig;
        // The entries of the rig's hot keys are looked up after the model has started.
        rig.model->start();
        const auto key = std::find_if(rig.hotKeys.entries.cbegin(), rig.hotKeys.entries.cend(),
                                      [&](const auto &e) { return e.id == row.hotKey.id; });
        QVERIFY(key != rig.hotKeys.entries.cend());
        QCOMPARE(key->key, QLatin1String(row.hotKey.position));
        QCOMPARE(key->mods, row.hotKey.modifiers);

        // The tray menu names it with its keys.
        TrayMenu tray(
            *rig.model, [] {}, [](const QUrl &, const std::function<void()> &) {});
        // Menu items are recognised by the key text in brackets at their end, taken from the same
        // shared labels the user sees. One matching item is enough, and a row without the tray
        // flag must have none.
        const QString keys = QStringLiteral("(%1)").arg(HotKeyLabels::shared().text(row.action));
        bool inTray = false;
        for (const QAction *item : tray.menu()->actions())
            inTray = inTray || item->text().endsWith(keys);
        QCOMPARE(inTray, row.tray);
    }

    // The actions without a hot key are the command line's: no key, tray item
    // or GNOME shortcut claims them, and the phone offers only those it says.
    void actionsWithoutHotKeyAreOptionsOnly()
    {
        ModelRig rig;
        rig.model->start();
        for (const UserActions::Row &row : UserActions::withoutHotKey) {
            const QString name = QLatin1String(row.name);
            // of() and named() must find these rows too, although they live in a second table.
            QCOMPARE(&UserActions::of(row.action), &row);
            QCOMPARE(UserActions::named(name), &row);
            // A message with the bare name is refused even for an action the phone offers.
            QVERIFY(!RemoteMessage::parse(QStringLiteral(R"({"command":"%1"})").arg(name)));
            // The pattern stops before the closing bracket, unlike the one for actions with a hot
            // key, so a call that passes a value after the name matches as well.
            QCOMPARE(phonePage().contains(QStringLiteral("send('%1'").arg(name)), row.phone);
            // The option, its value's name and a closing tab. A row without a value name gives two
            // tabs in a row.
            const QString listed =
                QStringLiteral("--%1\t%2\t")
                    .arg(name, QLatin1String(row.valueName ? row.valueName : ""));
            QVERIFY2(CommandLine::optionList().contains(listed), row.name);
            for (const GnomeShortcuts::Shortcut &s : GnomeShortcuts::table())
                QVERIFY(s.option != QStringLiteral("--") + name);
        }
        // The model registered as many hot keys as the other table has rows, which leaves no room
        // for one of these.
        QCOMPARE(rig.hotKeys.entries.size(), qsizetype(UserActions::table.size()));
    }

    // Each action with a value, carried out on the model, and the value it refuses.
    void actionsWithValues()
    {
        ModelRig rig;
        AppModel &m = *rig.model;
        // Gives the model's answer: empty when the action was carried out, otherwise the message
        // for the user.
        auto run = [&m](UserAction action, const char *value = "") {
            return m.run(action, QString::fromUtf8(value));
        };
        QCOMPARE(run(UserAction::SetSpeed, "12.5"), QString());
        QCOMPARE(m.prefs().speed(), 12.5);
        QVERIFY(!run(UserAction::SetSpeed, "0").isEmpty());
        // "nan" reads as a number, and comparisons with it are false, so a plain check against
        // limits could let it through.
        QVERIFY(!run(UserAction::SetSpeed, "nan").isEmpty());
        // The speed set first is still there after both refusals.
        QCOMPARE(m.prefs().speed(), 12.5);

        // The modes exclude each other whichever came before.
        QCOMPARE(run(UserAction::SetMode, "voice"), QString());
        // The order voice, follow, voice, steady enters each of the two flagged modes from the
        // other, so a switch that sets its own flag without clearing the other's is caught.
        QVERIFY(m.prefs().voice() && !m.prefs().follow());
        QCOMPARE(run(UserAction::SetMode, "follow"), QString());
        QVERIFY(!m.prefs().voice() && m.prefs().follow());
        QCOMPARE(run(UserAction::SetMode, "voice"), QString());
        QVERIFY(m.prefs().voice() && !m.prefs().follow());
        QCOMPARE(run(UserAction::SetMode, "steady"), QString());
        QVERIFY(!m.prefs().voice() && !m.prefs().follow());
        // The names are case-sensitive. The message repeats the value as it was typed, and the
        // mode stays as it was.
        QCOMPARE(run(UserAction::SetMode, "Follow"),
                 QStringLiteral("--mode takes steady, voice or follow, not “Follow”."));
        QVERIFY(!m.prefs().follow());

        // Show and hide do what they say, whatever state the prompter is in.
        for (int twice = 0; twice < 2; ++twice)
            QCOMPARE(run(UserAction::Show), QString());
        // Asking twice tells showing from toggling: a toggle would have hidden the panel again on
        // the second call.
        QVERIFY(rig.panel.visible);
        // Playback is started so that the check below can see hiding stop it.
        m.engine().play(0);
        for (int twice = 0; twice < 2; ++twice)
            QCOMPARE(run(UserAction::Hide), QString());
        QVERIFY(!rig.panel.visible);
        QVERIFY(!m.engine().playing());

        // The panel is hidden at this point, so full screen has to bring it up as well as store
        // the screen's name.
        QCOMPARE(run(UserAction::FullScreen, "HDMI-1"), QString());
        QVERIFY(m.prefs().fullScreen() && rig.panel.visible);
        QCOMPARE(m.prefs().displayScreen(), QStringLiteral("HDMI-1"));
        // Hidden behind the model's back, so that the next action has to show the panel itself and
        // cannot pass on what full screen left visible.
        rig.panel.visible = false;
        QCOMPARE(run(UserAction::ShowAsPanel), QString());
        QVERIFY(!m.prefs().fullScreen() && rig.panel.visible);
        // Without a screen: the one chosen last time.
        QCOMPARE(run(UserAction::FullScreen), QString());
        QCOMPARE(m.prefs().displayScreen(), QStringLiteral("HDMI-1"));
    }

    // Ids are made afresh in each run, so the rows write "id" in their place and the test puts the
    // real one in.
    void scriptByTitleOrId_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("current"); // the title made current, or none
        // Only the beginning of the answer: the row with two equal titles stops before the ids,
        // which cannot be known here.
        QTest::addColumn<QString>("error");
        QTest::newRow("title") << "Keynote"
                               << "Keynote" << QString();
        QTest::newRow("case and spaces") << "  keyNOTE "
                                         << "Keynote" << QString();
        QTest::newRow("id") << "{id}"
                            << "Opening" << QString();
        QTest::newRow("id without braces") << "id"
                                           << "Opening" << QString();
        QTest::newRow("a title not there")
            << "Keynot" << QString()
            << "No script is titled “Keynot”. Scripts: “Untitled”, “Q&A”, “Q&A”, “Keynote”, "
               "“Opening”, “Welcome”.";
        QTest::newRow("two of one title")
            << "q&a" << QString() << "2 scripts are titled “q&a”; give one's id: ";
        // A script without a title is found by the name the list shows, while its stored title
        // stays empty. An empty expected title is therefore not a sign of failure; the error
        // column decides that.
        QTest::newRow("no title, by the name the list gives it") << "untitled"
                                                                 << "" << QString();
        QTest::newRow("a part of a title") << "Key" << QString() << "No script is titled “Key”.";
    }
    void scriptByTitleOrId()
    {
        QFETCH(QString, given);
        QFETCH(QString, current);
        QFETCH(QString, error);
        ModelRig rig;
        ScriptStore &store = rig.model->store();
        const QUuid opening = store.add(QStringLiteral("Opening"), QStringLiteral("Hello.")).id;
        // Two scripts share the title Q&A to make it ambiguous, and the last one has no title.
        for (const char *title : {"Keynote", "Q&A", "Q&A", ""})
            store.add(QString::fromUtf8(title), QStringLiteral("Text."));
        // The last script, the welcome script by the order in the error text above, is made
        // current. No row expects it, so every successful choice is a visible change.
        store.setCurrentId(store.scripts().last().id);
        const QUuid before = store.currentId();
        // "id" becomes the bare id text. A value in braces is then replaced by QUuid's own form,
        // which has them, so both ways of writing an id are tried. No other row contains these two
        // letters.
        given.replace(QStringLiteral("id"), uuidText(opening));
        if (given.startsWith(u'{'))
            given = opening.toString();

        const QString answer = rig.model->run(UserAction::ChooseScript, given);
        // Every string starts with the empty one, so the prefix alone would let an unexpected
        // error pass in a row that expects none. Comparing the emptiness of both closes that gap.
        QVERIFY2(answer.startsWith(error) && answer.isEmpty() == error.isEmpty(),
                 qPrintable(answer));
        // A refused choice must leave the current script alone.
        if (!error.isEmpty())
            QCOMPARE(store.currentId(), before);
        else
            QCOMPARE(store.current()->title, current);
    }
};

// The tray menu is made of widgets, so this test needs the full application object.
QTEST_MAIN(TestUserActions)
#include "tst_useractions.moc"
