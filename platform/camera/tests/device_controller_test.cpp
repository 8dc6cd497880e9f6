/*
 * Drives the device controller, the control monitor and raw driver calls against a recorded set of
 * cameras instead of real hardware. A test loads the recording into a FixtureIo and puts it in
 * force with a ScopedIo, after which the code under test opens nodes by path. The fixture keeps
 * control values, the count of open nodes and the driver calls it saw, so effects are checked from
 * outside the object that caused them.
 */
#include "lumora/camera/control_monitor.h"
#include "lumora/camera/device_controller.h"
#include "lumora/camera/guid.h"
#include "lumora/camera/testing/fixture_io.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <cerrno>

namespace lumora::camera {
namespace {

using testing::FixtureIo;
using testing::ScopedIo;

TEST(Guid, ExtendedControlSetBytesAndText) {
    // The first three fields are stored low byte first: 12 91 B7 1C reads as 1CB79112, D2 C0 as
    // C0D2 and 13 42 as 4213. The last eight bytes appear in the text in stored order.
    const std::array<std::uint8_t, 16> expected{0x12, 0x91, 0xB7, 0x1C, 0xD2, 0xC0, 0x13, 0x42,
                                                0x9C, 0xA6, 0xCD, 0x4F, 0xDB, 0x92, 0x79, 0x72};
    EXPECT_EQ(kExtendedCameraControl.bytes(), expected);
    EXPECT_EQ(kExtendedCameraControl.text(), "1CB79112-C0D2-4213-9CA6-CD4FDB927972");
}

TEST(DeviceController, PowerLineFrequencyReadsAndWritesTheV4l2Control) {
    FixtureIo fixture(FixtureIo::load(testing::fixturePath("laptop_uvc.json")));
    ScopedIo scope(fixture);
    {
        // The controller lives in an inner block so that it is gone before the open-node count is
        // compared with 0.
        auto controller = openVideoDeviceController("/dev/video0");
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->powerlineFrequency(), 1);
        // The control reads 1 before this, so a write that did not reach the node would show
        // below.
        EXPECT_TRUE(controller->setPowerlineFrequency(2));
    }
    EXPECT_EQ(fixture.control("/dev/video0", V4L2_CID_POWER_LINE_FREQUENCY), 2);
    EXPECT_EQ(fixture.openNow(), 0);

    // A camera without the control says so instead of inventing a value.
    auto other = openVideoDeviceController("/dev/video2");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->powerlineFrequency().has_value());
    EXPECT_FALSE(other->setPowerlineFrequency(1));
    EXPECT_EQ(openVideoDeviceController("/dev/video9"), nullptr);
}

TEST(DeviceController, ControlsWithoutV4l2CounterpartAreNotSupported) {
    FixtureIo fixture(FixtureIo::load(testing::fixturePath("laptop_uvc.json")));
    ScopedIo scope(fixture);
    auto controller = openVideoDeviceController("/dev/video0");
    ASSERT_NE(controller, nullptr);
    std::vector<std::uint8_t> value;
    EXPECT_EQ(controller->getDeviceProperty(std::vector<std::uint8_t>(24), value), PropertyStatus::NotSupported);
    EXPECT_EQ(controller->setDeviceProperty(std::vector<std::uint8_t>(24), std::vector<std::uint8_t>(40)),
              PropertyStatus::NotSupported);
    EXPECT_FALSE(controller->digitalWindowMode().has_value());
    EXPECT_FALSE(controller->configureDigitalWindow(DigitalWindowMode::Auto));
}

class RecordingNotify final : public ControlNotify {
public:
    void OnChange(const Guid&, std::uint32_t) override {}
    void OnError(int) override {}
};

TEST(ControlMonitor, ExtendedControlsCannotBeSubscribedAndAMissingNodeIsNoDevice) {
    FixtureIo fixture(FixtureIo::load(testing::fixturePath("laptop_uvc.json")));
    ScopedIo scope(fixture);
    RecordingNotify sink;
    EXPECT_EQ(captureDeviceLinks(), (std::vector<std::string>{"/dev/video0", "/dev/video2"}));

    int status = 1;
    auto monitor = createControlMonitor("/dev/video0", sink, status);
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(status, kOk);
    EXPECT_EQ(monitor->addSubscription(kExtendedCameraControl, 41), kNotSupported);
    monitor->shutdown();
    // The monitor object still exists here, so it is shutdown() and not the destructor that has to
    // close the node.
    EXPECT_EQ(fixture.openNow(), 0);

    // `status` still holds kOk from the first call, so the failing call must itself store
    // kNoDevice.
    EXPECT_EQ(createControlMonitor("/dev/video7", sink, status), nullptr);
    EXPECT_EQ(status, kNoDevice);
}

TEST(DriverControl, PrivateCodesNeverReachTheKernel) {
    FixtureIo fixture(FixtureIo::load(testing::fixturePath("laptop_uvc.json")));
    {
        ScopedIo scope(fixture);
        DeviceFd fd("/dev/video0");
        std::uint8_t in[40]{}, out[40]{};
        EXPECT_EQ(fd.driverControl(0x90003C00, in, sizeof in, out, sizeof out), -1);
        // errno is compared before any further call on the fixture could change it.
        EXPECT_EQ(errno, ENOTTY);
        ASSERT_EQ(fixture.driverCalls().size(), 1u);
        EXPECT_EQ(fixture.driverCalls()[0].code, 0x90003C00u);
    }
    // The system's seam refuses without issuing anything.
    struct Probe final : V4l2Io {
        std::vector<std::string> devicePaths() override { return {}; }
        int open(const std::string&) override { return 3; }
        void close(int) override {}
        // Counts and reports success, so a forwarded request would show up twice: as a result
        // other than -1 and as a count above 0.
        int ioctl(int, unsigned long, void*) override {
            ++ioctls;
            return 0;
        }
        int ioctls = 0;
    } probe;
    ScopedIo scope(probe);
    DeviceFd fd("/dev/video0");
    std::uint8_t buffer[40]{};
    EXPECT_EQ(fd.driverControl(0x90003C24, buffer, sizeof buffer, nullptr, 0), -1);
    EXPECT_EQ(errno, ENOTTY);
    EXPECT_EQ(probe.ioctls, 0);
}

} // namespace
} // namespace lumora::camera
