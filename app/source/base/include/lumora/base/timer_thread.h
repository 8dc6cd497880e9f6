// A worker thread that runs one callback periodically until stopped.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class TimerThread {
public:
    using Callback = std::function<void()>;

    TimerThread() = default;
    ~TimerThread();
    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

    // Fixed delay: waits `intervalMs` after each callback. False when a concurrent
    // start won.
    bool start(Callback callback, int intervalMs);
    // Fixed rate: the callback's own run time is taken off the wait.
    bool startFixedRate(Callback callback, int intervalMs);
    // Never from the callback itself: the thread cannot join itself.
    void stop();

    // How long the thread waits after a callback that ran for `ran`, for the interval
    // given to start or startFixedRate; zero or less means no wait.
    static std::chrono::milliseconds waitAfterCallback(int intervalMs, bool fixedRate, std::chrono::milliseconds ran);

private:
    bool launch(Callback callback, int intervalMs, bool fixedRate);
    void run(Callback callback, int intervalMs, bool fixedRate);

    std::condition_variable wake_;
    std::mutex waitMutex_;
    std::thread thread_;
    std::atomic<int> state_{0};
};
