/*
 * Runs a callback on a worker thread until stop() clears `running_` under the mutex, wakes the
 * wait and joins.
 */
#include "lumora/shell/timer_thread.h"

TimerThread::~TimerThread() {
    stop();
}

bool TimerThread::start(std::function<void()> callback, int intervalMs) {
    stop();
    std::lock_guard lock(mutex_);
    // Still joinable after stop() means start() was called from the callback; assigning over a
    // joinable std::thread would terminate the program.
    if (running_ || thread_.joinable()) {
        return false;
    }
    running_ = true;
    thread_ = std::thread(&TimerThread::run, this, std::move(callback), std::chrono::milliseconds(intervalMs));
    return true;
}

void TimerThread::stop() {
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    wake_.notify_all();
    // The callback itself may stop its timer; it cannot join its own thread.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        thread_.join();
    }
}

void TimerThread::run(std::function<void()> callback, std::chrono::milliseconds interval) {
    std::unique_lock lock(mutex_);
    while (running_) {
        lock.unlock();
        callback();
        lock.lock();
        // The predicate is checked before sleeping, so a stop() made during the callback ends the
        // loop without waiting out the interval.
        wake_.wait_for(lock, interval, [this] { return !running_; });
    }
}
