#include <QSet>
#include <QTest>

#include "attemptlimiter.h"
#include "pairingtoken.h"
#include "remotemessage.h"

using Command = RemoteMessage::Command;
Q_DECLARE_METATYPE(std::optional<Command>)

// The phone remote's rules, without a network: the pairing code, how guessing
// is slowed down, and which messages a phone may send.
class TestWebRemoteCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokensAreFreshAndWellFormed()
    {
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString t = PairingToken::generate();
            QVERIFY2(PairingToken::isWellFormed(t), qPrintable(t));
            seen.insert(t);
        }
        QCOMPARE(seen.size(), 200);
    }

    void tokenComparison_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("match");
        const QString t = QStringLiteral("0123456789abcdef0123456789abcdef");
        QTest::newRow("same") << t << t << true;
        QTest::newRow("last digit differs") << t << t.left(31) + u'0' << false;
        QTest::newRow("first digit differs") << t << u'f' + t.mid(1) << false;
        QTest::newRow("prefix") << t << t.left(16) << false;
        QTest::newRow("longer") << t << t + u'0' << false;
        QTest::newRow("empty guess") << t << QString() << false;
        QTest::newRow("upper case") << t << t.toUpper() << false;
        QTest::newRow("nothing expected matches nothing") << QString() << QString() << false;
    }
    void tokenComparison()
    {
        QFETCH(QString, expected);
        QFETCH(QString, given);
        QFETCH(bool, match);
        QCOMPARE(PairingToken::matches(expected, given), match);
    }

    void malformedTokensAreNotWellFormed()
    {
        for (const char *bad :
             {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
              "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdeg"})
            QVERIFY2(!PairingToken::isWellFormed(QLatin1String(bad)), bad);
    }

    void wrongCodesLockOutOneAddressLongerEachTime()
    {
        qint64 now = 0;
        AttemptLimiter limiter([&now] { return now; });
        const QString a = QStringLiteral("192.168.1.20");
        const QString b = QStringLiteral("192.168.1.21");
        for (int i = 0; i < AttemptLimiter::freeFailures; ++i) {
            QVERIFY(limiter.allowed(a));
            limiter.failed(a);
        }
        QVERIFY(limiter.allowed(a));
        limiter.failed(a);
        QCOMPARE(limiter.waitMs(a), AttemptLimiter::firstLockMs);
        QVERIFY(limiter.allowed(b)); // another phone is not held up
        now += AttemptLimiter::firstLockMs;
        QVERIFY(limiter.allowed(a));
        limiter.failed(a);
        QCOMPARE(limiter.waitMs(a), 2 * AttemptLimiter::firstLockMs);
        for (int i = 0; i < 30; ++i)
            limiter.failed(a);
        QCOMPARE(limiter.waitMs(a), AttemptLimiter::longestLockMs);
        limiter.succeeded(a);
        QVERIFY(limiter.allowed(a));
    }

    void manyAddressesAreForgottenStalestFirst()
    {
        qint64 now = 0;
        AttemptLimiter limiter([&now] { return now; });
        const QString first = QStringLiteral("10.0.0.1");
        for (int i = 0; i <= AttemptLimiter::freeFailures; ++i)
            limiter.failed(first);
        QVERIFY(!limiter.allowed(first));
        for (int i = 0; i < AttemptLimiter::maxAddresses; ++i) {
            ++now;
            limiter.failed(QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256));
        }
        QVERIFY(limiter.allowed(first)); // forgotten rather than growing without bound
    }

    void messages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<Command>>("command");
        const std::optional<Command> refused;
        using K = Command::Kind;
        const QString id = QStringLiteral("6f1c2a36-2f4e-4a7e-9a51-3e0d5f1b2c4d");
        QTest::newRow("play-pause")
            << R"({"command":"play-pause"})" << std::optional<Command>(Command{K::PlayPause, {}});
        QTest::newRow("faster") << R"({"command":"faster"})"
                                << std::optional<Command>(Command{K::Faster, {}});
        QTest::newRow("slower") << R"({"command":"slower"})"
                                << std::optional<Command>(Command{K::Slower, {}});
        QTest::newRow("back-to-start") << R"({"command":"back-to-start"})"
                                       << std::optional<Command>(Command{K::BackToStart, {}});
        QTest::newRow("toggle-panel") << R"({"command":"toggle-panel"})"
                                      << std::optional<Command>(Command{K::TogglePanel, {}});
        QTest::newRow("select-script")
            << QStringLiteral(R"({"command":"select-script","id":"%1"})").arg(id)
            << std::optional<Command>(Command{K::SelectScript, QUuid::fromString(id)});
        // Refused whole:
        QTest::newRow("not JSON") << "play-pause" << refused;
        QTest::newRow("truncated") << R"({"command":"play-pause")" << refused;
        QTest::newRow("array") << R"(["play-pause"])" << refused;
        QTest::newRow("string") << R"("play-pause")" << refused;
        QTest::newRow("empty object") << "{}" << refused;
        QTest::newRow("unknown command") << R"({"command":"quit"})" << refused;
        QTest::newRow("local-only command") << R"({"command":"import"})" << refused;
        QTest::newRow("command not a string") << R"({"command":1})" << refused;
        QTest::newRow("command in wrong case") << R"({"command":"Play-Pause"})" << refused;
        QTest::newRow("extra key") << R"({"command":"faster","by":10})" << refused;
        QTest::newRow("select without id") << R"({"command":"select-script"})" << refused;
        QTest::newRow("select with bad id")
            << R"({"command":"select-script","id":"../scripts.json"})" << refused;
        QTest::newRow("select with number id")
            << R"({"command":"select-script","id":7})" << refused;
        QTest::newRow("too long") << QStringLiteral(R"({"command":"faster","pad":"%1"})")
                                         .arg(QString(RemoteMessage::maxBytes, u'x'))
                                  << refused;
        QTest::newRow("empty") << "" << refused;
    }
    void messages()
    {
        QFETCH(QString, message);
        QFETCH(std::optional<Command>, command);
        QCOMPARE(RemoteMessage::parse(message), command);
    }
};

QTEST_GUILESS_MAIN(TestWebRemoteCore)
#include "tst_webremotecore.moc"
