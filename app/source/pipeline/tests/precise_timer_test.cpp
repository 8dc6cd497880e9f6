/*
 * Drives a PreciseTimer through an injected backend, so that waits of up to 20 ms are checked
 * against a made-up clock without real time passing. The backend's callbacks write to a FakeClock,
 * and the tests read the recorded sleeps and the final time back from it. The last test goes
 * without the backend and measures the real clock.
 */
#include "lumora/pipeline/precise_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Clock = PreciseTimer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A clock that only moves when slept on or read: each reading costs 10 us, the
// spin's pace.
struct FakeClock {
    Clock::time_point now{milliseconds(1000)};
    std::vector<Clock::duration> sleeps;
    std::vector<Clock::time_point> sleptUntil;
    Clock::duration lateWake{};

    // The callbacks hold this object's address, so the clock has to stay in place and outlive the
    // timer.
    PreciseTimer timer() {
        PreciseTimer::Backend backend;
        backend.now = [this] { return now += microseconds(10); };
        backend.sleepUntil = [this](Clock::time_point deadline) {
            // The length is taken before the clock moves; the wake-up itself then comes lateWake
            // after the requested deadline.
            sleeps.push_back(deadline - now);
            now = deadline + lateWake;
            sleptUntil.push_back(now);
            return true;
        };
        return PreciseTimer(backend);
    }
};

TEST(PreciseTimerTest, LongWaitsSleepInShortStepsThenSpinToTheDeadline) {
    for (auto late : {microseconds(0), microseconds(300)}) {
        SCOPED_TRACE(late.count());
        FakeClock clock;
        clock.lateWake = late;
        PreciseTimer timer = clock.timer();
        // The first reading inside wait() adds 10 us, so this is the time the timer sees as its
        // start.
        const auto start = clock.now + microseconds(10);
        timer.wait(20);
        const auto deadline = start + milliseconds(20);
        EXPECT_GE(clock.now, deadline);
        EXPECT_LT(clock.now, deadline + microseconds(30));
        ASSERT_FALSE(clock.sleeps.empty());
        EXPECT_GE(clock.sleeps.size(), 14u);
        for (auto step : clock.sleeps)
            EXPECT_LE(step, PreciseTimer::kStepLimit);
        // No sleep is asked to end inside the spin margin.
        for (size_t i = 0; i < clock.sleptUntil.size(); ++i)
            EXPECT_LE(clock.sleptUntil[i] - late, deadline - PreciseTimer::kSpinMargin);
    }
}

TEST(PreciseTimerTest, AMillisecondOrLessIsSpunWithoutSleeping) {
    for (int ms : {1, 0}) {
        FakeClock clock;
        PreciseTimer timer = clock.timer();
        const auto start = clock.now + microseconds(10);
        timer.wait(ms);
        EXPECT_TRUE(clock.sleeps.empty());
        EXPECT_GE(clock.now, start + milliseconds(ms));
    }
}

TEST(PreciseTimerTest, AFailingSleepFallsBackToTheSpinAndStillHoldsTheDeadline) {
    FakeClock clock;
    PreciseTimer::Backend backend;
    backend.now = [&clock] { return clock.now += microseconds(10); };
    // The refused sleep leaves the clock alone, so readings have to cover the 5 ms: about 500 of
    // them at 10 us.
    backend.sleepUntil = [](Clock::time_point) { return false; };
    PreciseTimer timer(backend);
    const auto start = clock.now + microseconds(10);
    timer.wait(5);
    EXPECT_GE(clock.now, start + milliseconds(5));
}

TEST(PreciseTimerTest, TheRealTimerIsValidAndNeverReturnsEarly) {
    PreciseTimer timer;
    ASSERT_TRUE(timer.isValid());
    const auto start = Clock::now();
    timer.wait(3);
    EXPECT_GE(Clock::now() - start, milliseconds(3));
}

} // namespace
