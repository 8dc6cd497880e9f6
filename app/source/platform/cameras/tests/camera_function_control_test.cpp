/*
 * Drives IACameraFunctionControl on the laptop fixture, with a scripted driver answering the
 * private night mode calls. The fixture records the driver calls, so the tests check the results
 * as well as what was sent: a query during init, and a set only when the state changes. The log
 * capture is shared by the whole process, so it is cleared before a text is looked for.
 */
#include "lumora/cameras/camera_function_control.h"

#include "lumora/camera/testing/fixture_io.h"
#include "lumora/cameras/device_utils.h"
#include "lumora/cameras/extended_property.h"
#include "lumora/cameras/testing/log_capture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using lumora::camera::DeviceFd;
using lumora::camera::testing::DriverCall;
using lumora::camera::testing::FixtureIo;
using lumora::camera::testing::ScopedIo;
using lumora::cameras::test::LogCapture;
using namespace lumora::cameras;

// A driver answering the capability query with `capabilities` and state `flag`.
struct NightDriver {
    std::uint64_t capabilities = kNightModeOffered;
    std::uint32_t flag = 0;
    bool setFails = false;
    bool queryFails = false;

    // The script keeps a pointer to this driver, so a member changed later alters the answers
    // without installing the script again. The driver has to outlive the calls.
    FixtureIo::DriverScript script() {
        return [this](const DriverCall& call, std::uint8_t* out, std::size_t size) {
            if (call.code == kNightModeQuery && !queryFails && size == kNightModeBytes) {
                std::memset(out, 0, size);
                // The state fills bytes 0 to 3 of the answer and the capability bits bytes 16 to
                // 23; the rest stays zero.
                std::memcpy(out, &flag, 4);
                std::memcpy(out + 16, &capabilities, 8);
                return 0;
            }
            if (call.code == kNightModeSet && !setFails) {
                return 0;
            }
            // Other calls fail like an ioctl, with -1 and errno. EIO is 5 on Linux, the number
            // expected in the log below.
            errno = EIO;
            return -1;
        };
    }
};

class NightMode : public ::testing::Test {
protected:
    NightMode() : fixture(FixtureIo::load(lumora::camera::testing::fixturePath("laptop_uvc.json"))), scope(fixture) {}

    int setCalls() const {
        int count = 0;
        for (const DriverCall& call : fixture.driverCalls()) {
            count += call.code == kNightModeSet ? 1 : 0;
        }
        return count;
    }

    FixtureIo fixture;
    // Declared after the fixture it refers to, so it is destroyed first.
    ScopedIo scope;
    NightDriver driver;
    IACameraFunctionControl control;
};

TEST_F(NightMode, QueryFindsNightModeAndASecondEqualSetSendsNothing) {
    fixture.setDriverScript(driver.script());
    ASSERT_TRUE(control.init(L"/dev/video0", DeviceFd("/dev/video0"), true));
    ASSERT_EQ(control.capabilities().count(IACameraFunctionControl::kNightMode), 1u);
    EXPECT_EQ(fixture.driverCalls().at(0).input, nightModeQueryInput());

    EXPECT_TRUE(control.setNightMode(true));
    // The state is already on, so this succeeds without a driver call and the count stays at 1.
    EXPECT_TRUE(control.setNightMode(true));
    EXPECT_EQ(setCalls(), 1);
    EXPECT_EQ(fixture.driverCalls().back().input, nightModeSetInput(true));
    EXPECT_EQ(control.capabilities().at(IACameraFunctionControl::kNightMode), 1);
    EXPECT_TRUE(control.setNightMode(false) && setCalls() == 2);
    EXPECT_EQ(fixture.openNow(), 0);
}

TEST_F(NightMode, ADriverWithoutTheBitIsInitialisedWithoutNightMode) {
    // The query still succeeds, so init is true; only the capability map stays empty, and a set is
    // refused before it reaches the driver.
    driver.capabilities = 0x100;
    fixture.setDriverScript(driver.script());
    ASSERT_TRUE(control.init(L"/dev/video0", DeviceFd("/dev/video0"), true));
    EXPECT_TRUE(control.capabilities().empty());
    EXPECT_FALSE(control.setNightMode(true));
    EXPECT_EQ(setCalls(), 0);
}

TEST_F(NightMode, FailedQueryOrSet) {
    driver.queryFails = true;
    fixture.setDriverScript(driver.script());
    LogCapture::instance().clear();
    EXPECT_FALSE(control.init(L"/dev/video0", DeviceFd("/dev/video0"), true));
    EXPECT_TRUE(LogCapture::instance().contains("get ADVANCESNRMODE failed: 5"));
    EXPECT_TRUE(LogCapture::instance().contains("not support night mode"));
    // The last argument decides whether init queries at all: with false even an invalid handle
    // will do, with true it makes init fail, as the end of this test shows.
    EXPECT_TRUE(control.init(L"/dev/video0", DeviceFd(), false)) << "without the query there is nothing to fail";

    driver.queryFails = false;
    driver.setFails = true;
    IACameraFunctionControl other;
    ASSERT_TRUE(other.init(L"/dev/video0", DeviceFd("/dev/video0"), true));
    EXPECT_FALSE(other.setNightMode(true));
    EXPECT_EQ(other.capabilities().at(IACameraFunctionControl::kNightMode), 0) << "a failed set keeps the state";
    EXPECT_FALSE(other.init(L"/dev/video0", DeviceFd(), true)) << "no handle, no query";
}

// No script is installed here, so the query goes to the plain fixture and init fails.
TEST_F(NightMode, V4l2DriversHaveNoPrivateControls) {
    EXPECT_FALSE(control.init(L"/dev/video0", DeviceFd("/dev/video0"), true));
    EXPECT_TRUE(control.capabilities().empty());
}

} // namespace
