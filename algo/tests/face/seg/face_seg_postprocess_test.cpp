// The mask from the network output: clamped to [0, 1], scaled to 0..255, resized to
// the frame, the same through cv::Mat and cv::UMat and with or without OpenCL.
#include "seg_test_support.h"

#include "face/seg/face_seg_postprocess.h"

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace faceseg_test {
namespace {

using ::testing::ElementsAre;

// cv::Size takes the width first, so the plane is 178 wide and 218 high, and both fillers below
// index it row by row.
const cv::Size kOutSize(kNetWidth, kNetHeight);

// A constant plane stays constant through any resize, so what comes out depends on the clamping
// and scaling alone.
std::vector<float> Uniform(float value) {
    return std::vector<float>(static_cast<size_t>(kOutSize.area()), value);
}

// Values from below 0 to above 1, different along both axes.
std::vector<float> Ramp() {
    std::vector<float> values(static_cast<size_t>(kOutSize.area()));
    // On row 0 the values run from -0.5 at x = 0 to -0.5 + 2 * 177 / 178 = 1.49 at x = 177. The
    // sine moves a row by at most 0.3, so the first column stays at or below -0.2 and the last
    // above 1.18, and both ends clamp on every row.
    for (int y = 0; y < kOutSize.height; ++y)
        for (int x = 0; x < kOutSize.width; ++x)
            values[static_cast<size_t>(y * kOutSize.width + x)] =
                -0.5f + 2.f * static_cast<float>(x) / kOutSize.width + 0.3f * std::sin(static_cast<float>(y) / 9.f);
    return values;
}

// EXPECT is used since gtest's ASSERT macros need a function returning void. After a failed call
// the mask is returned as it is, and the callers' type and size checks run on it.
cv::Mat MatMask(const cv::Mat& src, const std::vector<float>& out, bool openCL) {
    cv::Mat mask;
    EXPECT_TRUE(BasePostProcess(src, kOutSize, out.data(), openCL, mask));
    return mask;
}

cv::Mat UMatMask(const cv::Mat& src, const std::vector<float>& out, bool openCL) {
    cv::UMat mask;
    EXPECT_TRUE(BasePostProcess(src.getUMat(cv::ACCESS_READ), kOutSize, out.data(), openCL, mask));
    // getMat only maps the storage of the local UMat. The clone gives the caller pixels that don't
    // depend on that mapping.
    return mask.getMat(cv::ACCESS_READ).clone();
}

struct ClampCase {
    float value;
    int mask;
};

// gtest finds this by argument-dependent lookup and prints "0.5 -> 128" for a failing case;
// without it the parameter would show as raw bytes.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.value << " -> " << c.mask;
}

class SegClampTest : public algo_test::LoggedTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SegClampTest, EveryFormGivesTheClampedScaledValue) {
    const std::vector<float> out = Uniform(GetParam().value);
    const cv::Mat src(90, 160, CV_8UC3, cv::Scalar::all(7));
    for (const bool openCL : {false, true}) {
        SCOPED_TRACE(openCL ? "OpenCL" : "host");
        for (const cv::Mat& mask : {MatMask(src, out, openCL), UMatMask(src, out, openCL)}) {
            ASSERT_EQ(mask.type(), CV_8UC1);
            ASSERT_EQ(mask.size(), src.size());
            // If the smallest and the largest pixel both equal the expected value, every pixel
            // does.
            double low = 0, high = 0;
            cv::minMaxLoc(mask, &low, &high);
            EXPECT_EQ(low, GetParam().mask);
            EXPECT_EQ(high, GetParam().mask);
        }
    }
}

// 0.5 * 255 = 127.5 becomes 128 and 0.999 * 255 = 254.7 becomes 255, so cutting the fraction off
// would fail here. The values beyond 0 and 1 must end at exactly 0 and 255.
INSTANTIATE_TEST_SUITE_P(Values, SegClampTest,
                         ::testing::Values(ClampCase{-3.f, 0}, ClampCase{-0.01f, 0}, ClampCase{0.f, 0},
                                           ClampCase{0.5f, 128}, ClampCase{0.2f, 51}, ClampCase{0.999f, 255},
                                           ClampCase{1.f, 255}, ClampCase{1.01f, 255}, ClampCase{40.f, 255}));

