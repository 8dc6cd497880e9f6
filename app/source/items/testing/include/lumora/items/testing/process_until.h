// Lets the calling thread handle its Qt events until a condition holds, for tests and
// benchmarks that drive the camera items from the GUI thread.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace lumora::items::test {

// False when `done` still does not hold after `timeoutMs`.
template <typename Condition> bool processUntil(Condition done, qint64 timeoutMs = 20000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace lumora::items::test
