// Two small timing utilities of the transforms that move a window over time: the
// mean interval between frames and a critically damped spring.
#pragma once

#include "steady_clock.h"

#include <array>
#include <cstdint>

namespace tqlu::qlm {

// Mean of the last 31 frame intervals. A sample is the time from start() to the
// next tick(), so the caller starts it when its frame work is done.
class FrameIntervalMeter {
public:
    explicit FrameIntervalMeter(SteadyClock clock = systemSteadyClock());

    void start();
    // Records one interval and returns the mean in seconds; 0 before the first start().
    float tick();

private:
    SteadyClock clock;
    std::array<float, 31> samples{};
    int writeIndex = 0;
    float lastMean = 0.f;
    bool started = false;
    int64_t startTime = 0;
};

class DampedSpring {
public:
    DampedSpring() = default;
    explicit DampedSpring(float start) : value(start) {}

    // One step of a critically damped spring towards target: no overshoot.
    void step(float target, float dt, float omega);

    float value = 0.f;
    float velocity = 0.f;
};

} // namespace tqlu::qlm
