#pragma once

#include <QMetaType>

#include <atomic>
#include <compare>
#include <cstdint>

namespace lumora::recorder {

// The recording clock's value. The counter writes it while the encode threads read it,
// so the whole value is one atomic count of milliseconds, and the hour, minute, second
// and millisecond are derived from one reading of it; it crosses threads in signals by
// value.
class Time {
public:
    Time() = default;
    explicit Time(int64_t milliseconds);
    Time(const Time& other);
    Time& operator=(const Time& other);

    void reset();
    void addMilliseconds(int milliseconds);
    int64_t milliseconds() const;

    int second() const;
    int minute() const;
    int hour() const;
    int millisecond() const;

    friend bool operator==(const Time& a, const Time& b) { return a.milliseconds() == b.milliseconds(); }
    friend std::strong_ordering operator<=>(const Time& a, const Time& b) {
        return a.milliseconds() <=> b.milliseconds();
    }

private:
    std::atomic<int64_t> total_{0};
};

} // namespace lumora::recorder

Q_DECLARE_METATYPE(lumora::recorder::Time)
