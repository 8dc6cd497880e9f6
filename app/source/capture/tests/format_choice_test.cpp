/*
 * Pins down which index findTheHeightMatchingCameraFormat returns for small hand-made lists:
 * accepted pixel formats are a condition, then aspect, height and frame rate decide. The result is
 * an optional, and index 0 is a valid choice, so failure is tested as an empty optional rather
 * than as zero.
 */
#include "lumora/capture/format_choice.h"

#include "lumora/cameras/testing/log_capture.h"

#include <gtest/gtest.h>

namespace {

using lumora::cameras::test::LogCapture;
constexpr auto NV12 = QVideoFrameFormat::Format_NV12;
constexpr auto MJPG = QVideoFrameFormat::Format_Jpeg;

// Lowest and highest rate are the same here, so a candidate stands for exactly one frame rate.
FormatCandidate f(int w, int h, float fps, QVideoFrameFormat::PixelFormat pixel = NV12) {
    return {w, h, pixel, fps, fps};
}

TEST(FormatChoice, AspectFirstThenHeight) {
    const std::vector<FormatCandidate> formats{f(1280, 720, 30), f(1920, 1080, 30), f(640, 480, 30)};
    EXPECT_EQ(findTheHeightMatchingCameraFormat(formats, true, 700, 30), 0);
    // With the flag false, 640x480 wins although 720 is far closer to the requested 700: aspect
    // outranks height.
    EXPECT_EQ(findTheHeightMatchingCameraFormat(formats, false, 700, 30), 2) << "its aspect mismatch is 0";
    EXPECT_EQ(findTheHeightMatchingCameraFormat(formats, true, 1000, 30), 1);
}

// From 720 up the steps lie midway between neighbouring heights, with the midpoint going to the
// lower one: (720 + 1080) / 2 = 900 still gives 720, and 901 gives 1080. The lowest step differs:
// 361 already leaves 360, well before the midpoint of 540. Above 2160 nothing is chosen.
TEST(FormatChoice, TargetHeightSteps) {
    const std::vector<FormatCandidate> formats{f(640, 360, 30), f(1280, 720, 30), f(1920, 1080, 30), f(2560, 1440, 30),
                                               f(3840, 2160, 30)};
    const struct {
        int requested;
        int chosen;
    } cases[] = {{1, 0}, {360, 0}, {361, 1}, {900, 1}, {901, 2}, {1260, 2}, {1261, 3}, {1800, 3}, {1801, 4}, {2160, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(findTheHeightMatchingCameraFormat(formats, true, c.requested, 30), c.chosen) << c.requested;
    }
    LogCapture::instance().clear();
    EXPECT_FALSE(findTheHeightMatchingCameraFormat(formats, true, 2200, 30).has_value());
    EXPECT_TRUE(LogCapture::instance().contains("unsupported resolution: 2200"));
}

TEST(FormatChoice, RatesThatReachTheRequestComeFirstClosestFirst) {
    EXPECT_EQ(findTheHeightMatchingCameraFormat({f(1280, 720, 60), f(1280, 720, 30)}, true, 720, 30), 1);
    EXPECT_EQ(findTheHeightMatchingCameraFormat({f(1280, 720, 15), f(1280, 720, 60)}, true, 720, 30), 1);
    // Both fall short: they rank equal and the first listed stays.
    EXPECT_EQ(findTheHeightMatchingCameraFormat({f(1280, 720, 24), f(1280, 720, 15)}, true, 720, 30), 0);
    EXPECT_EQ(findTheHeightMatchingCameraFormat({f(1280, 720, 15), f(1280, 720, 24)}, true, 720, 30), 0);
}

TEST(FormatChoice, OnlyAcceptedPixelFormatsCount) {
    EXPECT_FALSE(findTheHeightMatchingCameraFormat({f(1280, 720, 30, MJPG), f(640, 360, 30, MJPG)}, true, 720, 30));
    // The JPEG entry matches the size exactly but is passed over. The result is 1, the position in
    // the list as given, not among the accepted entries.
    EXPECT_EQ(findTheHeightMatchingCameraFormat({f(1280, 720, 30, MJPG), f(640, 360, 30)}, true, 720, 30), 1);
    EXPECT_FALSE(findTheHeightMatchingCameraFormat({}, true, 720, 30));
    for (auto pixel :
         {QVideoFrameFormat::Format_BGRA8888, QVideoFrameFormat::Format_RGBA8888, QVideoFrameFormat::Format_RGBX8888,
          QVideoFrameFormat::Format_YUV420P, QVideoFrameFormat::Format_UYVY, QVideoFrameFormat::Format_YUYV, NV12}) {
        EXPECT_TRUE(isAcceptedPixelFormat(pixel)) << pixel;
    }
    EXPECT_FALSE(isAcceptedPixelFormat(QVideoFrameFormat::Format_P010));
}

} // namespace
