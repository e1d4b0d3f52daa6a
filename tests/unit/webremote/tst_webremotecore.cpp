/*
 * Hands strings, raw bytes and a hand-moved clock straight to the classes beneath the phone remote
 * and compares what they return. The tests go from the pairing code and the limit on wrong
 * guesses, through the HTTP request head and the WebSocket frames, to the JSON commands those
 * frames carry. Each test makes its own objects, so none needs another to have run first. In the
 * data tables a row pairs one input with its expected result: a match, a parse status, a close
 * code, or a command, where an empty optional stands for a refusal.
 */
#include <QSet>
#include <QTest>

#include "webremote/attemptlimiter.h"
#include "webremote/httprequesthead.h"
#include "webremote/pairingtoken.h"
#include "webremote/remotemessage.h"
#include "webremote/websocketframes.h"

using Command = RemoteMessage::Command;
// QTest keeps table values in a QVariant, which can hold these types in addColumn() and QFETCH
// once they are declared here.
Q_DECLARE_METATYPE(std::optional<Command>)
Q_DECLARE_METATYPE(HttpRequestHead::Status)

namespace {
// A frame as a browser sends it: masked, with the given first byte.
QByteArray clientFrame(quint8 first, const QByteArray &payload, bool masked = true)
{
    // The first byte joins the "last frame" bit, 0x80, with the opcode: 0x81 is a whole text
    // message, 0x01 the start of one, 0x00 a middle part and 0x80 its end.
    QByteArray out(1, char(first));
    const quint8 maskBit = masked ? 0x80 : 0;
    // Up to 125 bytes the length fits beside the mask bit. Above that 126 goes there and two
    // big-endian bytes follow, so 300 becomes 0x01 0x2C. Payloads past 65,535 bytes would need a
    // third form, which this helper does not write.
    if (payload.size() < 126) {
        out.append(char(maskBit | payload.size()));
    } else {
        out.append(char(maskBit | 126));
        out.append(char(payload.size() >> 8));
        out.append(char(payload.size() & 0xff));
    }
    const QByteArray key = masked ? QByteArray("\x12\x34\x56\x78", 4) : QByteArray(4, 0);
    if (masked)
        out.append(key);
    // The four key bytes repeat along the payload, so byte 5 is combined with key byte 1. The
    // reader gets the text back with the same XOR.
    for (qsizetype i = 0; i < payload.size(); ++i)
        out.append(char(payload[i] ^ key[i % 4]));
    return out;
}
} // namespace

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
        // A set drops duplicates, so a single repeated code would make it smaller than 200.
        QCOMPARE(seen.size(), 200);
    }

    void tokenComparison_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("match");
        const QString t = QStringLiteral("0123456789abcdef0123456789abcdef");
        QTest::newRow("same") << t << t << true;
        // Both this row and the next keep the length and change one digit, at either end, so a
        // comparison that stops early or starts late is noticed.
        QTest::newRow("last digit differs") << t << t.left(31) + u'0' << false;
        QTest::newRow("first digit differs") << t << u'f' + t.mid(1) << false;
        QTest::newRow("prefix") << t << t.left(16) << false;
        QTest::newRow("longer") << t << t + u'0' << false;
        QTest::newRow("empty guess") << t << QString() << false;
        QTest::newRow("upper case") << t << t.toUpper() << false;
        // Two empty strings are equal, yet this must fail: while there is no code, a phone that
        // gives none may not get in.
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
        // In turn: nothing, 31 digits, 33 digits, upper case, and a last letter that is no hex
        // digit.
        for (const char *bad :
             {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
              "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdeg"})
            QVERIFY2(!PairingToken::isWellFormed(QLatin1String(bad)), bad);
    }

    void wrongCodesLockOutOneAddressLongerEachTime()
    {
        qint64 now = 0;
        // The limiter reads the time through this function, so for it time passes only when the
        // test changes now.
        AttemptLimiter limiter([&now] { return now; });
        const QString a = QStringLiteral("192.168.1.20");
        const QString b = QStringLiteral("192.168.1.21");
        // The first freeFailures wrong codes cost nothing. The one after them, below, starts the
        // first lock.
        for (int i = 0; i < AttemptLimiter::freeFailures; ++i) {
            QVERIFY(limiter.allowed(a));
            limiter.failed(a);
        }
        QVERIFY(limiter.allowed(a));
        limiter.failed(a);
        QCOMPARE(limiter.waitMs(a), AttemptLimiter::firstLockMs);
        QVERIFY(limiter.allowed(b)); // another phone is not held up
        // Moving on by exactly the lock's length is enough: the lock is over at that moment, not
        // one millisecond later.
        now += AttemptLimiter::firstLockMs;
        QVERIFY(limiter.allowed(a));
        // Waiting out a lock does not wipe the count, so the next wrong code brings a lock twice
        // as long.
        limiter.failed(a);
        QCOMPARE(limiter.waitMs(a), 2 * AttemptLimiter::firstLockMs);
        // These go straight to failed() without asking allowed(), so the count climbs while the
        // clock stands still. The doubling must stop at longestLockMs.
        for (int i = 0; i < 30; ++i)
            limiter.failed(a);
        QCOMPARE(limiter.waitMs(a), AttemptLimiter::longestLockMs);
        // The right code lifts the lock at once, although none of its time has passed.
        limiter.succeeded(a);
        QVERIFY(limiter.allowed(a));
    }

    void manyAddressesAreForgottenStalestFirst()
    {
        qint64 now = 0;
        AttemptLimiter limiter([&now] { return now; });
        const QString first = QStringLiteral("10.0.0.1");
        // Gives this address the longest lock there is, so that only being forgotten can free it
        // within this test.
        for (int i = 0; i < 30; ++i)
            limiter.failed(first);
        QCOMPARE(limiter.waitMs(first), AttemptLimiter::longestLockMs);
        // Fills the table with newcomers, each a millisecond after the one before, which leaves
        // the first address the stalest. The two last numbers keep them distinct: i = 300 ends in
        // 1.44.
        for (int i = 0; i < AttemptLimiter::maxAddresses; ++i) {
            now += 1;
            limiter.failed(QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256));
        }
        // Less time has passed than the lock lasts, so the address allowed below cannot have
        // simply waited it out.
        QVERIFY(now < AttemptLimiter::longestLockMs);
        QVERIFY(limiter.allowed(first)); // forgotten rather than growing without bound
    }

    void rotatingAddressesShutOutNoOneWhoHasNotFailed()
    {
        // Wrong codes from ever new addresses, far faster than anyone could type.
        qint64 now = 0;
        AttemptLimiter limiter([&now] { return now; });
        for (int i = 0; i < 5000; ++i) {
            const QString address = QStringLiteral("10.2.%1.%2").arg(i / 256).arg(i % 256);
            if (limiter.allowed(address))
                limiter.failed(address);
            // One millisecond for every ten tries, so all 5,000 fall within half a second.
            if (i % 10 == 0)
                ++now;
        }
        // This address has not failed once, so however many others have, it must not be held up by
        // them.
        QVERIFY(limiter.allowed(QStringLiteral("192.168.1.20")));
        // A phone with a stale code or two is not shut out either.
        const QString typo = QStringLiteral("192.168.1.21");
        for (int i = 0; i < AttemptLimiter::freeFailures; ++i)
            limiter.failed(typo);
        QVERIFY(limiter.allowed(typo));
    }

    void whatHappenedIsSummedUp()
    {
        AttemptLimiter limiter;
        // With nothing to report there is no summary at all, not one full of zeros.
        QCOMPARE(limiter.takeSummary(), std::nullopt);
        // One address that keeps guessing, and 2,000 that try once each.
        for (int i = 0; i < 2010; ++i) {
            // The first ten tries share one address; i from 10 to 2009 gives one each, so 2,001
            // addresses in all.
            const QString address = i < 10 ? QStringLiteral("10.4.0.1")
                                           : QStringLiteral("10.3.%1.%2").arg(i / 256).arg(i % 256);
            // A try counts either as a wrong code or as turned away, never as both, and the sums
            // below depend on it.
            if (limiter.allowed(address))
                limiter.failed(address);
            else
                limiter.turnedAway(address);
        }
        const std::optional<AttemptLimiter::Summary> summary = limiter.takeSummary();
        QVERIFY(summary);
        // The repeated address uses up its free failures and one more, which locks it; the rest of
        // its ten tries are turned away. If freeFailures were 5, that would be 6 wrong codes and 4
        // turned away, with 2,000 more wrong codes from the others.
        QCOMPARE(summary->wrongCodes, 2000 + AttemptLimiter::freeFailures + 1);
        QCOMPARE(summary->turnedAway, 10 - AttemptLimiter::freeFailures - 1);
        // The addresses are counted up to a bound, as everything kept for a summary is.
        QCOMPARE(summary->addresses, int(AttemptLimiter::maxAddresses));
        QCOMPARE(limiter.takeSummary(), std::nullopt); // each event counted once
    }

    void requestHeads_data()
    {
        using S = HttpRequestHead::Status;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<HttpRequestHead::Status>("status");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("page") << QByteArray("GET / HTTP/1.1\r\nHost: 10.0.0.2:8080\r\n\r\n")
                              << S::Complete << QByteArray("/");
        QTest::newRow("no headers") << QByteArray("GET /remote.js HTTP/1.0\r\n\r\n") << S::Complete
                                    << QByteArray("/remote.js");
        // Each line here is whole, but the blank line that ends a head is not there yet, so the
        // answer is to wait for more.
        QTest::newRow("not ended yet")
            << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n") << S::Incomplete << QByteArray();
        // The fixed parts are 16 bytes of request line, 3 of "X: " and 4 of line ends, 23
        // together, so this head is exactly maxBytes long. The next row has one more.
        QTest::newRow("at the cap, ended")
            << "GET / HTTP/1.1\r\nX: " + QByteArray(HttpRequestHead::maxBytes - 23, 'a') +
                   "\r\n\r\n"
            << S::Complete << QByteArray("/");
        QTest::newRow("one byte over the cap")
            << "GET / HTTP/1.1\r\nX: " + QByteArray(HttpRequestHead::maxBytes - 22, 'a') +
                   "\r\n\r\n"
            << S::TooLarge << QByteArray();
        // No line end ever comes. Past the cap this has to be TooLarge and not Incomplete, or the
        // caller would go on collecting bytes.
        QTest::newRow("endless request line")
            << "GET /" + QByteArray(HttpRequestHead::maxBytes, 'a') << S::TooLarge << QByteArray();
        // The head ends as it should, but a newline without its carriage return inside it spoils
        // the whole.
        QTest::newRow("bare newlines")
            << QByteArray("GET / HTTP/1.1\nHost: x\r\n\r\n") << S::Malformed << QByteArray();
        // A line that starts with a space would continue the header above it. Such folding is
        // refused, not joined.
        QTest::newRow("folded header")
            << QByteArray("GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n") << S::Malformed << QByteArray();
        QTest::newRow("space before colon")
            << QByteArray("GET / HTTP/1.1\r\nHost : x\r\n\r\n") << S::Malformed << QByteArray();
        // The target has to be a path; one with scheme and host is turned down.
        QTest::newRow("absolute target")
            << QByteArray("GET http://x/ HTTP/1.1\r\n\r\n") << S::Malformed << QByteArray();
        QTest::newRow("not HTTP") << QByteArray("GET / SPDY/3\r\n\r\n") << S::Malformed
                                  << QByteArray();
        QTest::newRow("control character")
            << QByteArray("GET / HTTP/1.1\r\nA: \x01\r\n\r\n") << S::Malformed << QByteArray();
    }
    void requestHeads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(HttpRequestHead::Status, status);
        QFETCH(QByteArray, target);
        HttpRequestHead head;
        QCOMPARE(HttpRequestHead::parse(bytes, head), status);
        if (status == HttpRequestHead::Status::Complete) {
            QCOMPARE(head.target, target);
            // The length includes the closing blank line, so it is also where anything sent after
            // the head begins.
            QCOMPARE(head.length, bytes.size());
        }
    }

    void requestHeadHeaders()
    {
        HttpRequestHead head;
        // The "rest" after the blank line is not part of the head and must not disturb the
        // parsing.
        QCOMPARE(HttpRequestHead::parse("GET /socket?token=a HTTP/1.1\r\nConnection: keep-alive, "
                                        "Upgrade\r\nUPGRADE:  WebSocket \r\n\r\nrest",
                                        head),
                 HttpRequestHead::Status::Complete);
        // Connection holds a list, and one entry of it is enough. Names and tokens are compared
        // without regard to case, while header() below gives the value as written, only trimmed.
        QVERIFY(head.headerHasToken("connection", "upgrade"));
        QVERIFY(head.headerHasToken("upgrade", "websocket"));
        QCOMPARE(head.header("upgrade"), QByteArray("WebSocket"));
        QVERIFY(!head.announcesBody());
        // The header's presence is what counts, not its value: even a length of 00 announces a
        // body.
        for (const char *body :
             {"Content-Length: 5", "Transfer-Encoding: chunked", "content-length: 00"}) {
            QCOMPARE(
                HttpRequestHead::parse(QByteArray("GET / HTTP/1.1\r\n") + body + "\r\n\r\n", head),
                HttpRequestHead::Status::Complete);
            QVERIFY2(head.announcesBody(), body);
        }
    }

    void webSocketFramesAreReadWhole()
    {
        using namespace WebSocketFrames;
        // The reader keeps its place between calls, so the same one serves the whole test and has
        // to come out of each step ready for the next.
        Reader reader(RemoteMessage::maxBytes);
        const QByteArray text = clientFrame(0x81, R"({"command":"faster"})");
        // Byte by byte: nothing until the frame is whole.
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            QVERIFY(reader.feed(text.mid(i, 1)).empty());
        std::vector<Message> got = reader.feed(text.right(1));
        QCOMPARE(got.size(), size_t(1));
        QCOMPARE(got[0].opcode, Text);
        QCOMPARE(got[0].payload, QByteArray(R"({"command":"faster"})"));
        // A message in three frames with a ping between them, and a longer one.
        got =
            reader.feed(clientFrame(0x01, "ab") + clientFrame(0x89, "p") + clientFrame(0x00, "cd") +
                        clientFrame(0x80, "ef") + clientFrame(0x81, QByteArray(300, 'z')));
        // Five frames make three messages. The ping is handed over as soon as it is read, so it
        // comes before the text it interrupted, which is complete only with its third part.
        QCOMPARE(got.size(), size_t(3));
        QCOMPARE(got[0].opcode, Ping);
        QCOMPARE(got[1].payload, QByteArray("abcdef"));
        QCOMPARE(got[2].payload, QByteArray(300, 'z'));
        // A character split between two frames, and bytes that are no text in a binary one.
        got = reader.feed(clientFrame(0x01, "\xE2\x82") + clientFrame(0x80, "\xAC") +
                          clientFrame(0x82, "\xFF\xC0"));
        // Neither half of the character is valid UTF-8 alone, so the check has to wait for the
        // joined message. The binary message is not checked at all.
        QCOMPARE(got.size(), size_t(2));
        QCOMPARE(QString::fromUtf8(got[0].payload), QStringLiteral("\u20AC"));
        QCOMPARE(got[1].opcode, Binary);
        QVERIFY(!reader.failed());
    }

    void webSocketFaultsStopReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        using namespace WebSocketFrames;
        // The protocol requires a client to mask what it sends, so this frame is refused although
        // its text is a good command.
        QTest::newRow("unmasked") << clientFrame(0x81, R"({"command":"faster"})", false)
                                  << int(ProtocolError);
        // 0xC1 is 0x81 with bit 0x40 added, which has a meaning only if an extension was agreed
        // on.
        QTest::newRow("reserved bit") << clientFrame(0xC1, "x") << int(ProtocolError);
        QTest::newRow("unknown opcode") << clientFrame(0x83, "x") << int(ProtocolError);
        // 0x09 is a ping without the "last frame" bit. Control frames may not be split, nor, as
        // the next row shows, carry more than 125 bytes.
        QTest::newRow("fragmented ping") << clientFrame(0x09, "x") << int(ProtocolError);
        QTest::newRow("long ping") << clientFrame(0x89, QByteArray(126, 'x')) << int(ProtocolError);
        QTest::newRow("continuation of nothing") << clientFrame(0x80, "x") << int(ProtocolError);
        // Between the parts of a message only control frames may come. The second text starts
        // before the first has ended.
        QTest::newRow("new message inside another")
            << clientFrame(0x01, "a") + clientFrame(0x81, "b") << int(ProtocolError);
        // Refused from the header: the 2 GB it announces never has to arrive.
        QTest::newRow("announces too much")
            << QByteArray("\x81\xFF\x00\x00\x00\x00\x80\x00\x00\x00", 10) << int(TooMuchData);
        // Text must be UTF-8; binary messages may hold any bytes.
        QTest::newRow("stray continuation byte")
            << clientFrame(0x81, "a\x80") << int(InvalidPayload);
        // C0 AF spells "/" in two bytes where one will do, and UTF-8 allows only the shortest
        // form.
        QTest::newRow("overlong slash") << clientFrame(0x81, "\xC0\xAF") << int(InvalidPayload);
        // ED A0 80 would be U+D800, half of a UTF-16 pair and no character by itself.
        QTest::newRow("surrogate") << clientFrame(0x81, "\xED\xA0\x80") << int(InvalidPayload);
        // F4 90 80 80 would be U+110000, one past the last code point.
        QTest::newRow("beyond U+10FFFF")
            << clientFrame(0x81, "\xF4\x90\x80\x80") << int(InvalidPayload);
        // Two of the three bytes of a character, and then the message ends. The missing byte
        // becomes a fault only there, since a further frame could still have brought it.
        QTest::newRow("cut short at the end")
            << clientFrame(0x01, "\xE2\x82") + clientFrame(0x80, "") << int(InvalidPayload);
        // The limit holds for the joined message: 600 and 600 bytes make 1,200.
        QTest::newRow("fragments add up to too much")
            << clientFrame(0x01, QByteArray(600, 'a')) + clientFrame(0x80, QByteArray(600, 'a'))
            << int(TooMuchData);
    }
    void webSocketFaultsStopReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        WebSocketFrames::Reader reader(RemoteMessage::maxBytes);
        QVERIFY(reader.feed(bytes).empty());
        QCOMPARE(int(reader.failure()), code);
        QVERIFY(reader.feed(clientFrame(0x81, "late")).empty()); // nothing after a fault
    }

    void webSocketHandshakeKey()
    {
        // The example from the protocol's definition.
        QCOMPARE(WebSocketFrames::acceptKey("dGhlIHNhbXBsZSBub25jZQ=="),
                 QByteArray("s3pPLMBiTxaQ9kYGzzhZRbK+xOo="));
    }

    void messages_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<Command>>("command");
        const std::optional<Command> refused;
        using K = Command::Kind;
        const QString id = QStringLiteral("6f1c2a36-2f4e-4a7e-9a51-3e0d5f1b2c4d");
        // Every user action the phone offers, by its name, and no other.
        for (const UserActions::Row &row : UserActions::table)
            QTest::newRow(row.name)
                << QStringLiteral(R"({"command":"%1"})").arg(row.name)
                << (row.phone ? std::optional<Command>(Command{K::Action, row.action, {}, {}})
                              : refused);
        // The rows above take their names from the table and would follow a renamed action. This
        // one spells out the name the page sends, so it would fail.
        QTest::newRow("the page's play button")
            << R"({"command":"play-pause"})"
            << std::optional<Command>(Command{K::Action, UserAction::PlayPause, {}, {}});
        QTest::newRow("a mode") << R"({"command":"mode","value":"follow"})"
                                << std::optional<Command>(
                                       Command{K::Action, UserAction::SetMode, {}, "follow"});
        QTest::newRow("a mode there is not") << R"({"command":"mode","value":"fast"})" << refused;
        QTest::newRow("a mode without one") << R"({"command":"mode"})" << refused;
        QTest::newRow("a mode not a string") << R"({"command":"mode","value":1})" << refused;
        QTest::newRow("a value where none belongs")
            << R"({"command":"faster","value":"3"})" << refused;
        QTest::newRow("an action the phone does not offer")
            << R"({"command":"speed","value":"20"})" << refused;
        QTest::newRow("next-paragraph with a value")
            << R"({"command":"next-paragraph","lines":3})" << refused;
        QTest::newRow("select-script")
            << QStringLiteral(R"({"command":"select-script","id":"%1"})").arg(id)
            << std::optional<Command>(Command{K::SelectScript, {}, QUuid::fromString(id), {}});
        // The index is not among the four fields the braces fill, so it is set on its own.
        Command marker{K::GoToMarker, {}, {}, {}};
        marker.markerIndex = 2;
        QTest::newRow("a marker") << R"({"command":"go-to-marker","index":2})"
                                  << std::optional<Command>(marker);
        QTest::newRow("a marker by name") << R"({"command":"go-to-marker","index":"2"})" << refused;
        QTest::newRow("a marker below the first")
            << R"({"command":"go-to-marker","index":-1})" << refused;
        // A fraction is refused, not rounded to a neighbour.
        QTest::newRow("a marker between two")
            << R"({"command":"go-to-marker","index":1.5})" << refused;
        // A valid JSON number, but far beyond what an integer holds, so the range has to be
        // checked before it is converted.
        QTest::newRow("a marker past any list")
            << R"({"command":"go-to-marker","index":1e300})" << refused;
        QTest::newRow("a marker without its index") << R"({"command":"go-to-marker"})" << refused;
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
        // The command itself is good, but a key that does not belong refuses the message instead
        // of being skipped.
        QTest::newRow("extra key") << R"({"command":"faster","by":10})" << refused;
        QTest::newRow("select without id") << R"({"command":"select-script"})" << refused;
        QTest::newRow("select with bad id")
            << R"({"command":"select-script","id":"../scripts.json"})" << refused;
        QTest::newRow("select with number id")
            << R"({"command":"select-script","id":7})" << refused;
        // The padding alone is maxBytes long, so the message as a whole is over the limit.
        QTest::newRow("too long") << QStringLiteral(R"({"command":"faster","pad":"%1"})")
                                         .arg(QString(RemoteMessage::maxBytes, u'x'))
                                  << refused;
        QTest::newRow("empty") << "" << refused;
    }
    void messages()
    {
        QFETCH(QString, message);
        QFETCH(std::optional<Command>, command);
        // Comparing the optionals compares the commands inside them as well, so a message read as
        // the wrong action or id fails here too.
        QCOMPARE(RemoteMessage::parse(message), command);
    }
};

// Nothing here draws or uses the clipboard, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestWebRemoteCore)
#include "tst_webremotecore.moc"
