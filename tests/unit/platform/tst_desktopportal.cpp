// Links and e-mails reach the user's programs through the desktop portal: a
// fake portal on the session's private bus, answering from a thread of its own
// (the calls block), records what it was handed.
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <unistd.h>

#include "platform/desktopportal.h"

// Checks DesktopPortal's openUrl() and composeMail() against two D-Bus adaptors that share one
// object on the bus. The adaptors run on portalThread_ and write what they receive into a single
// Received, which the test thread reads afterwards, so both sides take its mutex. In the other
// direction the test sets openResponse to choose the portal's answer. initTestCase() must have
// registered the object and the service name before a call is made, and cleanupTestCase() deletes
// the object on its own thread before that thread stops.
struct Received {
    QMutex mutex;
    QString uri;
    uint openResponse = 0; // what the portal answers an OpenURI request
    QString subject;
    QString body;
    QByteArray attachment;
};

// QtDBus exports the public slots under the interface named in Q_CLASSINFO. The parent is the
// object registered on the bus, and it owns the adaptor.
class EmailAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Email")
public:
    EmailAdaptor(QObject *parent, Received &received)
        : QDBusAbstractAdaptor(parent)
        , received_(received)
    {}
public Q_SLOTS:
    QDBusObjectPath ComposeEmail(const QString &, const QVariantMap &options)
    {
        QMutexLocker lock(&received_.mutex);
        received_.subject = options.value(QStringLiteral("subject")).toString();
        received_.body = options.value(QStringLiteral("body")).toString();
        QList<QDBusUnixFileDescriptor> fds;
        // A list of descriptors inside the option map arrives still marshalled, as a
        // QDBusArgument, and has to be streamed out by hand.
        options.value(QStringLiteral("attachment_fds")).value<QDBusArgument>() >> fds;
        if (!fds.isEmpty()) {
            QFile file;
            // QDBusUnixFileDescriptor closes its own descriptor, and AutoCloseHandle makes QFile
            // close the one it is given, so each needs one to itself. The duplicate shares the
            // file offset, so reading starts where the sender left it.
            if (file.open(::dup(fds.first().fileDescriptor()), QIODevice::ReadOnly,
                          QFile::AutoCloseHandle))
                received_.attachment = file.readAll();
        }
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1"));
    }

private:
    Received &received_;
};

class OpenUriAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    OpenUriAdaptor(QObject *parent, Received &received)
        : QDBusAbstractAdaptor(parent)
        , received_(received)
    {}
public Q_SLOTS:
    // QtDBus fills in a trailing QDBusMessage parameter itself; it is not part of the D-Bus
    // signature. It is needed here for the caller's bus name.
    QDBusObjectPath OpenURI(const QString &, const QString &uri, const QVariantMap &options,
                            const QDBusMessage &call)
    {
        QMutexLocker lock(&received_.mutex);
        received_.uri = uri;
        // The request's path follows from the caller's name and its token, as a
        // real portal makes it; the answer comes as that request's Response.
        QString sender = call.service().mid(1).replace(u'.', u'_');
        // A caller ":1.42" with the token "t7" gets the path ending in request/1_42/t7.
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        QDBusMessage response = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        // The signal carries a uint and a map, so openResponse must stay a uint to be marshalled
        // with the right type.
        response << received_.openResponse << QVariantMap();
        // The signal leaves before the slot returns its path, so a client receives it only if it
        // worked out the path and subscribed beforehand. The connection is looked up by the name
        // given in initTestCase().
        QDBusConnection(QStringLiteral("fake-portal")).send(response);
        return QDBusObjectPath(path);
    }

private:
    Received &received_;
};

