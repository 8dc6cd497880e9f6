// A periodic callback on a thread of its own.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class TimerThread {
public:
    TimerThread() = default;
    ~TimerThread();
    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

    // Stops a running timer, then calls `callback` at once and after every `intervalMs`
    // until stopped. False when the timer could not be made idle first.
    bool start(std::function<void()> callback, int intervalMs);
    // Wakes the waiting thread and joins it; a second call does nothing.
    void stop();

private:
    void run(std::function<void()> callback, std::chrono::milliseconds interval);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false;
    std::thread thread_;
};
