#include "lumora/recorder/recording_time.h"

namespace lumora::recorder {

namespace {

constexpr int64_t kMsPerHour = 3600000;
constexpr int64_t kMsPerMinute = 60000;

} // namespace

Time::Time(int64_t milliseconds) {
    hour_ = static_cast<int>(milliseconds / kMsPerHour);
    milliseconds %= kMsPerHour;
    minute_ = static_cast<int>(milliseconds / kMsPerMinute);
    milliseconds %= kMsPerMinute;
    second_ = static_cast<int>(milliseconds / 1000);
    millisecond_ = static_cast<int>(milliseconds % 1000);
}

Time::Time(const Time& other) {
    std::lock_guard lock(other.mutex_);
    second_ = other.second_;
    minute_ = other.minute_;
    hour_ = other.hour_;
    millisecond_ = other.millisecond_;
}

Time& Time::operator=(const Time& other) {
    if (this == &other) {
        return *this;
    }
    // The source may be the live clock, still being counted on another thread.
    std::scoped_lock lock(mutex_, other.mutex_);
    second_ = other.second_;
    minute_ = other.minute_;
    hour_ = other.hour_;
    millisecond_ = other.millisecond_;
    return *this;
}

void Time::reset() {
    std::lock_guard lock(mutex_);
    second_ = minute_ = hour_ = millisecond_ = 0;
}

void Time::addMilliseconds(int milliseconds) {
    std::lock_guard lock(mutex_);
    millisecond_ += milliseconds;
    while (millisecond_ >= 1000) {
        millisecond_ -= 1000;
        if (++second_ == 60) {
            second_ = 0;
            if (++minute_ == 60) {
                minute_ = 0;
                ++hour_;
            }
        }
    }
}

int64_t Time::milliseconds() const {
    std::lock_guard lock(mutex_);
    return ((static_cast<int64_t>(hour_) * 3600 + minute_ * 60 + second_) * 1000) + millisecond_;
}

int Time::second() const {
    std::lock_guard lock(mutex_);
    return second_;
}

int Time::minute() const {
    std::lock_guard lock(mutex_);
    return minute_;
}

int Time::hour() const {
    std::lock_guard lock(mutex_);
    return hour_;
}

int Time::millisecond() const {
    std::lock_guard lock(mutex_);
    return millisecond_;
}

} // namespace lumora::recorder
