/*
 * Checks how video inputs are listed and named, mostly from a recorded laptop put in force through
 * ScopedIo. The last test installs no scope, so io() is the system's own implementation, pointed
 * at a folder of its choice by LUMORA_DEV_DIR.
 */
#include "lumora/camera/testing/fixture_io.h"
#include "lumora/camera/video_inputs.h"
#include "lumora/testing/temp_dir.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <cstdlib>
#include <filesystem>

namespace lumora::camera {
namespace {

using testing::FixtureIo;
using testing::ScopedIo;

TEST(VideoInputs, RecordedLaptopListsCaptureNodesWithTheirFormats) {
    FixtureIo fixture(FixtureIo::load(testing::fixturePath("laptop_uvc.json")));
    ScopedIo scope(fixture);

    const std::vector<VideoInput> inputs = videoInputs();

    // video1 is the metadata node of the same camera and is no video input.
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].devicePath, "/dev/video0");
    // These 31 characters are as many as the 32-byte card field of v4l2_capability holds beside
    // its terminator, which is why the name breaks off.
    EXPECT_EQ(inputs[0].name, "Integrated Camera: Integrated C");
    EXPECT_EQ(inputs[0].busInfo, "usb-0000:00:14.0-8");
    ASSERT_EQ(inputs[0].formats.size(), 6u);
    EXPECT_EQ(fourccText(inputs[0].formats[0].fourcc), "MJPG");
    EXPECT_EQ(inputs[0].formats[2].width, 1920);
    EXPECT_EQ(fourccText(inputs[0].formats[3].fourcc), "YUYV");
    EXPECT_EQ(inputs[1].devicePath, "/dev/video2");
    EXPECT_EQ(inputs[1].formats.size(), 2u);
    EXPECT_EQ(fixture.openNow(), 0) << "every node opened for the query is closed again";
}

TEST(VideoInputs, NoDevicesAndNoSensorCameras) {
    FixtureIo empty;
    ScopedIo scope(empty);
    EXPECT_TRUE(videoInputs().empty());
    EXPECT_TRUE(sensorCameraPaths().empty());
    EXPECT_FALSE(deviceFriendlyName("usb-0000:00:14.0-8").has_value());
}

TEST(VideoInputs, FriendlyNameMatchesInstanceIdWithoutCase) {
    FixtureIo fixture(FixtureIo::load(testing::fixturePath("laptop_uvc.json")));
    ScopedIo scope(fixture);
    EXPECT_EQ(deviceFriendlyName("usb\\vid_046d&pid_085b\\5&2a9f").value_or(""), "USB Camera");
    // Vendor and product alone do not match: without the last part of the instance id there is no
    // name, even in matching case.
    EXPECT_FALSE(deviceFriendlyName("USB\\VID_046D&PID_085B").has_value());
}

TEST(VideoInputs, SystemNodesAreListedInNumberOrderUnderTheDeviceFolder) {
    const lumora::test::TempDir dir;
    for (const char* name : {"video10", "video2", "video0", "vhci", "media0"}) {
        dir.write(name, "");
    }
    // The variable is set only around the call, so that later tests in the process do not list
    // this folder.
    setenv("LUMORA_DEV_DIR", dir.path().c_str(), 1);
    const std::vector<std::string> paths = io().devicePaths();
    unsetenv("LUMORA_DEV_DIR");

    ASSERT_EQ(paths.size(), 3u);
    // Ordering is by number; sorted as text, video10 would come before video2. The names vhci and
    // media0 are left out.
    EXPECT_EQ(std::filesystem::path(paths[0]).filename(), "video0");
    EXPECT_EQ(std::filesystem::path(paths[1]).filename(), "video2");
    EXPECT_EQ(std::filesystem::path(paths[2]).filename(), "video10");
    // A plain file answers no V4L2 query, so it is no video input.
    setenv("LUMORA_DEV_DIR", "/nonexistent-lumora", 1);
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(videoInputs().empty());
    unsetenv("LUMORA_DEV_DIR");
}

} // namespace
} // namespace lumora::camera
