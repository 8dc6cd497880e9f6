/*
 * Tests the interval meter, which averages the time from start to tick, and the damped spring that
 * glides a value to a target. The meter reads a clock passed in as a function, so the tests set
 * the time by hand, in nanoseconds.
 */
#include "frame_timing.h"

#include <gtest/gtest.h>

namespace {

using tqlu::qlm::DampedSpring;
using tqlu::qlm::FrameIntervalMeter;

TEST(FrameIntervalMeterTest, MeanOfThePositiveSamplesFromStartToTick) {
    int64_t now = 0;
    FrameIntervalMeter meter([&now] { return now; });
    EXPECT_EQ(meter.tick(), 0.f) << "not started";
    meter.start();
    now += 20'000'000;
    EXPECT_FLOAT_EQ(meter.tick(), 0.02f);
    now += 20'000'000; // tick does not restart: this sample spans both steps
    // The samples are 20 ms and 40 ms, so the mean is 30 ms.
    EXPECT_FLOAT_EQ(meter.tick(), 0.03f);
    meter.start();
    EXPECT_FLOAT_EQ(meter.tick(), 0.03f) << "a zero sample is left out of the mean";
}

TEST(FrameIntervalMeterTest, KeepsTheLast31Samples) {
    int64_t now = 0;
    FrameIntervalMeter meter([&now] { return now; });
    for (int i = 0; i < 31; ++i) {
        meter.start();
        now += 100'000'000;
        meter.tick();
    }
    // These 31 short samples push out the 100 ms ones; a single one left would lift the mean above
    // 10 ms.
    for (int i = 0; i < 31; ++i) {
        meter.start();
        now += 10'000'000;
        meter.tick();
    }
    meter.start();
    now += 10'000'000;
    EXPECT_FLOAT_EQ(meter.tick(), 0.01f);
}

TEST(DampedSpringTest, StepFollowsTheImplicitFormula) {
    DampedSpring spring(100.f);
    spring.step(0.f, 0.1f, 5.f);
    // velocity = (0 - 25 * 0.1 * 100) / 1.5^2, value = 100 + velocity * 0.1
    EXPECT_FLOAT_EQ(spring.velocity, -250.f / 2.25f);
    EXPECT_FLOAT_EQ(spring.value, 100.f - 25.f / 2.25f);
}

TEST(DampedSpringTest, ReachesTheTargetWithoutOvershoot) {
    DampedSpring spring(0.f);
    float previous = 0.f;
    for (int i = 0; i < 300; ++i) {
        // 300 steps of 1/30 s make ten seconds, ample for the spring to settle.
        spring.step(500.f, 1.f / 30.f, 5.f);
        EXPECT_GE(spring.value, previous);
        EXPECT_LE(spring.value, 500.f);
        previous = spring.value;
    }
    EXPECT_NEAR(spring.value, 500.f, 0.01f);
}

} // namespace
