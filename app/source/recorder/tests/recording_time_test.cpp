/*
 * Checks how Time splits a count of milliseconds into units and how TimeCounter moves a Time
 * forward tick by tick. The counter works on the caller's own Time, so the test reads the result
 * from its local variable. Ticks are made by hand, so no real time passes.
 */
#include "lumora/recorder/time_counter.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumora::recorder {
namespace {

TEST(RecordingTime, SplitsMillisecondsAndCarriesAcrossUnits) {
    struct Case {
        int64_t start;
        int added;
        int hour, minute, second, millisecond;
    };
    // 7'384'250 is 2 h, 3 min, 4 s and 250 ms, and 995 + 2500 = 3495 shows an addition that
    // carries several seconds at once.
    const Case cases[] = {
        {0, 10, 0, 0, 0, 10},        {990, 10, 0, 0, 1, 0},        {59'990, 10, 0, 1, 0, 0},
        {3'599'990, 10, 1, 0, 0, 0}, {7'384'250, 0, 2, 3, 4, 250}, {995, 2500, 0, 0, 3, 495},
    };
    for (const Case& c : cases) {
        Time time(c.start);
        time.addMilliseconds(c.added);
        EXPECT_EQ(time.hour(), c.hour) << c.start << "+" << c.added;
        EXPECT_EQ(time.minute(), c.minute) << c.start << "+" << c.added;
        EXPECT_EQ(time.second(), c.second) << c.start << "+" << c.added;
        EXPECT_EQ(time.millisecond(), c.millisecond) << c.start << "+" << c.added;
        EXPECT_EQ(time.milliseconds(), c.start + c.added);
    }
}

TEST(RecordingTime, CopiesAndComparesByValue) {
    Time live(61'500);
    Time copy = live;
    live.addMilliseconds(10);
    EXPECT_EQ(copy.milliseconds(), 61'500);
    EXPECT_LT(copy, live);
    copy = live;
    EXPECT_EQ(copy, live);
    live.reset();
    EXPECT_EQ(live.milliseconds(), 0);
    EXPECT_EQ(copy.milliseconds(), 61'510);
}

TEST(TimeCounter, CountsTicksOnlyWhileRunningAndReportsEachSecondOnce) {
    Time time;
    TimeCounter counter(time, false);
    std::vector<int64_t> reported;
    // The signal is overloaded, so the wanted form must be named. The lambda runs inside tick, so
    // the list is complete when the loops end.
    QObject::connect(&counter, qOverload<Time>(&TimeCounter::timePassed),
                     [&reported](const Time& passed) { reported.push_back(passed.milliseconds()); });

    counter.tick();
    EXPECT_EQ(time.milliseconds(), 0) << "a tick before the start";
    counter.start();
    // Each tick adds 10 ms, so 250 of them give 2500 ms and two full seconds to report.
    for (int i = 0; i < 250; ++i) {
        counter.tick();
    }
    counter.finish();
    for (int i = 0; i < 100; ++i) {
        counter.tick();
    }
    EXPECT_EQ(time.milliseconds(), 2500);
    // A second start goes on from 2500 instead of zero: 50 more ticks reach 3000, and the second
    // that was interrupted is still reported once.
    counter.start();
    for (int i = 0; i < 50; ++i) {
        counter.tick();
    }
    EXPECT_EQ(time.milliseconds(), 3000);
    EXPECT_EQ(reported, (std::vector<int64_t>{1000, 2000, 3000}));
}

} // namespace
} // namespace lumora::recorder
