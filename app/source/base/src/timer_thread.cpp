#include "lumora/base/timer_thread.h"

#include <chrono>

namespace {
constexpr int kStopped = 0;
constexpr int kRunning = 2;
// Fixed-rate periods leave a little room for the wake-up itself.
constexpr int kFixedRateSlackMs = 3;
} // namespace

TimerThread::~TimerThread() {
    stop();
}

bool TimerThread::start(Callback callback, int intervalMs) {
    return launch(std::move(callback), intervalMs, false);
}

bool TimerThread::startFixedRate(Callback callback, int intervalMs) {
    return launch(std::move(callback), intervalMs, true);
}

std::chrono::milliseconds TimerThread::waitAfterCallback(int intervalMs, bool fixedRate,
                                                         std::chrono::milliseconds ran) {
    if (!fixedRate)
        return std::chrono::milliseconds(intervalMs);
    return std::chrono::milliseconds(intervalMs - kFixedRateSlackMs) - ran;
}

bool TimerThread::launch(Callback callback, int intervalMs, bool fixedRate) {
    stop();
    int expected = kStopped;
    if (!state_.compare_exchange_strong(expected, kRunning))
        return false;
    thread_ = std::thread(&TimerThread::run, this, std::move(callback), intervalMs, fixedRate);
    return true;
}

void TimerThread::run(Callback callback, int intervalMs, bool fixedRate) {
    using Clock = std::chrono::steady_clock;
    while (state_.load() != kStopped) {
        const auto began = Clock::now();
        callback();
        if (state_.load() == kStopped)
            break;
        // Wall time, not processor time: a callback that waits must count too.
        const auto wait = waitAfterCallback(
            intervalMs, fixedRate, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began));
        if (wait.count() <= 0)
            continue;
        std::unique_lock lock(waitMutex_);
        wake_.wait_until(lock, Clock::now() + wait, [this] { return state_.load() == kStopped; });
    }
}

void TimerThread::stop() {
    {
        // Under the wait's mutex, so a stop between the state check and the wait is not lost.
        std::lock_guard lock(waitMutex_);
        state_.store(kStopped);
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}
