/*
 * Compares the table lookup on pictures with a simple formula, pixel by pixel, for the plain and
 * the Lab form and for CPU and OpenCL. The fixture fills the transform's table and blur plane
 * itself, so no start-up and no real tone curve is involved. Each test copies the picture, lets
 * the lookup change the copy in place, and works out the expected value from the untouched
 * original. The CPU result is checked first and then serves as the reference for OpenCL.
 */
#include "auto_scene/auto_scene.h"
#include "lighting_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

namespace {

using tqlu::qlm::AutoScene;

// A table whose entries tell level, blur and value apart.
uchar Entry(int level, int g, int v) {
    // The factors are odd, so a change of blur or value alone always changes the byte. Level 4,
    // blur 10, value 100 gives 700 + 30 + 116 = 846, and the low eight bits of that are 78.
    return static_cast<uchar>((v * 7 + g * 3 + level * 29) & 255);
}

// Holds a transform with a synthetic table and one random picture that the tests copy but never
// change.
class LaceLutTest : public lutransforms_test::LoggedTest {
protected:
    // The device is chosen before the blur plane is uploaded, since that copy may already be an
    // OpenCL call.
    void SetUp() override {
        LoggedTest::SetUp();
        openCL = lighting_test::SelectCpuOpenCL();
        for (int level = 0; level < AutoScene::kLevels; ++level)
            for (int g = 0; g < 256; ++g)
                for (int v = 0; v < 256; ++v)
                    scene.lut.ptr<uchar>()[level * AutoScene::kLevelStride + g * 256 + v] = Entry(level, g, v);
        // 13 columns: neither the rows nor the launch fit the 8 x 8 work groups.
        picture = lighting_test::RandomPicture({13, 11}, CV_8UC3, 1);
        // The blur plane has the picture's size, one byte per pixel. Both copies must hold the
        // same values, or the CPU and OpenCL results could not be compared.
        scene.blur = lighting_test::RandomPicture(picture.size(), CV_8UC1, 2);
        scene.blur.copyTo(scene.blurGpu);
    }

    // False means that the OpenCL half of a test has to be left out. With a device it prepares
    // both sets of kernels, because the tests call the lookup directly and nothing else here
    // prepares them; the result is that of the Lab kernels.
    bool withOpenCL() {
        if (!openCL)
            return false;
        scene.prepareLutKernel();
        return scene.prepareLabKernels();
    }

