#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "appmodel.h"
#include "commandline.h"
#include "fakes.h"
#include "gnome/gnomeshortcuts.h"
#include "hotkeylabels.h"
#include "qsettingsstore.h"
#include "remotecommands.h"
#include "remotemessage.h"
#include "remoteprotocol.h"
#include "traymenu.h"
#include "useractions.h"

// Every place a user action can come from offers each action of the table it
// should, under the table's name, and runs that action.
class TestUserActions : public QObject {
    Q_OBJECT

    class Recorder final : public RemoteTarget {
    public:
        QList<UserAction> ran;
        void run(UserAction action) override { ran << action; }
        void activate(const QString &) override {}
        void quit() override {}
        QJsonObject status() override { return {}; }
        QJsonObject remoteUrl() override { return {}; }
        QJsonObject lastTake() override { return {}; }
        void importFiles(const QStringList &, Finish) override {}
    };

    struct ModelRig {
        QTemporaryDir dir;
        QSettingsStore settings{dir.filePath(QStringLiteral("Solvane.conf"))};
        FakeHotKeys hotKeys;
        FakeMeasurer measurer;
        FakePanel panel;
        std::unique_ptr<AppModel> model;
        ModelRig()
        {
            AppModel::Services s;
            s.settings = &settings;
            s.scriptsFolder = dir.filePath(QStringLiteral("Solvane"));
            s.hotKeys = &hotKeys;
            s.measurer = &measurer;
            model = std::make_unique<AppModel>(s);
            model->setPanel(&panel);
        }
        ~ModelRig() { model->setPanel(nullptr); }
        Q_DISABLE_COPY_MOVE(ModelRig)
    };

    static QString phonePage()
    {
        Q_INIT_RESOURCE(webremote); // the page lives in a static library
        QFile page(QStringLiteral(":/webremote/remote.js"));
        return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
    }

private Q_SLOTS:
    void namesAndKeysAreDistinct()
    {
        QSet<QString> names;
        QSet<quint32> ids;
        for (const UserActions::Row &row : UserActions::table) {
            names << QLatin1String(row.name);
            ids << row.hotKey.id;
            QCOMPARE(&UserActions::of(row.action), &row);
        }
        QCOMPARE(names.size(), qsizetype(UserActions::table.size()));
        QCOMPARE(ids.size(), qsizetype(UserActions::table.size()));
    }

    void everyPlaceOffersItsActions_data()
    {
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
        QVERIFY(command && command->action == &row && !command->hidden);
        QVERIFY(CommandLine::helpText().contains(option + u' '));
        QVERIFY(CommandLine::optionList().contains(option + u'\t'));
        Recorder target;
        QVERIFY(RemoteCommands::dispatch(target, RemoteCommands::request(*command, {}))
                    .value(QLatin1String("ok"))
                    .toBool());
        QCOMPARE(target.ran, QList<UserAction>{row.action});

        // The phone: its page has a button that sends the name, and the message
        // is taken only for the actions the phone offers.
        const std::optional<RemoteMessage::Command> message =
            RemoteMessage::parse(QStringLiteral(R"({"command":"%1"})").arg(name));
        QCOMPARE(message.has_value(), row.phone);
        if (message)
            QCOMPARE(message->action, row.action);
        QCOMPARE(phonePage().contains(QStringLiteral("send('%1')").arg(name)), row.phone);

        // GNOME's custom shortcuts run the option with the hot key's combination.
        const QList<GnomeShortcuts::Shortcut> &gnome = GnomeShortcuts::table();
        const auto shortcut = std::find_if(gnome.cbegin(), gnome.cend(),
                                           [&](const auto &s) { return s.option == option; });
        QCOMPARE(shortcut != gnome.cend(), row.gnomeShortcut);
        if (shortcut != gnome.cend()) {
            QVERIFY(!shortcut->accelerator.isEmpty());
            QCOMPARE(shortcut->fallback.isEmpty(), row.hotKey.fallbackPosition == nullptr);
        }

        // The hot key, registered under its id at its position, runs the action
        // (AppModel::run() has a case for every action: the compiler checks).
        ModelRig rig;
        rig.model->start();
        const auto key = std::find_if(rig.hotKeys.entries.cbegin(), rig.hotKeys.entries.cend(),
                                      [&](const auto &e) { return e.id == row.hotKey.id; });
        QVERIFY(key != rig.hotKeys.entries.cend());
        QCOMPARE(key->key, QLatin1String(row.hotKey.position));
        QCOMPARE(key->mods, row.hotKey.modifiers);

        // The tray menu names it with its keys.
        TrayMenu tray(
            *rig.model, [] {}, [](const QUrl &, const std::function<void()> &) {});
        const QString keys = QStringLiteral("(%1)").arg(HotKeyLabels::shared().text(row.action));
        bool inTray = false;
        for (const QAction *item : tray.menu()->actions())
            inTray = inTray || item->text().endsWith(keys);
        QCOMPARE(inTray, row.tray);
    }
};

QTEST_MAIN(TestUserActions)
#include "tst_useractions.moc"
