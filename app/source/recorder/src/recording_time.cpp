/*
 * Keeps elapsed recording time as one atomic count of milliseconds and splits it into clock parts
 * on request.
 */
#include "lumora/recorder/recording_time.h"

namespace lumora::recorder {

namespace {

constexpr int64_t kMsPerHour = 3600000;
constexpr int64_t kMsPerMinute = 60000;

} // namespace

Time::Time(int64_t milliseconds) : total_(milliseconds) {}

// Atomics cannot be copied, so the value is loaded; a copy gives parts that all belong to one
// moment.
Time::Time(const Time& other) : total_(other.total_.load()) {}

Time& Time::operator=(const Time& other) {
    total_.store(other.total_.load());
    return *this;
}

void Time::reset() {
    total_.store(0);
}

void Time::addMilliseconds(int milliseconds) {
    total_.fetch_add(milliseconds);
}

int64_t Time::milliseconds() const {
    return total_.load();
}

// 3725040 ms reads as 1 h, 2 min, 5 s and 40 ms: 3725040 % 60000 = 5040, and 5040 / 1000 = 5.
int Time::second() const {
    return static_cast<int>(total_.load() % kMsPerMinute / 1000);
}

int Time::minute() const {
    return static_cast<int>(total_.load() % kMsPerHour / kMsPerMinute);
}

int Time::hour() const {
    return static_cast<int>(total_.load() / kMsPerHour);
}

int Time::millisecond() const {
    return static_cast<int>(total_.load() % 1000);
}

} // namespace lumora::recorder
