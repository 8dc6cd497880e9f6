/*
 * Runs BasePreProcess on frames of one flat colour and reads single blob pixels back, so scaling,
 * padding, channel order and normalisation show as known values at known positions. A case takes a
 * Settings, changes the fields it is about and hands it to Run, which picks the cv::Mat or the
 * cv::UMat form by the test parameter. The results land in m_blob and m_scale, which the checks
 * then read. Both keep their contents between calls within a test, and the refusal cases use that
 * to see what a failed call leaves behind.
 */
#include "../support/log_capture.h"
#include "infer/base_preprocess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <string>

namespace {

using algo_test::LogEntry;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kTag = "BasePreProcess";

// The defaults leave pixel values alone: BGR order, a stretch to 640 x 352, means of 0 and factors
// of 1. In the cases below colour type 2 swaps to RGB and 3 gives grey; scale type 2 puts the
// picture at the top left and 3 centres it.
struct Settings {
    int colorType = 1;
    int scaleType = 1;
    bool isScale255 = false;
    cv::Scalar means{0, 0, 0, 0};
    cv::Scalar stds{1, 1, 1, 0};
    cv::Size target{640, 352};
    std::string precision = "fp32";
};

// Every case runs on the cv::Mat form and on the cv::UMat form.
class BasePreProcessTest : public algo_test::LoggedTest, public testing::WithParamInterface<bool> {
protected:
    bool Run(const cv::Mat& image, const Settings& s) {
        if (GetParam())
            return BasePreProcess(image.getUMat(cv::ACCESS_READ), s.colorType, s.scaleType, s.isScale255, s.means,
                                  s.stds, s.target, 2, m_blob, m_scale, s.precision);
        return BasePreProcess(image, s.colorType, s.scaleType, s.isScale255, s.means, s.stds, s.target, 2, m_blob,
                              m_scale, s.precision);
    }

    // Channel c at (x, y) of the NCHW blob.
    float At(int c, int y, int x) const { return m_blob.at<float>(cv::Vec4i(0, c, y, x)); }

    // Takes the width first, while cv::Mat takes the rows first, hence the swap.
    static cv::Mat Frame(int width, int height, cv::Scalar bgr) { return cv::Mat(height, width, CV_8UC3, bgr); }

