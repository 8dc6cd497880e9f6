#include "lumora/cameras/video_proc_amp.h"

#include "lumora/camera/testing/fixture_io.h"
#include "lumora/cameras/testing/log_capture.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

namespace {

using lumora::camera::testing::FixtureIo;
using lumora::camera::testing::ScopedIo;
using lumora::cameras::test::LogCapture;

TEST(VideoProcAmp, PowerLineFrequencyOnTheV4l2Control) {
    FixtureIo fixture(FixtureIo::load(lumora::camera::testing::fixturePath("laptop_uvc.json")));
    ScopedIo scope(fixture);
    KSVideoProcAmp amp;
    int value = -1;
    ASSERT_TRUE(amp.GetValue(L"/dev/video0", value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(amp.SetValue(L"/dev/video0", 3));
    EXPECT_EQ(fixture.control("/dev/video0", V4L2_CID_POWER_LINE_FREQUENCY), 3);
    EXPECT_EQ(fixture.openNow(), 0);

    LogCapture::instance().clear();
    value = -1;
    EXPECT_FALSE(amp.GetValue(L"/dev/video2", value));
    EXPECT_EQ(value, -1) << "written only on success";
    EXPECT_TRUE(LogCapture::instance().contains("TryGetPowerlineFrequency failed "));
    EXPECT_FALSE(amp.SetValue(L"/dev/video2", 1));
    EXPECT_TRUE(LogCapture::instance().contains("TrySetPowerlineFrequency failed "));
    EXPECT_FALSE(amp.GetValue(L"/dev/video6", value));
    EXPECT_TRUE(LogCapture::instance().contains("getMediaCapture failed"));
}

TEST(VideoProcAmp, EmptyIdOpensNothing) {
    FixtureIo fixture(FixtureIo::load(lumora::camera::testing::fixturePath("laptop_uvc.json")));
    ScopedIo scope(fixture);
    KSVideoProcAmp amp;
    int value = 0;
    EXPECT_FALSE(amp.GetValue(L"", value));
    EXPECT_FALSE(amp.SetValue(L"", 1));
    EXPECT_EQ(fixture.openCount(), 0);
}

} // namespace
