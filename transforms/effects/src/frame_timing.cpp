#include "frame_timing.h"

namespace tqlu::qlm {

FrameIntervalMeter::FrameIntervalMeter(SteadyClock steadyClock) : clock(std::move(steadyClock)) {}

void FrameIntervalMeter::start() {
    startTime = clock();
    started = true;
}

float FrameIntervalMeter::tick() {
    if (!started)
        return 0.f;
    samples[static_cast<std::size_t>(writeIndex % 31)] = static_cast<float>(clock() - startTime) / 1e9f;
    writeIndex = writeIndex == 30 ? 0 : writeIndex + 1;
    float sum = 0.f;
    int count = 0;
    for (float sample : samples) {
        if (sample > 0.f) {
            sum += sample;
            ++count;
        }
    }
    lastMean = count > 0 ? sum / static_cast<float>(count) : 0.f;
    return lastMean;
}

void DampedSpring::step(float target, float dt, float omega) {
    const float damping = 1.f + omega * dt;
    velocity = (velocity - omega * omega * dt * (value - target)) / (damping * damping);
    value = value + velocity * dt;
}

} // namespace tqlu::qlm
