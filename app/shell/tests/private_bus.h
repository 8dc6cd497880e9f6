// A message bus of one test's own: a dbus-daemon on a socket in a private folder, with
// no service folders, so nothing on it but what the test puts there.
#pragma once

#include "lumora/testing/temp_dir.h"

#include <QDBusConnection>
#include <QProcess>
#include <QString>

class PrivateBus {
public:
    // Throws std::runtime_error when the daemon does not start.
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return address_; }
    // A new connection of its own, under a name unique in this process.
    QDBusConnection connect(const QString& name);

private:
    lumora::test::TempDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList connections_;
};
