/*
 * Counts threads by the name under /proc/self/task and polls that count until it is zero or ten
 * seconds have passed.
 */
#include "lumora/cameras/testing/thread_exit.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace lumora::cameras::test {

namespace {
constexpr int kShownNameLength = 15;
} // namespace

int threadsNamed(const std::string& name) {
    // The system shows a cut name, so the wanted one is cut alike: NativeCameraVideoSource becomes
    // NativeCameraVid.
    const QByteArray shown = QByteArray::fromStdString(name.substr(0, kShownNameLength));
    const QDir tasks("/proc/self/task");
    int found = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + "/comm"));
        // A thread can end between the listing and this open; it then counts as gone. Trimming
        // drops the newline that ends comm.
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == shown)
            ++found;
    }
    return found;
}

bool threadsNamedGone(const std::string& name) {
    QDeadlineTimer deadline(10000);
    while (threadsNamed(name) > 0) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace lumora::cameras::test
