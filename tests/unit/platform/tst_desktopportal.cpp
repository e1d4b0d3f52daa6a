// Links and e-mails reach the user's programs through the desktop portal: a
// fake portal on the session's private bus, answering from a thread of its own
// (the calls block), records what it was handed.
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <unistd.h>

#include "desktopportal.h"

// Written on the portal's thread and read on the test's, so both sides hold the mutex. Nothing
// clears it between tests: each test checks just the fields its own call fills.
struct Received {
    QMutex mutex;
    QString uri;
    QString subject;
    QString body;
    QByteArray attachment;
};

// Callers find this by the interface name in the class info and the slot's exact name and
// signature; renaming the slot would change the D-Bus method.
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
        // The list sits inside a variant and is still marshalled, so it is streamed out by hand
        // rather than converted.
        QList<QDBusUnixFileDescriptor> fds;
        options.value(QStringLiteral("attachment_fds")).value<QDBusArgument>() >> fds;
        if (!fds.isEmpty()) {
            QFile file;
            // The descriptor belongs to the wrapper in fds, which closes it on leaving the scope.
            // The file therefore gets a duplicate, which AutoCloseHandle makes it close itself.
            if (file.open(::dup(fds.first().fileDescriptor()), QIODevice::ReadOnly,
                          QFile::AutoCloseHandle))
                received_.attachment = file.readAll();
        }
        // A fixed request path is enough here, as no Response signal follows; the tests look at
        // what was received.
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
    QDBusObjectPath OpenURI(const QString &, const QString &uri, const QVariantMap &)
    {
        QMutexLocker lock(&received_.mutex);
        // Kept as the text that came over the bus, so a change in its encoding shows up in the
        // comparison.
        received_.uri = uri;
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/2"));
    }

private:
    Received &received_;
};

class TestDesktopPortal : public QObject {
    Q_OBJECT
    Received received_;
    QThread portalThread_;
    QObject context_; // lives on the portal's thread
    // Made and deleted on the portal's thread, and owns both adaptors.
    QObject *portal_ = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // Without this registration QtDBus cannot marshal a list of descriptors or stream it back
        // out.
        qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
        context_.moveToThread(&portalThread_);
        portalThread_.start();
        bool ok = false;
        // Blocking until the lambda is done makes the reference to ok valid and ensures that the
        // name is owned before the first test calls it.
        QMetaObject::invokeMethod(
            &context_,
            [this, &ok] {
                QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                                    QStringLiteral("fake-portal"));
                portal_ = new QObject;
                // Adaptors are found as children of the registered object, so both have to exist
                // before registerObject() exports them.
                new EmailAdaptor(portal_, received_);
                new OpenUriAdaptor(portal_, received_);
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
        // This has to come before quit(): once the thread's event loop has ended, nothing would
        // run the lambda and the blocking call would wait forever.
        QMetaObject::invokeMethod(
            &context_, [this] { delete portal_; }, Qt::BlockingQueuedConnection);
        portalThread_.quit();
        portalThread_.wait();
    }

    void linkGoesOverTheBus()
    {
        // The body holds a semicolon and encoded spaces, which a trip through a shell or a
        // decoding step would alter.
        const QUrl url(
            QStringLiteral("mailto:someone@example.org?subject=a%20b&body=x;%20rm%20-rf"));
        DesktopPortal::openUrl(url);
        QMutexLocker lock(&received_.mutex);
        QCOMPARE(received_.uri, url.toString(QUrl::FullyEncoded));
    }

    void mailCarriesTheScriptAsAnAttachment()
    {
        // 43 characters repeated 500 times give 21,500 bytes, with shell syntax in each line that
        // must arrive unexpanded.
        const QString text =
            QStringLiteral("A long script; $(not a command) `nor this`\n").repeated(500);
        QVERIFY(DesktopPortal::composeMail(QStringLiteral("My talk"),
                                           QStringLiteral("See the attachment."),
                                           QStringLiteral("My talk.txt"), text));
        // The call has returned by now, so the portal's thread has already stored the mail.
        QMutexLocker lock(&received_.mutex);
        QCOMPARE(received_.subject, QStringLiteral("My talk"));
        QCOMPARE(received_.body, QStringLiteral("See the attachment."));
        QCOMPARE(QString::fromUtf8(received_.attachment), text);
    }
};

QTEST_MAIN(TestDesktopPortal)
#include "tst_desktopportal.moc"
