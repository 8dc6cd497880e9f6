/*
 * Starts a dbus-daemon on a private socket and opens connections to it. The constructor writes the
 * configuration, launches the daemon and blocks until it has printed its address, which connect()
 * then uses. Connection names are recorded so that the destructor can drop them before it stops
 * the daemon.
 */
#include "private_bus.h"

#include <stdexcept>

namespace {

constexpr int kStartTimeoutMs = 30000;

std::string config(const std::string& socketDir) {
    return R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=)" +
           socketDir + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}

} // namespace

PrivateBus::PrivateBus() {
    std::filesystem::create_directories(dir_ / "socket");
    dir_.write("bus.conf", config(dir_.file("socket")));
    daemon_.start("dbus-daemon", {"--config-file=" + QString::fromStdString(dir_.file("bus.conf")), "--nofork",
                                  "--nopidfile", "--print-address=1"});
    if (!daemon_.waitForStarted(kStartTimeoutMs))
        throw std::runtime_error("dbus-daemon does not start");
    // Output may arrive in pieces, so this waits for a whole line; each wait gets the full 30
    // seconds anew.
    while (!daemon_.canReadLine()) {
        if (!daemon_.waitForReadyRead(kStartTimeoutMs))
            throw std::runtime_error("dbus-daemon tells no address");
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    for (const QString& name : connections_)
        QDBusConnection::disconnectFromBus(name);
    daemon_.terminate();
    if (!daemon_.waitForFinished(kStartTimeoutMs))
        daemon_.kill();
}

QDBusConnection PrivateBus::connect(const QString& name) {
    // Shared by all buses, since Qt keeps connection names per process: "peers" as the first
    // request becomes "peers-1".
    static int serial = 0;
    const QString unique = QStringLiteral("%1-%2").arg(name).arg(++serial);
    connections_ << unique;
    return QDBusConnection::connectToBus(address_, unique);
}
