// The thread that follows the desktop's buses for the message handler, and the relay
// between the two: opening a bus and subscribing to it wait for the bus's answers,
// which must never hold up the interface.
#pragma once

#include <QDBusConnection>
#include <QMetaObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class LogindWatcher;
class MessageHandler;
class QEventLoop;

// Between the handler and the bus thread: either side may go first.
struct MessageHandlerBusRelay {
    std::mutex mutex;
    MessageHandler* handler = nullptr;
    LogindWatcher* logind = nullptr;
    // The bus thread's loop while it runs; set, a closing handler ends it.
    QEventLoop* loop = nullptr;
    bool closing = false;
    std::atomic<bool> holdsSleepDelay{false};

    // The handler's setters hand the news over to its own thread.
    template <typename Fn> void toHandler(Fn fn) {
        const std::lock_guard lock(mutex);
        if (handler)
            fn(*handler);
    }
    template <typename Fn> void toLogind(Fn fn) {
        const std::lock_guard lock(mutex);
        if (logind)
            QMetaObject::invokeMethod(logind, [watcher = logind, fn] { fn(*watcher); });
    }
    bool isClosing() {
        const std::lock_guard lock(mutex);
        return closing;
    }
};

// Runs on the bus thread: opens the buses and follows them until the handler closes.
void followTheDesktop(const std::shared_ptr<MessageHandlerBusRelay>& relay,
                      const std::function<QDBusConnection()>& systemBus,
                      const std::function<QDBusConnection()>& sessionBus);
