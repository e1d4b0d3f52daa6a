#pragma once

#include <QHostAddress>
#include <QList>

// The addresses the phone remote listens on: this computer's addresses on the
// local network (private IPv4 ranges, up and running interfaces), never the
// wider internet and never loopback. SOLVANE_REMOTE_ADDRESS names one address
// instead (tests use 127.0.0.1 so that nothing leaves the machine).
namespace LanAddresses {

[[nodiscard]] QList<QHostAddress> find();
[[nodiscard]] bool isLocalNetwork(const QHostAddress &address);

} // namespace LanAddresses
