/*
 * Compares the picture adjustments with the same arithmetic done by plain OpenCV calls. The tests
 * take a small picture from fixture, send it through a new ImageControl in run, and build the
 * expected picture with perChannel or with OpenCV's blur and colour conversion. On the CPU the two
 * must agree to the last bit, which also pins down rounding, clipping and the order of the steps.
 * The OpenCL form is held to the CPU result within one level.
 */
#include "image_control.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace {

using tqlu::qlm::_FrameShareData;
using tqlu::qlm::ImageControl;
using tqlu::qlm::TransformSettings;

// Saturated, grey, dark and bright pixels, so clipping and the HSV round trip show.
cv::Mat fixture() {
    // Each call draws new random values, so a test must keep one picture for both the input and
    // the expectation. The three fixed pixels are set after randu, which would overwrite them.
    cv::Mat picture(8, 8, CV_8UC3);
    cv::randu(picture, cv::Scalar::all(0), cv::Scalar::all(256));
    picture.at<cv::Vec3b>(0, 0) = {255, 255, 255};
    picture.at<cv::Vec3b>(0, 1) = {0, 0, 0};
    picture.at<cv::Vec3b>(0, 2) = {10, 200, 250};
    return picture;
}

cv::Mat run(const cv::Mat& input, const TransformSettings& settings) {
    ImageControl control;
    _FrameShareData share;
    cv::Mat out;
    EXPECT_TRUE(control.process(input, out, settings, share));
    return out;
}

cv::Mat perChannel(const cv::Mat& input, double scale, cv::Scalar offset) {
    std::vector<cv::Mat> planes;
    cv::split(input, planes);
    // convertTo rounds and saturates to 0..255, so a bright channel stays at 255 instead of
    // wrapping round. The offsets are in the picture's channel order: blue, green, red, or H, S, V
    // for an HSV picture.
    for (int c = 0; c < 3; ++c)
        planes[c].convertTo(planes[c], -1, scale, offset[c]);
    cv::Mat merged;
    cv::merge(planes, merged);
    return merged;
}

TEST(ImageControlTest, EnabledOnlyUnderItsGroupAndAwayFromNeutral) {
    ImageControl control;
    _FrameShareData share;
    TransformSettings s;
    EXPECT_FALSE(control.isEnabled(s, share));
    // Off neutral by 0.0005, which still counts as neutral; 100.01 below does not.
    s.imageContrast = 100.0005f;
    EXPECT_FALSE(control.isEnabled(s, share));
    // The plus turns each lambda into a plain function pointer, giving the list one element type.
    for (auto change :
         {+[](TransformSettings& t) { t.imageBrightness = 200; },
          +[](TransformSettings& t) { t.imageContrast = 100.01f; },
          +[](TransformSettings& t) { t.imageSaturation = 0; }, +[](TransformSettings& t) { t.imageSharpness = 50; },
          +[](TransformSettings& t) { t.imageTemperature = 129; }}) {
        TransformSettings changed;
        change(changed);
        EXPECT_TRUE(control.isEnabled(changed, share));
        changed.imageControlStatus = 0;
        EXPECT_FALSE(control.isEnabled(changed, share));
    }
}

