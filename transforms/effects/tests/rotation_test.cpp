/*
 * Checks Rotation against OpenCV's own rotate, flip and resize on a picture whose quadrants differ
 * in colour. isEnabled() decides from the settings alone whether the transform is wanted, while
 * process() may still turn a frame down and return false. Half turns and mirrors keep the frame
 * size and must match exactly; quarter turns of a landscape frame are shrunk to its height and
 * centred between black bars. The fixture's log capture shows which cases warn and how often.
 */
#include "lutransforms/transformer.h"
#include "rotation.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace {

using tqlu::qlm::_FrameShareData;
using tqlu::qlm::Rotation;
using tqlu::qlm::TransformSettings;

// Four coloured quadrants with a marker, so turns and mirrors can be told apart.
cv::Mat quadrants(int width, int height) {
    // cv::Mat takes rows first, so the height comes before the width. The right and lower
    // quadrants use the remainder, such as width - width / 2, so an odd size leaves no pixel
    // unset.
    cv::Mat frame(height, width, CV_8UC3);
    frame(cv::Rect(0, 0, width / 2, height / 2)).setTo(cv::Scalar(255, 0, 0));
    frame(cv::Rect(width / 2, 0, width - width / 2, height / 2)).setTo(cv::Scalar(0, 255, 0));
    frame(cv::Rect(0, height / 2, width / 2, height - height / 2)).setTo(cv::Scalar(0, 0, 255));
    frame(cv::Rect(width / 2, height / 2, width - width / 2, height - height / 2)).setTo(cv::Scalar(255, 255, 255));
    // Painted last because it overwrites part of the first quadrant; the frame must be at least 4
    // wide and 3 high to hold it.
    frame(cv::Rect(1, 1, 3, 2)).setTo(cv::Scalar(9, 9, 9));
    return frame;
}

TransformSettings rotating(int rotate) {
    TransformSettings settings;
    settings.rotate = rotate;
    return settings;
}

class RotationTest : public lutransforms_test::LoggedTest {
protected:
    Rotation rotation;
    _FrameShareData share;
};

TEST_F(RotationTest, EnabledByTheSettingUnderItsGroup) {
    EXPECT_FALSE(rotation.isEnabled(rotating(0), share));
    EXPECT_TRUE(rotation.isEnabled(rotating(2), share));
    // 7 counts as enabled here although process() turns it down, as the mirror test below shows.
    EXPECT_TRUE(rotation.isEnabled(rotating(7), share));
    TransformSettings groupOff = rotating(2);
    groupOff.rotationStatus = 0;
    EXPECT_FALSE(rotation.isEnabled(groupOff, share));
}

