// The scene-change test behind the detection schedule.
#include "faceda_test_support.h"

#include "face/detect_align/face_tracker.h"

#include <opencv2/core.hpp>

namespace faceda_test {
namespace {

// Checks IsSceneChanged on frame pairs whose mean absolute difference is known from how they are
// built. A table of small frames runs through one parameterised test, and a second test repeats
// the limits on 4K frames. The answer must be true only for a mean strictly above the threshold,
// or when the two frames cannot be compared at all. HalfBrighter and JustOverHalfBrighter are
// built around a threshold of 5, so changing this value means changing them too.
constexpr float kThreshold = 5.0f;

// Takes width first, while the cv::Mat constructor takes rows first. Every channel gets the same
// value, so the per-sample difference of two fills is simply the difference of their values.
cv::Mat Filled(int width, int height, int type, double value) {
    return cv::Mat(height, width, type, cv::Scalar::all(value));
}

// An empty cv::Mat stands for a missing frame. The name becomes part of the test name, so it must
// be unique and hold only letters, digits or underscores.
struct SceneCase {
    const char* name;
    cv::Mat previous;
    cv::Mat current;
    bool changed;
};

class SceneChangeTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneChangeTest, ComparesTheMeanAbsoluteDifferencePerSample) {
    const SceneCase& c = GetParam();
    EXPECT_EQ(IsSceneChanged(c.previous, c.current, kThreshold), c.changed);
    // Any mix of host and device frames.
    EXPECT_EQ(IsSceneChanged(c.previous.getUMat(cv::ACCESS_READ), c.current, kThreshold), c.changed);
    // The UMat temporaries end with the statement, before the case's matrices that they borrow
    // their pixels from.
    EXPECT_EQ(IsSceneChanged(c.previous, c.current.getUMat(cv::ACCESS_READ), kThreshold), c.changed);
    EXPECT_EQ(IsSceneChanged(c.previous.getUMat(cv::ACCESS_READ), c.current.getUMat(cv::ACCESS_READ), kThreshold),
              c.changed);
}

// Half the samples differ by 10, the others not at all: a mean of exactly 5.
cv::Mat HalfBrighter(int width, int height, double base) {
    cv::Mat frame = Filled(width, height, CV_8UC3, base);
    // The sub-matrix shares its pixels with frame, so setTo changes frame itself. The height must
    // be even for an exact half: 64 x 48 x 3 has 9216 samples, 4608 of them differ by 10, and
    // 46080 / 9216 = 5.
    frame(cv::Rect(0, 0, width, height / 2)).setTo(cv::Scalar::all(base + 10));
    return frame;
}

// One sample more than a mean of 5.
cv::Mat JustOverHalfBrighter(int width, int height, double base) {
    cv::Mat frame = HalfBrighter(width, height, base);
    // The last pixel lies in the untouched lower half, so this adds a fresh 10: 46090 / 9216 is
    // about 5.001. At 3840 x 2160 the excess is only about 0.0000004, which the comparison must
    // not round away.
    frame.at<cv::Vec3b>(height - 1, width - 1)[0] = static_cast<uchar>(base + 10);
    return frame;
}

// MeanSixDarker needs the absolute value, as its signed difference is -6. FourChannels shows that
// the mean is per sample and not per pixel: four channels that differ by 5 give 5, not 20.
INSTANTIATE_TEST_SUITE_P(
    Frames, SceneChangeTest,
    ::testing::Values(SceneCase{"NoPreviousFrame", cv::Mat(), Filled(64, 48, CV_8UC3, 0), true},
                      SceneCase{"EmptyFrame", Filled(64, 48, CV_8UC3, 0), cv::Mat(), true},
                      SceneCase{"Same", Filled(64, 48, CV_8UC3, 90), Filled(64, 48, CV_8UC3, 90), false},
                      SceneCase{"OtherWidth", Filled(64, 48, CV_8UC3, 90), Filled(65, 48, CV_8UC3, 90), true},
                      SceneCase{"OtherHeight", Filled(64, 48, CV_8UC3, 90), Filled(64, 47, CV_8UC3, 90), true},
                      SceneCase{"MeanFour", Filled(64, 48, CV_8UC3, 90), Filled(64, 48, CV_8UC3, 94), false},
                      SceneCase{"MeanExactlyFive", Filled(64, 48, CV_8UC3, 90), HalfBrighter(64, 48, 90), false},
                      SceneCase{"MeanJustOverFive", Filled(64, 48, CV_8UC3, 90), JustOverHalfBrighter(64, 48, 90),
                                true},
                      SceneCase{"MeanSixDarker", Filled(64, 48, CV_8UC3, 90), Filled(64, 48, CV_8UC3, 84), true},
                      SceneCase{"GreyFrames", Filled(64, 48, CV_8UC1, 90), Filled(64, 48, CV_8UC1, 96), true},
                      SceneCase{"FourChannels", Filled(64, 48, CV_8UC4, 90), Filled(64, 48, CV_8UC4, 95), false},
                      // Cannot be compared sample by sample: the detector has to look again.
                      SceneCase{"OtherChannelCount", Filled(64, 48, CV_8UC3, 90), Filled(64, 48, CV_8UC4, 90), true},
                      SceneCase{"OtherDepth", Filled(64, 48, CV_8UC3, 90), Filled(64, 48, CV_32FC3, 90), true}),
    [](const auto& info) { return std::string(info.param.name); });

// The total of absolute differences of 4K frames exceeds the 32-bit range.
TEST(SceneChangeUltraHd, LargeDifferencesDoNotOverflow) {
    const cv::Mat black = Filled(3840, 2160, CV_8UC3, 0);
    // 24,883,200 samples times 255 make 6,345,216,000. Wrapped to 32 bits that leaves
    // 2,050,248,704, a mean of about 82 that still passes 5, so it takes the 254.5 check below to
    // expose a wrapped total.
    EXPECT_TRUE(IsSceneChanged(black, Filled(3840, 2160, CV_8UC3, 255), kThreshold));
    EXPECT_TRUE(IsSceneChanged(Filled(3840, 2160, CV_8UC3, 200), black, kThreshold));
    EXPECT_FALSE(IsSceneChanged(black, HalfBrighter(3840, 2160, 0), kThreshold));
    EXPECT_TRUE(IsSceneChanged(black, JustOverHalfBrighter(3840, 2160, 0), kThreshold));
    // A threshold that only the largest differences pass.
    EXPECT_TRUE(IsSceneChanged(black, Filled(3840, 2160, CV_8UC3, 255), 254.5f));
    // The mean is exactly 255 here, and a mean equal to the threshold is no change.
    EXPECT_FALSE(IsSceneChanged(black, Filled(3840, 2160, CV_8UC3, 255), 255.f));
}

} // namespace
} // namespace faceda_test
