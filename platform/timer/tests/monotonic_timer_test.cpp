/*
 * Checks the timer against the real clock: a short wait ends no earlier than its deadline, past
 * deadlines succeed, and signals sent from a second thread do not shorten a sleep.
 */
#include "lumora/timer/monotonic_timer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>
#include <thread>

namespace {

using lumora::timer::Clock;
using lumora::timer::MonotonicTimer;
using namespace std::chrono_literals;

TEST(MonotonicTimerTest, SleepsUntilTheDeadlineAndNotBefore) {
    MonotonicTimer timer;
    ASSERT_TRUE(timer.valid());
    const auto deadline = Clock::now() + 2ms;
    EXPECT_TRUE(timer.sleepUntil(deadline));
    EXPECT_GE(Clock::now(), deadline);
}

TEST(MonotonicTimerTest, PastDeadlinesReturnAtOnce) {
    MonotonicTimer timer;
    const auto before = Clock::now();
    EXPECT_TRUE(timer.sleepUntil(before - 1s));
    // A default time_point counts zero, so this takes the early return before the system call.
    EXPECT_TRUE(timer.sleepUntil(Clock::time_point{}));
}

// SIGUSR1 ends the process by default; an empty handler lets it merely interrupt the sleep.
void ignoreSignal(int) {}

// A signal landing mid-sleep must not end the sleep early.
TEST(MonotonicTimerTest, ASignalDoesNotCutTheSleepShort) {
    struct sigaction action {};
    action.sa_handler = ignoreSignal;
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    MonotonicTimer timer;
    const auto deadline = Clock::now() + 30ms;
    const pthread_t sleeper = pthread_self();
    std::thread interrupter([sleeper] {
        // The five signals are due from about 2 to 10 ms, inside the 30 ms sleep.
        for (int i = 0; i < 5; ++i) {
            std::this_thread::sleep_for(2ms);
            pthread_kill(sleeper, SIGUSR1);
        }
    });
    EXPECT_TRUE(timer.sleepUntil(deadline));
    EXPECT_GE(Clock::now(), deadline);
    // Joining first means no signal is still to be sent when the previous action comes back.
    interrupter.join();
    sigaction(SIGUSR1, &previous, nullptr);
}

} // namespace
