/*
 * Lists the addresses to listen on by filtering this machine's active interfaces through
 * isLocalNetwork(), unless an environment variable names one address, which skips that filter.
 */
#include "webremote/lanaddresses.h"

#include <QNetworkInterface>

namespace LanAddresses {

bool isLocalNetwork(const QHostAddress &address)
{
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const quint32 a = address.toIPv4Address();
    return (a >> 24) == 10         // 10.0.0.0/8
           || (a >> 20) == 0xAC1   // 172.16.0.0/12
           || (a >> 16) == 0xC0A8  // 192.168.0.0/16
           || (a >> 16) == 0xA9FE; // 169.254.0.0/16, a direct cable
}

QList<QHostAddress> find()
{
    const QByteArray forced = qgetenv("SOLVANE_REMOTE_ADDRESS");
    if (!forced.isEmpty()) {
        const QHostAddress address(QString::fromLatin1(forced));
        // Text that is no address gives an empty list; the interfaces are not searched instead.
        return address.isNull() ? QList<QHostAddress>{} : QList<QHostAddress>{address};
    }
    QList<QHostAddress> out;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : i.addressEntries())
            if (isLocalNetwork(entry.ip()) && !out.contains(entry.ip()))
                out.append(entry.ip());
    }
    return out;
}

} // namespace LanAddresses
