// A bus address that takes connections and never answers them, like a desktop bus that
// hangs: a listening socket in a private folder that never accepts.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>

class SilentBus {
public:
    SilentBus() {
        if (!dir_.isValid())
            return;
        const QByteArray path = dir_.filePath("silent-bus").toLocal8Bit();
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.constData());
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket_, 16) != 0) {
            close();
            return;
        }
        address_ = "unix:path=" + QString::fromLocal8Bit(path);
    }
    ~SilentBus() { close(); }
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;

    bool isValid() const { return socket_ >= 0; }
    const QString& address() const { return address_; }
    int socket() const { return socket_; }
    // Connections still waiting are refused: whoever waits on them gives up.
    void close() {
        if (socket_ >= 0)
            ::close(socket_);
        socket_ = -1;
    }

private:
    QTemporaryDir dir_;
    int socket_ = -1;
    QString address_;
};
