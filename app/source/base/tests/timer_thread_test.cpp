// The shell's periodic worker: how long it waits after each callback, that it never
// calls back early, and that a stop or a new start ends a wait at once and leaves
// no callback behind.
#include "lumora/base/timer_thread.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kHourMs = 3600 * 1000;

// When each callback began and ended; the callback takes `busy` itself.
class CallbackLog {
public:
    explicit CallbackLog(milliseconds busy = milliseconds(0)) : busy_(busy) {}

    TimerThread::Callback callback() {
        return [this] {
            const auto began = Clock::now();
            if (busy_.count() > 0)
                std::this_thread::sleep_for(busy_);
            const std::lock_guard lock(mutex_);
            runs_.push_back({began, Clock::now()});
        };
    }
    int count() const {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(runs_.size());
    }
    struct Run {
        Clock::time_point began;
        Clock::time_point ended;
    };
    std::vector<Run> runs() const {
        const std::lock_guard lock(mutex_);
        return runs_;
    }

private:
    milliseconds busy_;
    mutable std::mutex mutex_;
    std::vector<Run> runs_;
};

milliseconds between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<milliseconds>(to - from);
}

} // namespace

class TimerThreadTest : public QObject {
    Q_OBJECT
private slots:
    void waitAfterACallback_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("fixedRate");
        QTest::addColumn<int>("ran");
        QTest::addColumn<int>("wait");
        QTest::newRow("fixed delay, quick callback") << 300 << false << 0 << 300;
        QTest::newRow("fixed delay, callback longer than the interval") << 300 << false << 500 << 300;
        QTest::newRow("fixed rate leaves room for the wake-up") << 300 << true << 0 << 297;
        QTest::newRow("fixed rate takes the callback's time off") << 300 << true << 100 << 197;
        QTest::newRow("fixed rate, callback filled the period") << 300 << true << 297 << 0;
        QTest::newRow("fixed rate, callback overran: no wait") << 300 << true << 400 << -103;
    }

    void waitAfterACallback() {
        QFETCH(int, interval);
        QFETCH(bool, fixedRate);
        QFETCH(int, ran);
        QFETCH(int, wait);
        QCOMPARE(TimerThread::waitAfterCallback(interval, fixedRate, milliseconds(ran)).count(), wait);
    }

    // Lower bounds only: a slow machine makes the gaps longer, never shorter.
    void fixedDelayLeavesTheWholeIntervalAfterEachCallback() {
        CallbackLog log(milliseconds(5));
        TimerThread timer;
        QVERIFY(timer.start(log.callback(), 20));
        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 4, 20000);
        timer.stop();
        const auto runs = log.runs();
        for (size_t n = 1; n < runs.size(); ++n)
            QVERIFY2(between(runs[n - 1].ended, runs[n].began) >= milliseconds(20), qPrintable(QString::number(n)));
    }

    void fixedRateNeverCallsBackBeforeThePeriod() {
        CallbackLog log(milliseconds(10));
        TimerThread timer;
        QVERIFY(timer.startFixedRate(log.callback(), 30));
        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 4, 20000);
        timer.stop();
        const auto runs = log.runs();
        // The period is the interval less 3 ms; the log's own clock reading adds a little.
        for (size_t n = 1; n < runs.size(); ++n)
            QVERIFY2(between(runs[n - 1].began, runs[n].began) >= milliseconds(26), qPrintable(QString::number(n)));
    }

    // With an hour to wait, a stop that did not wake the thread would hang the test.
    void stopEndsAWaitAtOnceAndNoCallbackFollows() {
        for (const bool fixedRate : {false, true}) {
            CallbackLog log;
            TimerThread timer;
            QVERIFY(fixedRate ? timer.startFixedRate(log.callback(), kHourMs) : timer.start(log.callback(), kHourMs));
            QTRY_COMPARE(log.count(), 1);
            timer.stop();
            QCOMPARE(log.count(), 1);
            timer.stop(); // a second stop is harmless
        }
    }

    void aNewStartReplacesTheRunningCallback() {
        CallbackLog first;
        CallbackLog second;
        TimerThread timer;
        QVERIFY(timer.start(first.callback(), kHourMs));
        QTRY_COMPARE(first.count(), 1);
        QVERIFY(timer.startFixedRate(second.callback(), kHourMs));
        QTRY_COMPARE(second.count(), 1);
        timer.stop();
        QCOMPARE(first.count(), 1);
        QCOMPARE(second.count(), 1);
    }

    void aStoppedTimerStartsAgainAndTheDestructorStopsIt() {
        CallbackLog log;
        {
            TimerThread timer;
            QVERIFY(timer.start(log.callback(), kHourMs));
            QTRY_COMPARE(log.count(), 1);
            timer.stop();
            QVERIFY(timer.start(log.callback(), kHourMs));
            QTRY_COMPARE(log.count(), 2);
        }
        QCOMPARE(log.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TimerThreadTest)
#include "timer_thread_test.moc"
