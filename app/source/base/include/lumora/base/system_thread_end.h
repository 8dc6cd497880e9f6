// A QThread lets go of its thread data only as its system thread ends, which is after
// QThread::wait() has returned (the system thread is detached): a process that ends right
// then, as on a loaded machine, leaves that data unfreed for a leak check at exit. This
// remembers a QThread's system thread and waits until it is gone.
#pragma once

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QThread>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace utils {

class SystemThreadEnd {
public:
    // Before the thread starts; each start replaces the remembered system thread.
    explicit SystemThreadEnd(QThread& thread) {
        QObject::connect(
            &thread, &QThread::started, &thread, [this] { id_ = gettid(); }, Qt::DirectConnection);
    }
    // After QThread::wait(): true once the system thread is gone (or never started),
    // false when it is still there after `bound`.
    bool wait(std::chrono::milliseconds bound = std::chrono::seconds(20)) const {
        const pid_t id = id_.load();
        if (id == 0)
            return true;
        const QString task = QStringLiteral("/proc/self/task/%1").arg(id);
        for (QDeadlineTimer deadline(bound); !deadline.hasExpired();) {
            if (!QFileInfo::exists(task))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private:
    std::atomic<pid_t> id_{0};
};

} // namespace utils