class SegMaskSizeTest : public algo_test::LoggedTest, public ::testing::WithParamInterface<cv::Size> {};

// Whatever the frame's size, the mask has it; the four forms agree on every pixel.
TEST_P(SegMaskSizeTest, MaskHasTheFrameSizeAndEveryFormAgrees) {
    const cv::Size size = GetParam();
    const cv::Mat src(size, CV_8UC3, cv::Scalar::all(0));
    const std::vector<float> out = Ramp();

    const cv::Mat reference = MatMask(src, out, false);
    ASSERT_EQ(reference.size(), size);
    ASSERT_EQ(reference.type(), CV_8UC1);
    for (const cv::Mat& other : {MatMask(src, out, true), UMatMask(src, out, false), UMatMask(src, out, true)}) {
        // Must hold before the subtraction below, which throws on matrices of different sizes.
        ASSERT_EQ(other.size(), size);
        double diff = 0;
        // OpenCV evaluates the abs of a difference as absdiff, so 3 against 5 counts as 2 and
        // isn't first saturated to 0.
        cv::minMaxLoc(cv::abs(other - reference), nullptr, &diff);
        // OpenCL kernels may round an interpolated value the other way.
        EXPECT_LE(diff, 1.0);
    }
    // The ramp runs along the width: dark on the left, bright on the right (a frame
    // only a few pixels wide samples the ramp's inner part alone).
    if (size.width < 16)
        return;
    EXPECT_EQ(reference.at<uint8_t>(size.height / 2, 0), 0);
    EXPECT_EQ(reference.at<uint8_t>(size.height / 2, size.width - 1), 255);
}

INSTANTIATE_TEST_SUITE_P(Frames, SegMaskSizeTest,
                         ::testing::Values(cv::Size(1280, 720), cv::Size(1920, 1080), cv::Size(178, 218),
                                           cv::Size(97, 61), cv::Size(1, 1), cv::Size(3, 500)),
                         [](const ::testing::TestParamInfo<cv::Size>& info) {
                             // Gives names such as 1280x720; gtest allows only letters, digits and
                             // underscores in them.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

using SegPostProcessRefusalTest = algo_test::LoggedTest;

TEST_F(SegPostProcessRefusalTest, EmptySourceIsRefusedAndTheDestinationKept) {
    const std::vector<float> out = Uniform(1.f);
    // The nines show whether a refused call wrote to its destination; the UMat below starts empty
    // and must stay so.
    cv::Mat mask(4, 4, CV_8UC1, cv::Scalar::all(9));
    EXPECT_FALSE(BasePostProcess(cv::Mat(), kOutSize, out.data(), false, mask));
    cv::UMat umask;
    EXPECT_FALSE(BasePostProcess(cv::UMat(), kOutSize, out.data(), true, umask));

    EXPECT_EQ(mask.at<uint8_t>(0, 0), 9);
    EXPECT_TRUE(umask.empty());
    // ElementsAre also rules out further entries: one error for each form, none from later steps.
    EXPECT_THAT(Logged(), ElementsAre(Error("BasePostProcess", "srcImage is empty."),
                                      Error("BasePostProcess", "srcImage is empty.")));
}

TEST_F(SegPostProcessRefusalTest, MissingOutputIsRefused) {
    const cv::Mat src(10, 10, CV_8UC3, cv::Scalar::all(0));
    const std::vector<float> out = Uniform(1.f);
    cv::Mat mask;
    EXPECT_FALSE(BasePostProcess(src, kOutSize, nullptr, false, mask));
    // A size without area is refused with the same message as a null pointer, even though the data
    // pointer is valid here.
    EXPECT_FALSE(BasePostProcess(src, cv::Size(0, 218), out.data(), false, mask));
    EXPECT_TRUE(mask.empty());
    EXPECT_THAT(Logged(), ElementsAre(Error("BasePostProcess", "outData is empty."),
                                      Error("BasePostProcess", "outData is empty.")));
}

} // namespace
} // namespace faceseg_test