    cv::Mat m_blob;
    // -1 is no result of a successful run, so a field still holding it was not written.
    ScaleParam m_scale{-1, -1, -1, -1};
};

void ExpectScale(const ScaleParam& s, float sx, float sy, int padX, int padY) {
    EXPECT_NEAR(s.sx, sx, 1e-5);
    EXPECT_NEAR(s.sy, sy, 1e-5);
    EXPECT_EQ(s.padX, padX);
    EXPECT_EQ(s.padY, padY);
}

TEST_P(BasePreProcessTest, StretchFillsTheInput) {
    ASSERT_TRUE(Run(Frame(1280, 720, {10, 20, 30}), Settings{}));
    // Each axis has its own factor, 640 / 1280 and 352 / 720, so nothing is left to pad.
    ExpectScale(m_scale, 0.5f, 352.f / 720.f, 0, 0);
    ASSERT_EQ(m_blob.dims, 4);
    EXPECT_EQ(std::vector<int>(m_blob.size.p, m_blob.size.p + 4), (std::vector<int>{1, 3, 352, 640}));
    EXPECT_EQ(m_blob.type(), CV_32F);
    EXPECT_FLOAT_EQ(At(0, 0, 0), 10);
    EXPECT_FLOAT_EQ(At(2, 351, 639), 30);
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_P(BasePreProcessTest, CentredPictureIsPaddedOnBothSides) {
    Settings s;
    s.scaleType = 3;
    ASSERT_TRUE(Run(Frame(1280, 720, {10, 20, 30}), s));
    // The smaller of 0.5 and 0.48889 serves both axes. 1280 * 0.48889 = 625.8 is cut to 625, and
    // (640 - 625) / 2 = 7 in whole numbers, which leaves 8 columns on the right.
    ExpectScale(m_scale, 0.48889f, 0.48889f, 7, 0);
    // The picture is 625 x 352: columns 7 to 631.
    EXPECT_FLOAT_EQ(At(0, 100, 6), 0);
    EXPECT_FLOAT_EQ(At(0, 100, 7), 10);
    EXPECT_FLOAT_EQ(At(1, 351, 631), 20);
    EXPECT_FLOAT_EQ(At(1, 100, 632), 0);
}

TEST_P(BasePreProcessTest, TopLeftPictureIsPaddedRightAndBottom) {
    Settings s;
    s.scaleType = 2;
    ASSERT_TRUE(Run(Frame(1280, 720, {10, 20, 30}), s));
    ExpectScale(m_scale, 0.48889f, 0.48889f, 0, 0);
    EXPECT_FLOAT_EQ(At(0, 0, 0), 10);
    EXPECT_FLOAT_EQ(At(0, 351, 624), 10);
    EXPECT_FLOAT_EQ(At(0, 0, 625), 0);
    EXPECT_FLOAT_EQ(At(2, 351, 639), 0);

    // A tall frame leaves the padding at the bottom.
    ASSERT_TRUE(Run(Frame(720, 1280, {10, 20, 30}), s));
    ExpectScale(m_scale, 0.275f, 0.275f, 0, 0);
    // 352 / 1280 = 0.275 fills the height, and 720 * 0.275 = 198 columns, so 197 is the last one
    // of the picture.
    EXPECT_FLOAT_EQ(At(0, 351, 197), 10);
    EXPECT_FLOAT_EQ(At(0, 351, 198), 0);
}

TEST_P(BasePreProcessTest, ColourHandling) {
    Settings s;
    s.colorType = 2;
    ASSERT_TRUE(Run(Frame(64, 64, {10, 20, 30}), s));
    EXPECT_FLOAT_EQ(At(0, 5, 5), 30);
    EXPECT_FLOAT_EQ(At(2, 5, 5), 10);

    s.colorType = 3;
    ASSERT_TRUE(Run(Frame(64, 64, {10, 20, 30}), s));
    EXPECT_EQ(std::vector<int>(m_blob.size.p, m_blob.size.p + 4), (std::vector<int>{1, 1, 352, 640}));
    // The weighted sum is 1.14 + 11.74 + 8.97 = 21.85; the tolerance of 0.51 lets the grey value
    // be rounded to a whole number.
    EXPECT_NEAR(At(0, 5, 5), 0.114 * 10 + 0.587 * 20 + 0.299 * 30, 0.51);
}

TEST_P(BasePreProcessTest, ScaleByTwoFiftyFive) {
    Settings s;
    s.isScale255 = true;
    ASSERT_TRUE(Run(Frame(64, 64, {51, 102, 255}), s));
    EXPECT_NEAR(At(0, 1, 1), 0.2, 1e-6);
    EXPECT_NEAR(At(1, 1, 1), 0.4, 1e-6);
    EXPECT_NEAR(At(2, 1, 1), 1.0, 1e-6);
}

struct NormaliseCase {
    const char* name;
    cv::Scalar means;
    cv::Scalar stds;
    cv::Vec3f expected; // for a pixel of (200, 100, 50)
};

// Inherits Run and the parameter. A failed ASSERT in Check ends only that row of the table, so the
// remaining rows still run.
class BasePreProcessNormalise : public BasePreProcessTest {
protected:
    void Check(const NormaliseCase& c) {
        Settings s;
        s.means = c.means;
        s.stds = c.stds;
        ASSERT_TRUE(Run(Frame(64, 64, {200, 100, 50}), s)) << c.name;
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(At(ch, 3, 3), c.expected[ch], 1e-3) << c.name << " channel " << ch;
    }
};

TEST_P(BasePreProcessNormalise, MeansAndStdsApplyOnlyWhenNoneIsNeutral) {
    // Means are subtracted first, then stds multiply: (200 - 100) * 0.5 = 50. A single mean of 0
    // turns the subtraction off for all channels, and a single std of 1 does the same for the
    // multiplication, as in {1, 2, 2}, where 100 stays 100. The fourth entry of the scalars
    // doesn't count: it is 0 in every row.
    const NormaliseCase cases[] = {
        {"MeansSubtracted", {104, 117, 123, 0}, {1, 1, 1, 0}, {96, -17, -73}},
        {"AZeroMeanSkipsAll", {0, 0.5, 0.5, 0}, {1, 1, 1, 0}, {200, 100, 50}},
        {"StdsMultiply", {0, 0, 0, 0}, {0.5, 2, 4, 0}, {100, 200, 200}},
        {"AUnitStdSkipsAll", {0, 0, 0, 0}, {1, 2, 2, 0}, {200, 100, 50}},
        {"MeansThenStds", {100, 50, 25, 0}, {0.5, 2, 4, 0}, {50, 100, 100}},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST_P(BasePreProcessTest, HalfPrecisionKeepsAnImage) {
    Settings s;
    s.precision = "fp16";
    s.isScale255 = true;
    s.means = {0.485, 0.456, 0.406, 0};
    s.stds = {4.3668, 4.4643, 4.4444, 0};
    ASSERT_TRUE(Run(Frame(1280, 720, {255, 0, 128}), s));
    EXPECT_EQ(m_blob.dims, 2);
    EXPECT_EQ(m_blob.size(), cv::Size(640, 352));
    EXPECT_EQ(m_blob.type(), CV_16FC3);
    // The half-precision result is a two-dimensional image with interleaved channels, so it is
    // read by row and column; At expects four dimensions and 32-bit floats.
    const cv::Vec<cv::float16_t, 3> pixel = m_blob.at<cv::Vec<cv::float16_t, 3>>(10, 10);
    // 255 is first scaled to 1.0, then (1.0 - 0.485) * 4.3668 = 2.249. Half floats near 2 lie
    // about 0.002 apart, hence the wider tolerance.
    EXPECT_NEAR(static_cast<float>(pixel[0]), (1.0 - 0.485) * 4.3668, 1e-2);
    EXPECT_NEAR(static_cast<float>(pixel[1]), (0.0 - 0.456) * 4.4643, 1e-2);

    // Another spelling is not refused: the call succeeds and gives the 32-bit blob.
    s.precision = "FP16"; // the name is compared exactly
    ASSERT_TRUE(Run(Frame(1280, 720, {255, 0, 128}), s));
    EXPECT_EQ(m_blob.dims, 4);
    EXPECT_EQ(m_blob.type(), CV_32F);
}

TEST_P(BasePreProcessTest, ThinFramesStillGiveAPicture) {
    Settings s;
    s.scaleType = 3;
    ASSERT_TRUE(Run(Frame(2000, 1, {10, 20, 30}), s));
    // One row scaled by 640 / 2000 = 0.32 would vanish, so the picture keeps at least one row. It
    // lands at (352 - 1) / 2 = 175, with padding above and below.
    ExpectScale(m_scale, 0.32f, 0.32f, 0, 175);
    EXPECT_FLOAT_EQ(At(0, 175, 320), 10);
    EXPECT_FLOAT_EQ(At(0, 174, 320), 0);

    s.scaleType = 2;
    // The same for the width: 352 / 5000 = 0.07 of a column is raised to one, and padding starts
    // at column 1.
    ASSERT_TRUE(Run(Frame(1, 5000, {10, 20, 30}), s));
    EXPECT_FLOAT_EQ(At(2, 100, 0), 30);
    EXPECT_FLOAT_EQ(At(2, 100, 1), 0);
}

struct RejectCase {
    const char* name;
    cv::Mat image;
    Settings settings;
    std::string message;
};

TEST_P(BasePreProcessTest, RejectsWhatDoesNotFit) {
    Settings bigScale;
    bigScale.scaleType = 4;
    Settings badColour;
    badColour.colorType = 5;
    Settings noWidth;
    noWidth.target = {0, 352};
    Settings negative;
    negative.target = {640, -1};
    const RejectCase cases[] = {
        {"Empty", cv::Mat(), Settings{}, "srcImage is empty."},
        {"Grey", cv::Mat(32, 32, CV_8UC1, cv::Scalar(1)), Settings{}, "srcImage is not 8-bit 3-channel."},
        {"FourChannels", cv::Mat(32, 32, CV_8UC4, cv::Scalar(1)), Settings{}, "srcImage is not 8-bit 3-channel."},
        {"Float", cv::Mat(32, 32, CV_32FC3, cv::Scalar(1)), Settings{}, "srcImage is not 8-bit 3-channel."},
        {"NoWidth", Frame(32, 32, {1, 1, 1}), noWidth, "Target size is invalid: 0x352."},
        {"NegativeHeight", Frame(32, 32, {1, 1, 1}), negative, "Target size is invalid: 640x-1."},
        {"ScaleType", Frame(32, 32, {1, 1, 1}), bigScale, "Scale type is not supported."},
        {"ColourType", Frame(32, 32, {1, 1, 1}), badColour, "Color type is not supported."},
    };
    for (const auto& c : cases) {
        algo_test::TestLog().clear();
        // A fresh marker for every row: its 2 x 2 size shows below that the refused call left the
        // blob alone. The log is cleared as well, so exactly one error must belong to this row.
        m_blob = cv::Mat(2, 2, CV_8UC1, cv::Scalar(7));
        EXPECT_FALSE(Run(c.image, c.settings)) << c.name;
        EXPECT_THAT(Logged(), ElementsAre(LogEntry{plog::error, kTag, c.message})) << c.name;
        EXPECT_EQ(m_blob.size(), cv::Size(2, 2)) << c.name << ": the blob is untouched";
    }
}

TEST_P(BasePreProcessTest, FailuresLeaveTheScaleParametersOfEarlierSteps) {
    cv::Mat empty;
    EXPECT_FALSE(Run(empty, Settings{}));
    // An empty frame is refused before any field is written.
    ExpectScale(m_scale, -1, -1, -1, -1);

    Settings s;
    s.scaleType = 9;
    EXPECT_FALSE(Run(Frame(32, 32, {1, 1, 1}), s));
    // With an unknown scale type the padding has already been set to 0, while the factors are
    // still untouched.
    ExpectScale(m_scale, -1, -1, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(MatAndUMat, BasePreProcessTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "UMat" : "Mat"; });
// A derived suite doesn't take over its base's instantiation; without this line the normalisation
// case would run on neither form.
INSTANTIATE_TEST_SUITE_P(MatAndUMat, BasePreProcessNormalise, testing::Bool(),
                         [](const auto& info) { return info.param ? "UMat" : "Mat"; });

} // namespace
