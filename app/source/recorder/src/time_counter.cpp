/*
 * Advances the recording time in steps of 10 ms and signals when the seconds part changes. Ticks
 * come from its own timer or from calls to tick(), and count only between start() and finish().
 */
#include "lumora/recorder/time_counter.h"

#include <QTimer>

namespace lumora::recorder {

namespace {

constexpr int kTickMs = 10;

} // namespace

TimeCounter::TimeCounter(Time& time, bool ownTimer) : time_(time), ownTimer_(ownTimer) {}

void TimeCounter::start() {
    {
        std::lock_guard lock(runLock_);
        running_ = true;
    }
    if (!ownTimer_) {
        return;
    }
    // Created here, not in the constructor, so that the timer belongs to the thread start() runs
    // in.
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(kTickMs);
        connect(timer_, &QTimer::timeout, this, qOverload<>(&TimeCounter::timePassed));
    }
    timer_->start();
}

void TimeCounter::finish() {
    // Once this returns no tick moves the clock, so every consumer stops against one value.
    {
        std::lock_guard lock(runLock_);
        running_ = false;
    }
    if (timer_) {
        timer_->stop();
    }
}

void TimeCounter::timePassed() {
    tick();
}

void TimeCounter::tick() {
    Time now;
    {
        std::lock_guard lock(runLock_);
        if (!running_) {
            return;
        }
        const int second = time_.second();
        time_.addMilliseconds(kTickMs);
        // 990 + 10 ms turns second 0 into 1 and signals; 1000 + 10 does not.
        if (time_.second() == second) {
            return;
        }
        // Copied under the lock and emitted after it, so a directly connected slot can call
        // finish() without blocking on runLock_.
        now = time_;
    }
    emit timePassed(now);
}

} // namespace lumora::recorder