    AutoScene scene;
    cv::Mat picture;
    bool openCL = false;
};

TEST_F(LaceLutTest, OneLevelMapsEveryChannelThroughItsBlurRow) {
    cv::Mat cpu = picture.clone();
    // Equal levels with weights 1 and 0 switch the blending off, so every output byte is a single
    // table entry.
    scene.LACE_LUT(cpu, 1.0f, 0.0f, 4, 4);
    for (int y = 0; y < picture.rows; ++y)
        for (int x = 0; x < picture.cols; ++x)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(cpu.at<cv::Vec3b>(y, x)[k],
                          Entry(4, scene.blur.at<uchar>(y, x), picture.at<cv::Vec3b>(y, x)[k]))
                    << x << "," << y;
}

// Every channel of every pixel, fading either way between levels, and with weights whose
// products do not sum to whole numbers.
TEST_F(LaceLutTest, FadeTruncatesTheWeightedSumOnTheCpu) {
    const struct {
        int level, levelNext;
        float old, next;
    } cases[] = {{0, 12, 0.25f, 0.75f}, {12, 3, 0.6f, 0.4f}, {5, 6, 0.95f, 0.05f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        cv::Mat cpu = picture.clone();
        scene.LACE_LUT(cpu, c.old, c.next, c.level, c.levelNext);
        for (int y = 0; y < picture.rows; ++y)
            for (int x = 0; x < picture.cols; ++x)
                for (int k = 0; k < 3; ++k) {
                    // All three channels of a pixel share one blur value. The input is read from
                    // picture because cpu has already been overwritten.
                    const int g = scene.blur.at<uchar>(y, x), v = picture.at<cv::Vec3b>(y, x)[k];
                    // With level 5 at 0.95 and level 6 at 0.05, blur 0 and value 12 give entries
                    // 229 and 2: 217.55 + 0.1 = 217.65, stored as 217 and not 218.
                    ASSERT_EQ(cpu.at<cv::Vec3b>(y, x)[k],
                              static_cast<int>(Entry(c.level, g, v) * c.old + Entry(c.levelNext, g, v) * c.next))
                        << x << "," << y << " channel " << k;
                }
    }
}

TEST_F(LaceLutTest, OpenCLAgreesWithTheCpu) {
    if (!withOpenCL())
        GTEST_SKIP() << "no OpenCL device";
    // Without a fade both forms only copy table entries, so no difference is allowed; a fade may
    // differ by one.
    const struct {
        int level, levelNext;
        float old, next;
        int tolerance; // fades round on OpenCL and truncate on the CPU
    } cases[] = {{7, 7, 1.0f, 0.0f, 0}, {0, 12, 0.25f, 0.75f, 1}, {12, 3, 0.6f, 0.4f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        cv::Mat cpu = picture.clone();
        scene.LACE_LUT(cpu, c.old, c.next, c.level, c.levelNext);
        cv::UMat gpu = picture.getUMat(cv::ACCESS_READ).clone();
        scene.LACE_LUT(gpu, c.old, c.next, c.level, c.levelNext);
        ASSERT_EQ(gpu.size(), picture.size());
        // NORM_INF is the largest difference of any single channel, so one bad pixel is enough to
        // fail.
        EXPECT_LE(cv::norm(cpu, gpu.getMat(cv::ACCESS_READ), cv::NORM_INF), c.tolerance);
    }
}

// Colour sums saturate on both forms: a wrap would turn 254 + 3.7 into 1.
TEST_F(LaceLutTest, ColourShiftsSaturateOnBothForms) {
    // Three pixels: both limits, ordinary values, and neutral colour. The lightness of 90 must
    // come through unchanged in mode 0.
    cv::Mat lab(1, 3, CV_8UC3);
    lab.at<cv::Vec3b>(0, 0) = {90, 254, 1};
    lab.at<cv::Vec3b>(0, 1) = {90, 250, 100};
    lab.at<cv::Vec3b>(0, 2) = {90, 128, 128};
    const cv::Vec3b expected[] = {{90, 255, 0}, {90, 253, 97}, {90, 131, 125}};
    // With shifts of 3.7 and -2.2 the CPU cuts the sum: 250 + 3.7 gives 253 and 100 - 2.2 gives
    // 97, while 257.7 and -1.2 stop at 255 and 0.
    scene.shiftA = 3.7f;
    scene.shiftB = -2.2f;
    // The blur plane from SetUp is 13 x 11; it has to be replaced to match this 3 x 1 picture.
    scene.blur = cv::Mat::zeros(lab.size(), CV_8UC1);
    scene.blur.copyTo(scene.blurGpu);

    cv::Mat cpu = lab.clone();
    scene.LACE_LUT_Lab(cpu, 1.0f, 0.0f, 5, 5, 0);
    // CPU: b = int(128 - 2.2) = 125; OpenCL adds the truncated shift, -2.
    for (int x = 0; x < 2; ++x)
        EXPECT_EQ(cpu.at<cv::Vec3b>(0, x), expected[x]) << x;
    EXPECT_EQ(cpu.at<cv::Vec3b>(0, 2), cv::Vec3b(90, 131, 125));

    if (!withOpenCL())
        GTEST_SKIP() << "no OpenCL device";
    cv::UMat gpu = lab.getUMat(cv::ACCESS_READ).clone();
    scene.LACE_LUT_Lab(gpu, 1.0f, 0.0f, 5, 5, 0);
    const cv::Mat back = gpu.getMat(cv::ACCESS_READ);
    EXPECT_EQ(back.at<cv::Vec3b>(0, 0), cv::Vec3b(90, 255, 0));
    // OpenCL adds 3 and -2, so b becomes 98 here where the CPU has 97. Only the first pixel's
    // clamped values agree on both.
    EXPECT_EQ(back.at<cv::Vec3b>(0, 1), cv::Vec3b(90, 253, 98));
    EXPECT_EQ(back.at<cv::Vec3b>(0, 2), cv::Vec3b(90, 131, 126));
}

TEST_F(LaceLutTest, LabModesChangeOnlyTheirChannels) {
    // Whole-number shifts give the same sum whether the shift or the sum is truncated, which is
    // why the OpenCL comparison below can demand equality.
    scene.shiftA = 5.0f;
    scene.shiftB = -5.0f;
    const bool openCL = withOpenCL();
    // Mode 0 shifts the colour only, mode 1 shifts the colour and maps the lightness, mode 2 maps
    // the lightness only.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        cv::Mat cpu = picture.clone();
        scene.LACE_LUT_Lab(cpu, 1.0f, 0.0f, 9, 9, mode);
        for (int y = 0; y < picture.rows; ++y)
            for (int x = 0; x < picture.cols; ++x) {
                const cv::Vec3b in = picture.at<cv::Vec3b>(y, x), out = cpu.at<cv::Vec3b>(y, x);
                const uchar mapped = Entry(9, scene.blur.at<uchar>(y, x), in[0]);
                ASSERT_EQ(out[0], mode == 0 ? in[0] : mapped);
                ASSERT_EQ(out[1], mode == 2 ? in[1] : cv::saturate_cast<uchar>(in[1] + 5));
                ASSERT_EQ(out[2], mode == 2 ? in[2] : cv::saturate_cast<uchar>(in[2] - 5));
            }
        // The CPU checks count without a device too, so the round is cut short instead of the test
        // being skipped.
        if (!openCL)
            continue;
        cv::UMat gpu = picture.getUMat(cv::ACCESS_READ).clone();
        scene.LACE_LUT_Lab(gpu, 1.0f, 0.0f, 9, 9, mode);
        EXPECT_EQ(cv::norm(cpu, gpu.getMat(cv::ACCESS_READ), cv::NORM_INF), 0);
    }
}

TEST_F(LaceLutTest, LabFadeMapsOnlyTheLightness) {
    cv::Mat cpu = picture.clone();
    scene.LACE_LUT_Lab(cpu, 0.3f, 0.7f, 2, 10, 2);
    for (int y = 0; y < picture.rows; ++y)
        for (int x = 0; x < picture.cols; ++x) {
            const cv::Vec3b in = picture.at<cv::Vec3b>(y, x), out = cpu.at<cv::Vec3b>(y, x);
            const int g = scene.blur.at<uchar>(y, x);
            // Blur 0 and lightness 0 give entries 58 and 34, so 17.4 + 23.8 = 41.2 is stored as
            // 41.
            ASSERT_EQ(out[0], static_cast<int>(Entry(2, g, in[0]) * 0.3f + Entry(10, g, in[0]) * 0.7f))
                << x << "," << y;
            ASSERT_EQ(out[1], in[1]);
            ASSERT_EQ(out[2], in[2]);
        }
    if (!withOpenCL())
        GTEST_SKIP() << "no OpenCL device";
    cv::UMat gpu = picture.getUMat(cv::ACCESS_READ).clone();
    scene.LACE_LUT_Lab(gpu, 0.3f, 0.7f, 2, 10, 2);
    // One step of tolerance, because OpenCL rounds the faded lightness.
    EXPECT_LE(cv::norm(cpu, gpu.getMat(cv::ACCESS_READ), cv::NORM_INF), 1);
}

TEST_F(LaceLutTest, EmptyPictureIsReportedAndLeftAlone) {
    cv::Mat empty;
    scene.LACE_LUT(empty, 1.0f, 0.0f, 0, 0);
    scene.LACE_LUT_Lab(empty, 1.0f, 0.0f, 0, 0, 1);
    cv::UMat emptyGpu;
    scene.LACE_LUT(emptyGpu, 1.0f, 0.0f, 0, 0);
    EXPECT_TRUE(empty.empty());
    EXPECT_TRUE(emptyGpu.empty());
    // One message for each of the three calls; none of them may throw or allocate a picture.
    EXPECT_EQ(lutransforms_test::CountContaining("frame  is empty"), 3);
}

} // namespace