class TestDesktopPortal : public QObject {
    Q_OBJECT
    Received received_;
    QThread portalThread_;
    QObject context_; // lives on the portal's thread
    QObject *portal_ = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // QtDBus can marshal a list of descriptors only once the type is registered. The
        // registration holds for the whole process and so serves both ends.
        qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
        context_.moveToThread(&portalThread_);
        portalThread_.start();
        bool ok = false;
        // The blocking call lets the lambda use the local ok by reference and has the portal ready
        // when it returns. It would deadlock if context_ lived on the calling thread.
        QMetaObject::invokeMethod(
            &context_,
            [this, &ok] {
                QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                                    QStringLiteral("fake-portal"));
                // Created here so that it belongs to the portal's thread. Its slots run there and
                // can answer while the test thread is blocked in a call.
                portal_ = new QObject;
                new EmailAdaptor(portal_, received_);
                new OpenUriAdaptor(portal_, received_);
                // The object goes up before the name, so whoever sees the name finds the object
                // behind it.
                const bool object =
                    bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal_,
                                       QDBusConnection::ExportAdaptors);
                const bool name =
                    bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
                if (!object || !name)
                    qWarning() << "fake portal:" << object << name << bus.lastError().message();
                ok = object && name;
            },
            Qt::BlockingQueuedConnection);
        QVERIFY2(ok, "the fake portal must own its name on the session bus");
    }

    void cleanupTestCase()
    {
        // A QObject must be deleted on its own thread, and this needs the thread's event loop:
        // after quit() the blocking call would wait forever. The adaptors go with their parent.
        QMetaObject::invokeMethod(
            &context_, [this] { delete portal_; }, Qt::BlockingQueuedConnection);
        portalThread_.quit();
        portalThread_.wait();
    }

    void linkGoesOverTheBus_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("failed");
        // The encoded spaces and the semicolon must arrive unchanged; a link decoded or split on
        // the way would fail the comparison.
        const QString mail =
            QStringLiteral("mailto:someone@example.org?subject=a%20b&body=x;%20rm%20-rf");
        QTest::newRow("opened") << mail << 0u << false;
        QTest::newRow("cancelled by the user") << mail << 1u << false;
        // Nothing on this computer handles the scheme: neither the portal nor gio.
        QTest::newRow("no program for it")
            << QStringLiteral("x-solvane-nothing:here") << 2u << true;
    }

    void linkGoesOverTheBus()
    {
        QFETCH(QString, link);
        QFETCH(uint, response);
        QFETCH(bool, failed);
        {
            QMutexLocker lock(&received_.mutex);
            // The first two rows use the same link, so a URI left from the row before would
            // satisfy the wait below at once.
            received_.uri.clear();
            received_.openResponse = response;
        }
        const QUrl url(link);
        bool reportedFailure = false;
        DesktopPortal::openUrl(url, [&reportedFailure] { reportedFailure = true; });
        const auto handedOver = [this] {
            QMutexLocker lock(&received_.mutex);
            return received_.uri;
        };
        QTRY_COMPARE(handedOver(), url.toString(QUrl::FullyEncoded));
        if (failed) {
            // Failure is told through the callback, after the Response, so the event loop has to
            // run; the limit is twice QTRY's usual five seconds.
            QTRY_VERIFY_WITH_TIMEOUT(reportedFailure, 10000);
        } else {
            QTest::qWait(300); // a failure would be told by now
            QVERIFY(!reportedFailure);
        }
    }

    void mailCarriesTheScriptAsAnAttachment()
    {
        // 43 characters 500 times make 21,500 bytes; the exact comparison below shows that nothing
        // was cut off or expanded.
        const QString text =
            QStringLiteral("A long script; $(not a command) `nor this`\n").repeated(500);
        QVERIFY(DesktopPortal::composeMail(QStringLiteral("My talk"),
                                           QStringLiteral("See the attachment."),
                                           QStringLiteral("My talk.txt"), text));
        // Read without a retry, which relies on composeMail() returning only after the portal's
        // slot has run.
        QMutexLocker lock(&received_.mutex);
        QCOMPARE(received_.subject, QStringLiteral("My talk"));
        QCOMPARE(received_.body, QStringLiteral("See the attachment."));
        QCOMPARE(QString::fromUtf8(received_.attachment), text);
    }
};

QTEST_MAIN(TestDesktopPortal)
#include "tst_desktopportal.moc"
