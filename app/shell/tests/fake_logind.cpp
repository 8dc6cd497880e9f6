#include "fake_logind.h"

#include <poll.h>
#include <unistd.h>

namespace lumora::test {

FakeLogindManager::~FakeLogindManager() {
    for (int fd : readEnds_)
        ::close(fd);
}

int FakeLogindManager::inhibitorsHeld() const {
    int held = 0;
    for (int fd : readEnds_) {
        pollfd probe{fd, POLLIN, 0};
        if (::poll(&probe, 1, 0) == 0)
            ++held;
    }
    return held;
}

QDBusObjectPath FakeLogindManager::GetSession(const QString& id) {
    sessionAsked = id;
    return QDBusObjectPath(kSessionPath);
}

QDBusUnixFileDescriptor FakeLogindManager::Inhibit(const QString& what, const QString& who, const QString& why,
                                                   const QString& mode) {
    inhibitRequests << QStringList{what, who, why, mode}.join('|');
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    readEnds_.push_back(ends[0]);
    QDBusUnixFileDescriptor handed(ends[1]);
    ::close(ends[1]);
    return handed;
}

} // namespace lumora::test
