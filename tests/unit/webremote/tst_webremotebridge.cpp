/*
 * Checks the path from a preference or settings switch through the bridge and its server to a
 * connected client, and back from a client's command to the model. Each test builds its own Rig,
 * so no model or server passes from one to the next. The environment variable
 * SOLVANE_REMOTE_ADDRESS is shared, though: it is set before the first test, and the prompter view
 * test changes it and puts it back. The clients' sockets live on the test's own thread, so a test
 * has to keep the event loop turning, with qWaitFor() or a QTRY macro, before it can see a
 * message.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <QWebSocket>
#include <QtEndian>

#include "bridgerig.h"
#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "layout/promptlayout.h"
#include "modelrig.h"
#include "temphome.h"
#include "webremote/pairingtoken.h"
#include "webremote/prompterviewsettings.h"
#include "webremote/remotesettings.h"
#include "webremote/webremotebridge.h"
#include "webremote/webremoteserver.h"

// The phone remote wired to a real model, driven through its settings section
// the way a user does, with WebSocket clients on the loopback address as phones.
class TestWebRemoteBridge : public QObject {
    Q_OBJECT

    struct Phone {
        std::unique_ptr<QWebSocket> socket;
        QList<QJsonObject> received;
        // Set when the socket disconnects and never cleared. A phone refused for its code ends up
        // here too, which is how the tests recognise a refusal.
        bool closed = false;
        [[nodiscard]] QJsonObject last(const QString &type) const
        {
            // Searches from the newest message back. With none of that type it gives an empty
            // object, so a QTRY check can keep asking until one arrives.
            for (auto it = received.crbegin(); it != received.crend(); ++it)
                if (it->value(QLatin1String("type")).toString() == type)
                    return *it;
            return {};
        }
    };

    // The bridge is built from the layout and the server, and the section from the bridge.
    // Declared in this order they are taken down in reverse, the section first, and the model in
    // the base class outlives them all.
    struct Rig : ModelRig {
        TempHome home;
        std::unique_ptr<PromptLayout> layout;
        WebRemoteServer server;
        std::unique_ptr<WebRemoteBridge> bridge;
        std::unique_ptr<RemoteSettings> section;
        explicit Rig(quint16 port)
            : ModelRig(&ModelRig::onScreen)
        {
            // Set before start(), so the bridge finds the test's port when it is switched on.
            // Starting alone opens nothing while the remote preference is off.
            model->prefs().setRemotePort(port);
            layout = std::make_unique<PromptLayout>(
                PromptLayout::Sources{store(), prefs(), model->display()});
            bridge = std::make_unique<WebRemoteBridge>(bridgeSources(*model), *layout, server);
            bridge->start();
            section = std::make_unique<RemoteSettings>(model->prefs(), *bridge);
        }
    };

    static quint16 freePort()
    {
        // Port 0 lets the system choose. The probe closes on return, so the number is free but not
        // reserved: use it soon.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
    static bool listening(quint16 port)
    {
        // Connects as a bare TCP client, with no handshake or token. The wait blocks without the
        // event loop, since the system itself completes connections to a listening port. No answer
        // within a second counts as not listening.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        return probe.waitForConnected(1000);
    }
    std::unique_ptr<Phone> pair(const QString &url)
    {
        // http://host:port/#token → ws://host:port/socket?token=token, as the page does.
        const QUrl page(url);
        auto phone = std::make_unique<Phone>();
        // The constructor's argument is the Origin header, given as the page's own host and port,
        // as a browser would send it.
        phone->socket = std::make_unique<QWebSocket>(
            QStringLiteral("http://%1:%2").arg(page.host()).arg(page.port()));
        // The slots keep this plain pointer. It stays good when the unique_ptr is handed to the
        // caller, because the Phone itself does not move.
        Phone *p = phone.get();
        connect(p->socket.get(), &QWebSocket::textMessageReceived, this, [p](const QString &m) {
            p->received << QJsonDocument::fromJson(m.toUtf8()).object();
        });
        connect(p->socket.get(), &QWebSocket::disconnected, this, [p] { p->closed = true; });
        // A browser keeps the part after # to itself, so the token has to move into the query to
        // reach the server. The path and query of the given URL are dropped, which lets this serve
        // the prompter view's URL as well.
        p->socket->open(QUrl(QStringLiteral("ws://%1:%2/socket?token=%3")
                                 .arg(page.host())
                                 .arg(page.port())
                                 .arg(page.fragment())));
        // An accepted phone is sent three messages: state, script and position. A refused one
        // closes, which ends the wait early. After 5 seconds the phone is returned as it is, and
        // the caller's checks decide.
        [[maybe_unused]] const bool settled =
            QTest::qWaitFor([p] { return p->received.size() >= 3 || p->closed; }, 5000);
        return phone;
    }

    // A phone that pairs by hand and reads only when told (its buffer is tiny until then).
    static std::unique_ptr<QTcpSocket> pairSlowPhone(const QString &url)
    {
        const QUrl page(url);
        auto s = std::make_unique<QTcpSocket>();
        // Once 16 KB lie unread the socket stops taking data from the system, the system's own
        // buffers fill, and TCP holds the server back. That is what makes this phone slow.
        s->setReadBufferSize(16 * 1024);
        s->connectToHost(page.host(), quint16(page.port()));
        if (!s->waitForConnected(2000))
            return s;
        // The two-argument arg() fills %1 and both uses of %2 in one go. That leaves %3 as the
        // lowest marker, so the port lands in Host and Origin alike, which must name the same
        // place.
        s->write(QStringLiteral("GET /socket?token=%1 HTTP/1.1\r\nHost: %2:%3\r\n"
                                "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                "Sec-WebSocket-Version: 13\r\nOrigin: http://%2:%3\r\n\r\n")
                     .arg(page.fragment(), page.host())
                     .arg(page.port())
                     .toLatin1());
        return s;
    }
    // The text messages in what a server sent after its handshake (unmasked frames).
    static QList<QJsonObject> textMessages(QByteArray bytes)
    {
        QList<QJsonObject> out;
        // The frames begin right after the blank line that ends the HTTP reply.
        bytes = bytes.mid(bytes.indexOf("\r\n\r\n") + 4);
        const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
        qsizetype at = 0;
        while (at + 2 <= bytes.size()) {
            // The low seven bits hold the length up to 125. The value 126 means that two
            // big-endian bytes follow with the length, and 127 that eight do. A payload of 300
            // bytes has 126 here, then 0x01 0x2C, and a header of 4 bytes.
            quint64 length = b[at + 1] & 0x7f;
            qsizetype header = 2;
            if (length == 126) {
                length = qFromBigEndian<quint16>(b + at + 2);
                header = 4;
            } else if (length == 127) {
                length = qFromBigEndian<quint64>(b + at + 2);
                header = 10;
            }
            // The last frame may have arrived only in part. It is left out, and the caller tries
            // again from the start with more bytes.
            if (at + header + qsizetype(length) > bytes.size())
                break;
            // Opcode 1 is text, and each such frame is taken as a whole message. Other frames,
            // such as pings, are stepped over by their length.
            if ((b[at] & 0x0f) == 0x1)
                out << QJsonDocument::fromJson(bytes.mid(at + header, qsizetype(length))).object();
            at += header + qsizetype(length);
        }
        return out;
    }

private Q_SLOTS:
    // Qt Test runs this once, before the test functions. It makes the bridge offer the loopback
    // address, so the URLs do not depend on the machine's network.
    void initTestCase() { qputenv("SOLVANE_REMOTE_ADDRESS", "127.0.0.1"); }

    void offUntilSwitchedOnThenPairs()
    {
        const quint16 port = freePort();
        Rig rig(port);
        QVERIFY(!rig.model->prefs().remote());
        QVERIFY(rig.bridge->url().isEmpty());
        QVERIFY(!listening(port));
        // The test does not show the section, so isVisible() would tell nothing. isVisibleTo()
        // asks whether the label would be seen if the section were.
        QVERIFY(!rig.section->address()->isVisibleTo(rig.section.get()));

        rig.section->remoteSwitch()->click();
        // Nothing waits after the click, so by the time it returns the code must be made and
        // saved, the URL known and the port open.
        const QString url = rig.bridge->url();
        const QString token = rig.model->prefs().remoteToken();
        QVERIFY(PairingToken::isWellFormed(token));
        QCOMPARE(url, QStringLiteral("http://127.0.0.1:%1/#%2").arg(port).arg(token));
        QCOMPARE(rig.settings.stringValue(QStringLiteral("remoteToken")), token);
        QCOMPARE(rig.section->address()->text(), url);
        QVERIFY(!rig.section->qrCode()->pixmap().isNull());
        QVERIFY(listening(port));

        auto phone = pair(url);
        QCOMPARE(phone->received.size(), 3); // the state, the script once, where it is
        const QJsonObject state = phone->received[0];
        QCOMPARE(state.value(QLatin1String("type")).toString(), QStringLiteral("state"));
        QCOMPARE(state.value(QLatin1String("scripts")).toArray().size(),
                 rig.model->store().scripts().size());
        const QJsonObject script = phone->received[1];
        QVERIFY(script.value(QLatin1String("lines")).toArray().size() > 1);
        QCOMPARE(rig.bridge->status().value(QLatin1String("clients")).toInt(), 1);

        // A command from the phone is the model's command; the phone hears the result.
        phone->socket->sendTextMessage(QStringLiteral(R"({"command":"play-pause"})"));
        // The countdown may already have run out when this is first polled, so playing counts as
        // proof too.
        QTRY_VERIFY(rig.model->engine().countdown() == 3 || rig.model->engine().playing());
        QTRY_COMPARE(phone->last(QStringLiteral("state")).value(QLatin1String("countdown")).toInt(),
                     3);
        // Stops the engine from moving the text itself, which would carry the position away from
        // the line set next.
        rig.model->engine().pause();
        rig.model->engine().setOffset(rig.model->prefs().lineHeight() * 2);
        // The phone is told lines, not pixels: an offset of two line heights arrives as 2.0.
        QTRY_COMPARE(
            phone->last(QStringLiteral("position")).value(QLatin1String("line")).toDouble(), 2.0);

        rig.section->remoteSwitch()->click();
        QTRY_VERIFY(phone->closed);
        QVERIFY(!listening(port));
        QVERIFY(rig.bridge->url().isEmpty());
    }

    void aScriptTooLongForThePhoneIsNotMirrored_data()
    {
        QTest::addColumn<qsizetype>("characters");
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("at the limit") << WebRemoteBridge::maxMirroredChars << true;
        QTest::newRow("over it") << WebRemoteBridge::maxMirroredChars + 1 << false;
    }
    void aScriptTooLongForThePhoneIsNotMirrored()
    {
        QFETCH(qsizetype, characters);
        QFETCH(bool, mirrored);
        Rig rig(freePort());
        QString text;
        // Whole sentences are added until the text is long enough, then cut to the exact length,
        // so the two rows differ by a single character.
        while (text.size() < characters)
            text += QStringLiteral("Every morning the reader looks at the camera.\n");
        text.truncate(characters);
        rig.model->store().add(QStringLiteral("Long"), text);
        // Five lines down before the phone pairs: a mirrored script must start at 5, while the
        // note must stay at 0 whatever the model's offset is.
        rig.model->engine().setOffset(rig.model->prefs().lineHeight() * 5);
        rig.section->remoteSwitch()->click();
        auto phone = pair(rig.bridge->url());

        const QJsonArray lines =
            phone->last(QStringLiteral("script")).value(QLatin1String("lines")).toArray();
        const QJsonObject position = phone->last(QStringLiteral("position"));
        QString shown;
        // The note may be spread over several lines, so they are joined before the search.
        for (const QJsonValue &line : lines)
            shown += line.toString() + u' ';
        if (mirrored) {
            QVERIFY(lines.size() > 1000);
            QVERIFY(shown.startsWith(QStringLiteral("Every morning")));
            QCOMPARE(position.value(QLatin1String("line")).toDouble(), 5.0);
        } else {
            // A short note names the length; it stays in view while the script plays.
            QVERIFY(lines.size() < 10);
            // The number is looked for as the default locale writes it, group separators included.
            QVERIFY2(shown.contains(QLocale().toString(characters)), qPrintable(shown));
            QCOMPARE(position.value(QLatin1String("line")).toDouble(), 0.0);
        }
    }

    void scriptsSwitchOnlyToOneThatExists()
    {
        Rig rig(freePort());
        const Script second =
            rig.model->store().add(QStringLiteral("Second"), QStringLiteral("Hi"));
        // Leaves some script other than the second current, whichever one was current after add().
        for (const Script &s : rig.model->store().scripts())
            if (s.id != second.id)
                rig.model->store().setCurrentId(s.id);
        const QUuid before = rig.model->store().current()->id;
        QVERIFY(before != second.id);
        rig.model->prefs().setRemote(true);
        auto phone = pair(rig.bridge->url());
        const double speed = rig.model->prefs().speed();
        phone->socket->sendTextMessage(QStringLiteral(R"({"command":"select-script","id":"%1"})")
                                           .arg(QUuid::createUuid().toString()));
        // The phone's messages are taken in order: once the next one has, the
        // unknown id has been too.
        phone->socket->sendTextMessage(QStringLiteral(R"({"command":"faster"})"));
        QTRY_VERIFY(rig.model->prefs().speed() > speed);
        QCOMPARE(rig.model->store().current()->id, before);
        phone->socket->sendTextMessage(QStringLiteral(R"({"command":"select-script","id":"%1"})")
                                           .arg(second.id.toString(QUuid::WithoutBraces)));
        QTRY_COMPARE(rig.model->store().current()->id, second.id);
        // The mirror gets the new script's lines.
        QTRY_COMPARE(phone->last(QStringLiteral("script")).value(QLatin1String("lines")).toArray(),
                     QJsonArray{QStringLiteral("Hi")});
    }

    // The phone lists the current script's markers and goes to one by its place
    // in the list, so two of one name are told apart.
    void phoneListsAndOpensMarkers()
    {
        Rig rig(freePort());
        rig.model->store().setCurrentId(
            rig.model->store()
                .add(QStringLiteral("Marked"),
                     QStringLiteral("## Intro\nHello there\n##\nAgain\n## Intro\nLast words"))
                .id);
        rig.model->prefs().setRemote(true);
        auto phone = pair(rig.bridge->url());
        // A marker without a name is listed by its place counted from one, hence "Marker 2". The
        // index in a command counts from zero, so 2 is the last of these three.
        const QJsonArray listed{QStringLiteral("Intro"), QStringLiteral("Marker 2"),
                                QStringLiteral("Intro")};
        QTRY_COMPARE(phone->last(QStringLiteral("state")).value(QLatin1String("markers")).toArray(),
                     listed);
        phone->socket->sendTextMessage(QStringLiteral(R"({"command":"go-to-marker","index":2})"));
        // Marker names count as words. Intro, Hello, there and Again come before the second Intro,
        // which makes 4. The bare ## adds none, so Again has 3 before it.
        QTRY_COMPARE(rig.model->tracker().spoken(), qsizetype(4)); // "Intro", the second one
        // There are only three markers. The bad index must not cost the phone its connection,
        // since the command after it still has to work.
        phone->socket->sendTextMessage(QStringLiteral(R"({"command":"go-to-marker","index":9})"));
        phone->socket->sendTextMessage(QStringLiteral(R"({"command":"go-to-marker","index":1})"));
        QTRY_COMPARE(rig.model->tracker().spoken(), qsizetype(3)); // "Again"
    }

    void aPhoneThatFellBehindGetsTheNewestOfEach()
    {
        Rig rig(freePort());
        QString text;
        while (text.size() < 60000)
            text += QStringLiteral("Every morning the reader looks at the camera.\n");
        const Script first = rig.model->store().add(QStringLiteral("First"), text);
        const Script second = rig.model->store().add(QStringLiteral("Second"), text + u'!');
        const Script last = rig.model->store().add(QStringLiteral("Last"), text + u'?');
        rig.model->prefs().setRemote(true);
        auto slow = pairSlowPhone(rig.bridge->url());
        // The wait also turns the event loop, which sends the handwritten request and lets the
        // server answer it.
        QTRY_COMPARE(rig.bridge->status().value(QLatin1String("clients")).toInt(), 1);
        // Far more than its buffers hold while it reads nothing.
        for (int i = 0; i < 200; ++i) {
            // Each pass puts another long script in front of the phone: 200 of them come to some
            // 12 million characters, against 16 KB and what the system holds.
            rig.model->store().setCurrentId(i % 2 ? second.id : first.id);
            rig.model->engine().setOffset(rig.model->prefs().lineHeight() * (i % 7));
            // Gives the server a turn to send, so the updates do not all fall into one pass of the
            // event loop.
            QTest::qWait(1);
        }
        // What it is shown last, while it still reads nothing.
        rig.model->store().setCurrentId(last.id);
        // Lets the script change be dealt with before the position moves, so the two are separate
        // updates.
        QTest::qWait(20);
        rig.model->engine().setOffset(rig.model->prefs().lineHeight() * 11);
        QTest::qWait(50);
        // Zero means no limit, so from here on the phone takes in whatever comes.
        slow->setReadBufferSize(0);
        QByteArray bytes;
        QList<QJsonObject> got;
        // Gives the index and not the message, so that the order of two types can be compared.
        // With five messages, a match on the last has crend() - it equal to 5 and gives 4. It
        // gives -1 when there is none.
        const auto lastOf = [&got](const QString &type) {
            for (auto it = got.crbegin(); it != got.crend(); ++it)
                if (it->value(QLatin1String("type")).toString() == type)
                    return qsizetype(got.crend() - it - 1);
            return qsizetype(-1);
        };
        QVERIFY(QTest::qWaitFor(
            [&] {
                // A frame may be split between two reads, so everything gathered so far is parsed
                // afresh at each poll.
                bytes += slow->readAll();
                got = textMessages(bytes);
                const qsizetype position = lastOf(QStringLiteral("position"));
                return position >= 0 &&
                       got[position].value(QLatin1String("line")).toDouble() == 11.0 &&
                       lastOf(QStringLiteral("state")) >= 0;
            },
            10000));
        const qsizetype script = lastOf(QStringLiteral("script"));
        const qsizetype state = lastOf(QStringLiteral("state"));
        QVERIFY(script >= 0 && state >= 0);
        QCOMPARE(got[script].value(QLatin1String("id")).toString(), uuidText(last.id));
        QCOMPARE(got[state].value(QLatin1String("currentId")).toString(), uuidText(last.id));
        // A position counts lines of the script sent before it, so the script has to arrive first
        // even when both had to wait.
        QVERIFY(script < lastOf(QStringLiteral("position")));
        // It skipped what it could not take in time.
        QVERIFY(got.size() < 200);
        // Falling behind is no reason to be dropped: the phone is still connected.
        QCOMPARE(rig.bridge->status().value(QLatin1String("clients")).toInt(), 1);
    }

    void newPairingCodeDisconnectsEveryPhone()
    {
        Rig rig(freePort());
        rig.model->prefs().setRemote(true);
        const QString oldUrl = rig.bridge->url();
        auto first = pair(oldUrl);
        auto second = pair(oldUrl);
        QCOMPARE(rig.bridge->status().value(QLatin1String("clients")).toInt(), 2);
        rig.section->newCodeButton()->click();
        // A new code does not only bar newcomers; phones already let in by the old one are closed
        // as well.
        QTRY_VERIFY(first->closed && second->closed);
        QVERIFY(rig.bridge->url() != oldUrl);
        QCOMPARE(rig.section->address()->text(), rig.bridge->url());
        // The next line pairs from the same address, so this single wrong code must not lock it
        // out.
        QVERIFY(pair(oldUrl)->closed);
        QCOMPARE(pair(rig.bridge->url())->received.size(), 3);
    }

    void aTakenPortIsShownWithItsNumber()
    {
        // Keeps the port taken for the whole test, so the Rig's bridge cannot listen on it.
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        Rig rig(other.serverPort());
        rig.section->remoteSwitch()->click();
        QVERIFY(rig.section->problem()->isVisibleTo(rig.section.get()));
        QVERIFY2(rig.section->problem()->text().contains(QString::number(other.serverPort())),
                 qPrintable(rig.section->problem()->text()));
        QVERIFY(rig.bridge->url().isEmpty());
        // Another port cures it.
        const quint16 port = freePort();
        // The switch is still on, so a new port alone must make the bridge try again, clear the
        // message and listen before setValue() returns.
        rig.section->portBox()->setValue(port);
        QVERIFY(!rig.section->problem()->isVisibleTo(rig.section.get()));
        QVERIFY(listening(port));
    }

    // The prompter view: its own switch, port and code; this computer only
    // whatever the phone remote's addresses are; it shows and takes no command.
    void thePrompterViewShowsOnThisComputerOnly()
    {
        // Where the phone remote would listen: not this computer.
        qputenv("SOLVANE_REMOTE_ADDRESS", "192.0.2.1");
        const quint16 port = freePort();
        Rig rig(freePort());
        Prefs &prefs = rig.model->prefs();
        prefs.setNumber(Prefs::Key::PrompterViewPort, port);
        // A second server and bridge on the Rig's model and layout. They are declared after the
        // Rig and so go before it does.
        WebRemoteServer viewServer;
        WebRemoteBridge view(bridgeSources(*rig.model), *rig.layout, viewServer,
                             WebRemoteBridge::prompterView);
        view.start();
        PrompterViewSettings section(prefs, view);
        QVERIFY(view.url().isEmpty() && !listening(port));

        section.viewSwitch()->click();
        const QString token = prefs.text(Prefs::Key::PrompterViewToken);
        QVERIFY(PairingToken::isWellFormed(token));
        // Switching the view on must leave the phone remote off.
        QVERIFY(!prefs.remote());
        const QString url = view.url();
        QCOMPARE(url, QStringLiteral(
                          "http://127.0.0.1:%1/view?size=48&width=900&background=transparent#%2")
                          .arg(port)
                          .arg(token));
        // Loopback alone, although the variable names another address just now.
        QCOMPARE(viewServer.addresses(),
                 QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)});
        QCOMPARE(section.address()->text(), url);
        section.copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), url);

        auto viewer = pair(url);
        QCOMPARE(viewer->received.size(), 3);
        viewer->socket->sendTextMessage(QStringLiteral(R"({"command":"play-pause"})"));
        // The view gets an answer to its command instead of silence. Once that has come the
        // command has been dealt with, so the engine can be checked at once.
        QTRY_COMPARE(viewer->received.last().value(QLatin1String("type")).toString(),
                     QStringLiteral("refused"));
        QVERIFY(!rig.model->engine().playing() && rig.model->engine().countdown() == 0);
        rig.model->engine().setOffset(prefs.lineHeight() * 3);
        QTRY_COMPARE(
            viewer->last(QStringLiteral("position")).value(QLatin1String("line")).toDouble(), 3.0);

        // The phone's code opens no view, and a new view code closes the old view.
        prefs.setRemote(true);
        QString phoneUrl = url;
        // The view's own host and port with the phone remote's code: well formed, but not the one
        // this server expects.
        phoneUrl.replace(token, prefs.remoteToken());
        QVERIFY(pair(phoneUrl)->closed);
        QCOMPARE(prefs.remoteToken() == token, false);
        view.newPairingCode();
        QTRY_VERIFY(viewer->closed);
        // The variable belongs to the whole process, so it goes back to what initTestCase() set.
        qputenv("SOLVANE_REMOTE_ADDRESS", "127.0.0.1");
    }
};

// The settings widgets, the pixmap and the clipboard need a full application object, not just an
// event loop.
QTEST_MAIN(TestWebRemoteBridge)
#include "tst_webremotebridge.moc"
