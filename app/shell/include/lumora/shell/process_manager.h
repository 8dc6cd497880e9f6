// The single-instance guard: a named mutex says whether an instance runs, and one
// shared value carries a later start's request to show the running instance.
#pragma once

#include "lumora/base/timer_thread.h"

#include "lumora/mutex/named_mutex.h"

#include <QObject>

#include <memory>
#include <optional>

class SharedMemory;

class ProcessManager : public QObject {
    Q_OBJECT
public:
    enum Value : quint64 { NoRequest = 0, Idle = 1, ShowRequest = 2 };
    static constexpr int kPollIntervalMs = 300;

    // An empty key falls back to the mutex name.
    ProcessManager(const QString& mutexName, const QString& sharedMemoryKey, QObject* parent = nullptr,
                   int pollIntervalMs = kPollIntervalMs);
    ~ProcessManager() override;

    bool isAlreadyRunning();
    // Writes ShowRequest for true, Idle for false.
    void processActive(bool active);

public slots:
    // Gives up the instance's claim, so that a new process becomes the first instance.
    void processStop();

signals:
    // On the poll thread, when a show request was found.
    void processActived();

private:
    void checkProcessActive();

    std::shared_ptr<SharedMemory> memory_;
    std::optional<lumora::mutex::NamedMutex> mutex_;
    TimerThread poll_;
    bool alreadyRunning_ = false;
};
