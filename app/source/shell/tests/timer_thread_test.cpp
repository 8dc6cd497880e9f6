/*
 * Drives TimerThread with real threads and checks that SingleInstance hands out one object. The
 * timer tests wait on counted callbacks instead of sleeping, so they don't depend on how fast the
 * machine is.
 */
#include "lumora/shell/single_instance.h"
#include "lumora/shell/timer_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Counts callbacks and lets the test wait for a number of them.
class Ticks {
public:
    void tick() {
        std::lock_guard lock(mutex_);
        ++count_;
        changed_.notify_all();
    }
    void waitFor(int count) {
        std::unique_lock lock(mutex_);
        // Waits for at least `count`, so a number already reached or passed returns at once.
        changed_.wait(lock, [&] { return count_ >= count; });
    }
    int count() {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
};

TEST(TimerThread, CallsAtOnceAndStopWakesALongWait) {
    // Declared before the timer and so destroyed after it: the timer's destructor joins the thread
    // that still uses `ticks`.
    Ticks ticks;
    TimerThread timer;
    ASSERT_TRUE(timer.start([&] { ticks.tick(); }, 3'600'000));
    ticks.waitFor(1);
    timer.stop(); // returns although the hour has not passed
    timer.stop();
    EXPECT_EQ(ticks.count(), 1);
}

TEST(TimerThread, RepeatsAndARestartReplacesTheCallback) {
    Ticks first, second;
    TimerThread timer;
    ASSERT_TRUE(timer.start([&] { first.tick(); }, 1));
    first.waitFor(3);
    ASSERT_TRUE(timer.start([&] { second.tick(); }, 1));
    // start() joined the old thread before it returned, so this count is final.
    const int firstCount = first.count();
    second.waitFor(2);
    EXPECT_EQ(first.count(), firstCount) << "the old callback ended with its thread";
}

TEST(TimerThread, TheCallbackMayStopItsOwnTimer) {
    Ticks ticks;
    TimerThread timer;
    ASSERT_TRUE(timer.start(
        [&] {
            // On the timer's own thread this only clears `running_`; the loop ends after this
            // callback, and the stop() further down does the join.
            timer.stop();
            ticks.tick();
        },
        1));
    ticks.waitFor(1);
    timer.stop();
    EXPECT_EQ(ticks.count(), 1);
}

struct Counter : utils::SingleInstance<Counter> {
    int value = 0;
};

TEST(SingleInstance, OneInstancePerType) {
    Counter::getInstance().value = 7;
    EXPECT_EQ(&Counter::getInstance(), &Counter::getInstance());
    EXPECT_EQ(Counter::getInstance().value, 7);
}

} // namespace
