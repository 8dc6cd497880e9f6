/*
 * Checks CameraMonitor with a fake ControlMonitor that writes its calls to a MonitorLog. The
 * factory given to CameraMonitor also receives the sink for driver events, and the tests call that
 * sink directly to play the driver. They cover the path from init through start and stop to
 * shutdown, the delivery of changes to the callback, and the reference count. The last test runs
 * the default monitor on the V4L2 fixture.
 */
#include "lumora/cameras/camera_monitor.h"

#include "lumora/camera/testing/fixture_io.h"
#include "lumora/cameras/testing/log_capture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using lumora::camera::ControlNotify;
using lumora::camera::Guid;
using lumora::camera::kExtendedCameraControl;
using lumora::camera::kOk;
using lumora::cameras::test::LogCapture;

// Lives in the test fixture rather than in the fake, because CameraMonitor owns the fake and the
// counts are read after it is destroyed.
struct MonitorLog {
    std::vector<std::pair<Guid, std::uint32_t>> subscriptions;
    int creates = 0;
    int starts = 0;
    int stops = 0;
    int shutdowns = 0;
    std::uint32_t failSubscription = 0; // 0: none fails
    int startStatus = kOk;
    int stopStatus = kOk;
    // Borrowed from the CameraMonitor under test, so it may be used only while that object lives.
    ControlNotify* sink = nullptr;
};

class FakeMonitor final : public lumora::camera::ControlMonitor {
public:
    explicit FakeMonitor(MonitorLog& log) : log_(log) {}
    int addSubscription(const Guid& set, std::uint32_t id) override {
        // Recorded before the result is chosen, so a refused subscription counts as well.
        log_.subscriptions.emplace_back(set, id);
        return id == log_.failSubscription ? lumora::camera::kNotSupported : kOk;
    }
    int start() override {
        ++log_.starts;
        return log_.startStatus;
    }
    int stop() override {
        ++log_.stops;
        return log_.stopStatus;
    }
    void shutdown() override { ++log_.shutdowns; }

private:
    MonitorLog& log_;
};

class CameraMonitorTest : public ::testing::Test {
protected:
    // Both lambdas run inside CameraMonitor: one makes the monitor, the other lists the devices
    // that init compares with its link.
    std::unique_ptr<CameraMonitor> make(std::vector<std::string> devices = {"/dev/video0", "/dev/video2"}) {
        return std::make_unique<CameraMonitor>(
            [this](const std::string&, ControlNotify& sink, int& status) {
                ++log.creates;
                log.sink = &sink;
                status = kOk;
                return std::make_unique<FakeMonitor>(log);
            },
            [devices] { return devices; });
    }

    MonitorLog log;
};

TEST_F(CameraMonitorTest, SubscribesTheThreeControlsAndStartsOnce) {
    auto monitor = make();
    ASSERT_TRUE(monitor->init(QStringLiteral("/dev/video2")));
    ASSERT_EQ(log.subscriptions.size(), 3u);
    EXPECT_EQ(log.subscriptions[0], std::make_pair(kExtendedCameraControl, 40u));
    EXPECT_EQ(log.subscriptions[1].second, 41u);
    EXPECT_EQ(log.subscriptions[2].second, 43u);

    // Stop before start reports success without reaching the monitor, so callers may stop at any
    // time.
    EXPECT_EQ(monitor->stopMonitor(), kOk);
    EXPECT_EQ(log.stops, 0) << "stopping before any start does nothing";
    EXPECT_EQ(monitor->startMonitor(), kOk);
    // A second start is answered from the remembered state; the monitor sees just one.
    EXPECT_EQ(monitor->startMonitor(), kOk);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(monitor->stopMonitor(), kOk);
    EXPECT_EQ(log.stops, 1);
    monitor.reset();
    EXPECT_EQ(log.shutdowns, 1);
}

TEST_F(CameraMonitorTest, TheLinkMustMatchExactly) {
    auto monitor = make({R"(\\?\USB#VID_046D#1)"});
    LogCapture::instance().clear();
    // The paths differ only in the case of their letters. Since the link is not found, no monitor
    // is created.
    EXPECT_FALSE(monitor->init(QStringLiteral(R"(\\?\usb#vid_046d#1)")));
    EXPECT_TRUE(LogCapture::instance().contains("CameraMonitor InitializeCameraMonitor not find device"));
    EXPECT_EQ(log.creates, 0);
}