TEST(ImageControlTest, SingleAdjustmentsMatchTheirArithmetic) {
    const cv::Mat input = fixture();
    const auto with = [](void (*change)(TransformSettings&)) {
        TransformSettings s;
        change(s);
        return s;
    };
    // Brightness counts from 128, so 160 adds 32. Contrast is a percentage that multiplies without
    // a pivot: 50 halves each value. Temperature moves the channels by half its distance from 128,
    // cut towards zero: 129 and 127 change nothing, 130 takes 1 from blue and adds 1 to green and
    // red, and 0 does the reverse with 64.
    const struct {
        const char* name;
        TransformSettings settings;
        cv::Mat expected;
    } cases[] = {
        {"brightness 160", with([](TransformSettings& s) { s.imageBrightness = 160; }),
         perChannel(input, 1, cv::Scalar::all(32))},
        {"contrast 50", with([](TransformSettings& s) { s.imageContrast = 50; }),
         perChannel(input, 0.5, cv::Scalar::all(0))},
        {"contrast 200", with([](TransformSettings& s) { s.imageContrast = 200; }),
         perChannel(input, 2, cv::Scalar::all(0))},
        {"sharpness 0", with([](TransformSettings& s) { s.imageSharpness = 0; }), input},
        {"sharpness -5", with([](TransformSettings& s) { s.imageSharpness = -5; }), input},
        {"temperature 129", with([](TransformSettings& s) { s.imageTemperature = 129; }), input},
        {"temperature 127", with([](TransformSettings& s) { s.imageTemperature = 127; }), input},
        {"temperature 130", with([](TransformSettings& s) { s.imageTemperature = 130; }),
         perChannel(input, 1, cv::Scalar(-1, 1, 1))},
        {"temperature 0", with([](TransformSettings& s) { s.imageTemperature = 0; }),
         perChannel(input, 1, cv::Scalar(64, -64, -64))},
    };
    for (const auto& c : cases) {
        const cv::Mat out = run(input, c.settings);
        ASSERT_EQ(out.size(), input.size()) << c.name;
        EXPECT_EQ(cv::norm(out, c.expected, cv::NORM_INF), 0) << c.name;
    }
    // White plus 32 must stay white.
    EXPECT_EQ(run(input, cases[0].settings).at<cv::Vec3b>(0, 0), cv::Vec3b(255, 255, 255));
}

TEST(ImageControlTest, SharpnessAbove100UsesTheFullAmount) {
    const cv::Mat input = fixture();
    cv::Mat blurred, expected;
    cv::GaussianBlur(input, blurred, cv::Size(3, 3), 3.0, 3.0, cv::BORDER_REFLECT_101);
    cv::addWeighted(input, 11.0, blurred, -10.0, 0.0, expected);
    // The blur's weight is minus a tenth of the sharpness and the picture's is one more than its
    // size: 30 gives -3, 100 gives -10 and 11. From 100 up the weight stays at -10, so all three
    // values share one expected picture.
    for (int sharpness : {100, 101, 127}) {
        TransformSettings s;
        s.imageSharpness = sharpness;
        EXPECT_EQ(cv::norm(run(input, s), expected, cv::NORM_INF), 0) << sharpness;
    }
    EXPECT_DOUBLE_EQ(ImageControl::sharpnessWeight(30), -3.0);
}

TEST(ImageControlTest, SaturationGoesThroughHsvOnlyWhenChanged) {
    const cv::Mat input = fixture();
    TransformSettings s;
    s.imageBrightness = 130;
    // An exact match shows that the HSV conversion was skipped, as its 8-bit round trip loses
    // precision.
    EXPECT_EQ(cv::norm(run(input, s), perChannel(input, 1, cv::Scalar::all(2)), cv::NORM_INF), 0);

    s.imageSaturation = 100;
    cv::Mat hsv;
    cv::cvtColor(perChannel(input, 1, cv::Scalar::all(2)), hsv, cv::COLOR_BGR2HSV);
    cv::Mat expected;
    // Saturation also counts from 128, so 100 takes 28 from the S plane. It works on the picture
    // that already has the brightness added; the other order would clip and round differently.
    cv::cvtColor(perChannel(hsv, 1, cv::Scalar(0, -28, 0)), expected, cv::COLOR_HSV2BGR);
    EXPECT_EQ(cv::norm(run(input, s), expected, cv::NORM_INF), 0);
}

TEST(ImageControlTest, OpenCLFormGivesTheCpuResult) {
    const cv::Mat input = fixture();
    TransformSettings s;
    s.imageBrightness = 140;
    s.imageContrast = 120;
    s.imageSaturation = 150;
    s.imageSharpness = 40;
    s.imageTemperature = 150;
    s.sysInfo.bUseOpenCL = true;
    ImageControl control;
    _FrameShareData share;
    cv::UMat out;
    ASSERT_TRUE(control.process(input.getUMat(cv::ACCESS_READ), out, s, share));
    // A difference of one level allows for rounding that differs between the device and the CPU.
    EXPECT_LE(cv::norm(out.getMat(cv::ACCESS_READ), run(input, s), cv::NORM_INF), 1);
}

} // namespace
