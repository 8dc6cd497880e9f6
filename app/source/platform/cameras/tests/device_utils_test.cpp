/*
 * Runs the device helpers on the laptop fixture: subtype names, the capability list of a camera,
 * lookup by path, USB names and camera handles. ScopedIo puts the fixture in place for the length
 * of a test, so no real device is needed and opens can be counted. Failures are checked by return
 * value and by log text, with the capture cleared beforehand.
 */
#include "lumora/cameras/device_utils.h"

#include "lumora/camera/testing/fixture_io.h"
#include "lumora/camera/video_inputs.h"
#include "lumora/cameras/testing/log_capture.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

namespace utils {
namespace {

using lumora::camera::testing::FixtureDevice;
using lumora::camera::testing::FixtureIo;
using lumora::camera::testing::ScopedIo;
using lumora::cameras::test::LogCapture;

std::vector<FixtureDevice> laptop() {
    return FixtureIo::load(lumora::camera::testing::fixturePath("laptop_uvc.json"));
}

TEST(SubtypeNames, KnownSubtypesAndTheGuidOfOthers) {
    // An unknown subtype is printed as its GUID, whose first field is the fourcc read as a
    // little-endian number: H264 has the bytes 48 32 36 34, hence 34363248.
    const struct {
        std::uint32_t fourcc;
        const char* text;
    } cases[] = {
        {V4L2_PIX_FMT_YUYV, "MEDIASUBTYPE_YUY2"},
        {V4L2_PIX_FMT_YVYU, "MEDIASUBTYPE_YVYU"},
        {V4L2_PIX_FMT_MJPEG, "MEDIASUBTYPE_MJPG"},
        {V4L2_PIX_FMT_BGR24, "MEDIASUBTYPE_RGB24"},
        {V4L2_PIX_FMT_NV12, "MEDIASUBTYPE_NV12"},
        {V4L2_PIX_FMT_H264, "Unkown Format,34363248-0000-0010-8000-00AA00389B71"},
    };
    for (const auto& c : cases) {
        std::string text;
        getSubtypeName(subtypeOfFourcc(c.fourcc), text);
        EXPECT_EQ(text, c.text) << lumora::camera::fourccText(c.fourcc);
    }
}

TEST(CameraInfo, CapsAreDedupedAndLargestFirst) {
    FixtureIo fixture(laptop());
    ScopedIo scope(fixture);
    CameraInfo info;
    ASSERT_EQ(getCameraInfoDShow("/dev/video0", info), 0);
    EXPECT_EQ(info.name, "Integrated Camera: Integrated C");
    EXPECT_EQ(info.devicePath, "/dev/video0");

    // YUYV 640x480 is offered twice and listed once; MJPG and YUY2 of one size are two entries.
    ASSERT_EQ(info.caps.size(), 5u);
    EXPECT_EQ(info.caps[0].width, 1920);
    EXPECT_EQ(info.caps[0].format, "MEDIASUBTYPE_MJPG");
    // Entries of equal size may come in either order, so only the area is checked here, and
    // further down that the two formats differ.
    for (int i : {1, 2}) {
        EXPECT_EQ(info.caps[i].width * info.caps[i].height, 1280 * 720);
    }
    for (int i : {3, 4}) {
        EXPECT_EQ(info.caps[i].width * info.caps[i].height, 640 * 480);
    }
    EXPECT_NE(info.caps[1].format, info.caps[2].format);
    EXPECT_EQ(info.caps[4].reserved1 + info.caps[4].reserved2, 0);
}

TEST(CameraInfo, ALeadingPartFindsTheFirstPathInKeyOrderAndAnExactKeyComesFromTheCache) {
    FixtureIo fixture(laptop());
    ScopedIo scope(fixture);
    CameraInfo info;
    ASSERT_EQ(getCameraInfoDShow("/dev/video", info), 0);
    EXPECT_EQ(info.devicePath, "/dev/video0");
    // The text may also match inside a path: video2 is not how /dev/video2 begins, yet it finds
    // that camera.
    ASSERT_EQ(getCameraInfoDShow("video2", info), 0);
    EXPECT_EQ(info.name, "USB Camera");

    // The lookups above have already listed the devices, so a full path is answered from the cache
    // and this count must not move.
    const int opens = fixture.openCount();
    ASSERT_EQ(getCameraInfoDShow("/dev/video2", info), 0);
    EXPECT_EQ(fixture.openCount(), opens) << "an exact key is answered without asking the devices";

    LogCapture::instance().clear();
    // The output still holds the camera of the previous call, which shows that a miss does not
    // write to it.
    EXPECT_EQ(getCameraInfoDShow("/dev/video5", info), -1);
    EXPECT_TRUE(LogCapture::instance().contains("Can't find the device: /dev/video5"));
    EXPECT_EQ(info.name, "USB Camera") << "a miss leaves the output alone";
}

TEST(CameraInfo, NoCameraIsMinusOne) {
    // A fixture without devices: the lookup reports an enumeration failure rather than a missing
    // path, and the sensor list is simply empty.
    FixtureIo empty;
    ScopedIo scope(empty);
    LogCapture::instance().clear();
    CameraInfo info;
    EXPECT_EQ(getCameraInfoDShow("", info), -1);
    EXPECT_TRUE(LogCapture::instance().contains("CreateClassEnumerator failed,hr:1"));
    EXPECT_TRUE(getSensorCameras().isEmpty());
}

TEST(DeviceNames, UsbDevicePath) {
    // The path needs the full prefix with two backslashes and a question mark, followed by usb# in
    // either case. One leading backslash or another bus is refused.
    const struct {
        const char* id;
        bool usb;
    } cases[] = {
        {R"(\\?\usb#vid_046d&pid_085b&mi_00#7&1a2b3c&0&0000#{e5323777-f976-4f5b-9b55-b94699c46e44}\global)", true},
        {R"(\\?\USB#VID_046D&PID_085B#5&2A9F#{E5323777})", true},
        {R"(\usb#vid_046d#x)", false},
        {"/dev/video0", false},
        {R"(\\?\pci#ven_8086#x)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isUsbDevicePath(QString::fromUtf8(c.id)), c.usb) << c.id;
    }
}

// The instance id is made of the parts between the # signs: usb, vid_046d&pid_085b and 5&2a9f
// correspond to USB\VID_046D&PID_085B\5&2A9F, the id used in the next test.
TEST(DeviceNames, UsbFriendlyNameFromTheInstanceIdOfThePath) {
    FixtureIo fixture(laptop());
    ScopedIo scope(fixture);
    EXPECT_EQ(getUsbFriendlyName(QStringLiteral(R"(\\?\usb#vid_046d&pid_085b#5&2a9f#{e5323777-f976}\global)")),
              QStringLiteral("USB Camera"));
    // An unknown device and a path without an instance part both give an empty name. QString
    // compares null and empty as equal, so callers should test for emptiness.
    EXPECT_EQ(getUsbFriendlyName(QStringLiteral(R"(\\?\usb#vid_1234&pid_0001#1&1#{e5323777})")), QString());
    EXPECT_EQ(getUsbFriendlyName(QStringLiteral(R"(\\?\usb#vid_046d&pid_085b)")), QString());
}

TEST(DeviceNames, FriendlyNameIsCutToTheBufferAndAMissLeavesItUnchanged) {
    FixtureIo fixture(laptop());
    ScopedIo scope(fixture);
    // Filled without a terminator on purpose: the string read below ends correctly only if the
    // function writes one.
    wchar_t small[5] = {L'x', L'x', L'x', L'x', L'x'};
    getDeviceFriendlyName(kDevClassCamera, L"USB", LR"(USB\VID_046D&PID_085B\5&2A9F)", small, 5);
    // Five places hold four characters and the terminator, so USB Camera is cut after the space.
    EXPECT_EQ(std::wstring(small), L"USB ");
    wchar_t untouched[4] = {L'a', L'b', L'c', L'\0'};
    getDeviceFriendlyName(kDevClassCamera, L"USB", L"USB\\NONE", untouched, 4);
    EXPECT_EQ(std::wstring(untouched), L"abc");
}

TEST(CameraHandle, OpensTheNodeOrLogsTheFailure) {
    FixtureIo fixture(laptop());
    ScopedIo scope(fixture);
    LogCapture::instance().clear();
    {
        // The handle closes its descriptor when the block ends, which the count of open devices
        // confirms.
        auto handle = getCameraHandle(L"/dev/video0");
        EXPECT_TRUE(handle.valid());
        EXPECT_TRUE(LogCapture::instance().contains("get device handle success: /dev/video0"));
    }
    EXPECT_EQ(fixture.openNow(), 0);
    EXPECT_FALSE(getCameraHandle(L"/dev/video8").valid());
    EXPECT_TRUE(LogCapture::instance().contains("get device handle failed, error: "));
    EXPECT_TRUE(LogCapture::instance().contains(";device id : /dev/video8"));
}

} // namespace
} // namespace utils