TEST_F(CameraMonitorTest, WithoutAMonitorStartAndStopDoNotFailHard) {
    auto none = make({});
    // An empty device list is no error for init, unlike a list that lacks the link; the missing
    // monitor shows only when it is started.
    EXPECT_TRUE(none->init(QStringLiteral("/dev/video0")));
    EXPECT_NE(none->startMonitor(), kOk);
    EXPECT_EQ(none->stopMonitor(), kOk);

    // Controls are subscribed in the order 40, 41, 43, so failing 41 leaves two recorded attempts
    // and 43 is never tried. Init still returns true.
    log.failSubscription = 41;
    auto refused = make();
    EXPECT_TRUE(refused->init(QStringLiteral("/dev/video0")));
    EXPECT_EQ(log.subscriptions.size(), 2u) << "subscribing stops at the failure";
    EXPECT_EQ(log.shutdowns, 1) << "the half-made monitor is dropped";
    EXPECT_NE(refused->startMonitor(), kOk);
    EXPECT_EQ(log.starts, 0);
}

TEST_F(CameraMonitorTest, AFailedStopKeepsItStarted) {
    auto monitor = make();
    ASSERT_TRUE(monitor->init(QStringLiteral("/dev/video0")));
    ASSERT_EQ(monitor->startMonitor(), kOk);
    log.stopStatus = -5;
    LogCapture::instance().clear();
    EXPECT_EQ(monitor->stopMonitor(), -5);
    EXPECT_TRUE(LogCapture::instance().contains("CameraMonitor::stopMonitor FAILED"));
    // The failed stop left the started state set, so this start succeeds without calling the
    // monitor again.
    EXPECT_EQ(monitor->startMonitor(), kOk);
    EXPECT_EQ(log.starts, 1);
}

TEST_F(CameraMonitorTest, ChangesReachTheCallbackAndItsExceptionsStopThere) {
    auto monitor = make();
    ASSERT_TRUE(monitor->init(QStringLiteral("/dev/video0")));
    ASSERT_NE(log.sink, nullptr);
    log.sink->OnChange(kExtendedCameraControl, 41); // no callback yet: nothing happens

    std::vector<std::pair<Guid, std::uint32_t>> seen;
    monitor->callback = [&](const Guid& set, std::uint32_t id) { seen.emplace_back(set, id); };
    log.sink->OnChange(kExtendedCameraControl, 41);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(kExtendedCameraControl, 41u));

    // The sink is called from the driver side, which cannot handle an exception of the callback,
    // so OnChange has to swallow it.
    monitor->callback = [](const Guid&, std::uint32_t) { throw std::runtime_error("item gone"); };
    EXPECT_NO_THROW(log.sink->OnChange(kExtendedCameraControl, 43));

    LogCapture::instance().clear();
    log.sink->OnError(-19);
    EXPECT_TRUE(LogCapture::instance().contains("CameraMonitor::OnError -19"));
}

// The count begins at 1. AddRef answers 1 and makes it 2, then the releases answer 2 and 1 and
// bring it to 0. The object must survive that, since the unique_ptr still owns it.
TEST_F(CameraMonitorTest, ReferenceCountAnswersTheCountBeforeTheChange) {
    auto monitor = make();
    EXPECT_EQ(monitor->AddRef(), 1u);
    EXPECT_EQ(monitor->Release(), 2u);
    EXPECT_EQ(monitor->Release(), 1u);
}

TEST(CameraMonitorV4l2, ExtendedControlsHaveNoEventsSoNothingStarts) {
    lumora::camera::testing::FixtureIo fixture(
        lumora::camera::testing::FixtureIo::load(lumora::camera::testing::fixturePath("laptop_uvc.json")));
    lumora::camera::testing::ScopedIo scope(fixture);
    {
        // The inner block destroys the monitor before the open descriptors are counted.
        CameraMonitor monitor;
        // Init accepts a camera without control events; only startMonitor reports that there is
        // nothing to start.
        EXPECT_TRUE(monitor.init(QStringLiteral("/dev/video0")));
        EXPECT_NE(monitor.startMonitor(), kOk);
        EXPECT_EQ(monitor.stopMonitor(), kOk);
        EXPECT_FALSE(monitor.init(QStringLiteral("/dev/video1"))) << "a metadata node is no capture device";
    }
    EXPECT_EQ(fixture.openNow(), 0);
}

} // namespace