TEST_F(RotationTest, HalfTurnAndMirrorsMatchTheReference) {
    const cv::Mat frame = quadrants(64, 36);
    // 1 is a half turn, 4 swaps top and bottom (flip code 0) and 5 swaps left and right (flip code
    // 1).
    const struct {
        int rotate;
        std::function<void(const cv::Mat&, cv::Mat&)> reference;
    } cases[] = {
        {1, [](const cv::Mat& in, cv::Mat& out) { cv::rotate(in, out, cv::ROTATE_180); }},
        {4, [](const cv::Mat& in, cv::Mat& out) { cv::flip(in, out, 0); }},
        {5, [](const cv::Mat& in, cv::Mat& out) { cv::flip(in, out, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotate);
        cv::Mat out, expected;
        ASSERT_TRUE(rotation.process(frame, out, rotating(c.rotate), share));
        c.reference(frame, expected);
        EXPECT_EQ(cv::norm(out, expected, cv::NORM_INF), 0);
    }
    // An unhandled value returns false and must leave the output untouched.
    cv::Mat out;
    EXPECT_FALSE(rotation.process(frame, out, rotating(7), share));
    EXPECT_TRUE(out.empty());
}

TEST_F(RotationTest, QuarterTurnIsFittedBetweenBlackBars) {
    // Turned, the frame is 720x1280. Fitting it into a height of 720 gives a width of 720 * 720 /
    // 1280 = 405, which leaves 1280 - 405 = 875 columns for the bars: 437 on the left and 438 on
    // the right.
    const cv::Mat frame = quadrants(1280, 720);
    for (const auto& [rotate, code] :
         {std::pair{2, cv::ROTATE_90_CLOCKWISE}, std::pair{3, cv::ROTATE_90_COUNTERCLOCKWISE}}) {
        SCOPED_TRACE(rotate);
        for (bool umat : {false, true}) {
            SCOPED_TRACE(umat);
            TransformSettings settings = rotating(rotate);
            cv::Mat out;
            if (umat) {
                settings.sysInfo.bUseOpenCL = true;
                settings.sysInfo.iCLDeviceID = 4;
                cv::UMat umatOut;
                ASSERT_TRUE(rotation.process(frame.getUMat(cv::ACCESS_READ), umatOut, settings, share));
                // The clone gives out its own pixels, since the mapped Mat depends on umatOut,
                // which ends with this block.
                out = umatOut.getMat(cv::ACCESS_READ).clone();
            } else {
                ASSERT_TRUE(rotation.process(frame, out, settings, share));
            }
            ASSERT_EQ(out.size(), frame.size());
            // countNonZero accepts one channel only, so reshape(1) lays the three colour channels
            // side by side.
            EXPECT_EQ(cv::countNonZero(out(cv::Rect(0, 0, 437, 720)).reshape(1)), 0) << "left bar";
            EXPECT_EQ(cv::countNonZero(out(cv::Rect(1280 - 438, 0, 438, 720)).reshape(1)), 0) << "right bar";
            cv::Mat turned, fitted;
            cv::rotate(frame, turned, code);
            cv::resize(turned, fitted, cv::Size(405, 720), 0, 0, cv::INTER_LINEAR);
            // One level of difference is allowed, as scaling through a UMat may round differently
            // from the Mat reference.
            EXPECT_LE(cv::norm(out(cv::Rect(437, 0, 405, 720)), fitted, cv::NORM_INF), 1);
        }
    }
    EXPECT_TRUE(lutransforms_test::Messages(plog::error).empty());
}

TEST_F(RotationTest, SquareFrameIsOnlyTurned) {
    // Width equals height, so the turned picture already fits: no scaling and no bars, hence an
    // exact match.
    const cv::Mat frame = quadrants(48, 48);
    cv::Mat out, expected;
    ASSERT_TRUE(rotation.process(frame, out, rotating(2), share));
    cv::rotate(frame, expected, cv::ROTATE_90_CLOCKWISE);
    EXPECT_EQ(cv::norm(out, expected, cv::NORM_INF), 0);
}

TEST_F(RotationTest, PortraitFramePassesWithOneWarning) {
    // 72 wide and 128 high. Each pass is refused, but the three together log one warning and no
    // error.
    const cv::Mat frame = quadrants(72, 128);
    for (int i = 0; i < 3; ++i) {
        cv::Mat out;
        EXPECT_FALSE(rotation.process(frame, out, rotating(3), share));
    }
    EXPECT_EQ(lutransforms_test::CountContaining("portrait frame (72,128) is not turned"), 1);
    EXPECT_TRUE(lutransforms_test::Messages(plog::error).empty());
}

TEST_F(RotationTest, SwitchChangesAreLoggedAtDebugLevel) {
    rotation.onSwitchChanged(true);
    rotation.onSwitchChanged(false);
    const auto entries = lutransforms_test::TestLog().all();
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].severity, plog::debug);
    EXPECT_EQ(entries[0].func, "tqlu::qlm::Rotation::onSwitchChanged");
    EXPECT_EQ(entries[0].message, "Turned On");
    EXPECT_EQ(entries[1].message, "Turned Off");
}

} // namespace
