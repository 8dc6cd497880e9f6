/*
 * Tests the cut that gives digital zoom, pan, tilt and the fit view. window works out the
 * rectangle from the frame size and the settings, an empty one meaning that there is nothing to
 * cut, and process copies that rectangle out. The last test runs the step inside a Transformer, to
 * show what a window larger than the frame does to the stream.
 */
#include "lutransforms/transformer.h"
#include "ptz.h"
#include "support/fake_transform.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using tqlu::qlm::_FrameShareData;
using tqlu::qlm::PTZ;
using tqlu::qlm::TransformSettings;

TransformSettings ptzSettings(float zoom, float pan = 0, float tilt = 0, unsigned fitWidth = 0,
                              unsigned fitHeight = 0) {
    TransformSettings settings;
    settings.autoSceneSwitch = false; // no face detection in these pipelines
    settings.zoomMultiple = zoom;
    settings.controlHorizontal = pan;
    settings.controlVertical = tilt;
    // The status follows the width alone, so a width without a height gives a fit view that is on
    // but incomplete.
    settings.fitViewStatus = fitWidth > 0;
    settings.fitViewWidth = fitWidth;
    settings.fitViewHeight = fitHeight;
    return settings;
}

// A frame whose every pixel tells its position, so a cut shows where it came from.
cv::Mat positionFrame(int width, int height) {
    // Two 16-bit channels, as columns up to 1279 do not fit in 8 bits.
    cv::Mat frame(height, width, CV_16UC2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.at<cv::Vec2w>(y, x) = cv::Vec2w(static_cast<ushort>(x), static_cast<ushort>(y));
    return frame;
}

TEST(PTZTest, EnabledByZoomOrACompleteFitView) {
    PTZ ptz;
    const _FrameShareData share;
    // A zoom within 0.0005 of 1 counts as none, while 1.002 is enough to enable the step.
    const struct {
        TransformSettings settings;
        bool enabled;
    } cases[] = {
        {ptzSettings(1.0f), false}, {ptzSettings(1.0005f), false},          {ptzSettings(1.002f), true},
        {ptzSettings(0.5f), true},  {ptzSettings(1, 0, 0, 960, 720), true}, {ptzSettings(1, 0, 0, 960, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ptz.isEnabled(c.settings, share), c.enabled) << c.settings.zoomMultiple;
    TransformSettings fitOffByGroup = ptzSettings(1, 0, 0, 960, 720);
    fitOffByGroup.resizeStatus = 0;
    EXPECT_FALSE(ptz.isEnabled(fitOffByGroup, share));
}

TEST(PTZTest, WindowFollowsZoomPanTiltAndFitView) {
    const cv::Size hd(1280, 720);
    // Zoom 2 leaves 640 x 360 of 1280 x 720, centred at (320, 180). A pan or tilt of 10 moves it
    // the whole way to an edge, 25 goes no further, and a positive tilt moves it up. Zoom 1.5
    // gives 853 x 480, and the left edge (1280 - 853) / 2 = 213.5 becomes 214. Zoom is held
    // between 1 and 5.
    const struct {
        const char* name;
        TransformSettings settings;
        cv::Rect window;
    } cases[] = {
        {"zoom 2, pan right", ptzSettings(2, 10), {640, 180, 640, 360}},
        {"zoom 2, pan left", ptzSettings(2, -10), {0, 180, 640, 360}},
        {"zoom 2, tilt up", ptzSettings(2, 0, 10), {320, 0, 640, 360}},
        {"zoom 2, tilt down", ptzSettings(2, 0, -10), {320, 360, 640, 360}},
        {"pan and tilt limited", ptzSettings(2, 25, -25), {640, 360, 640, 360}},
        {"zoom 1.5", ptzSettings(1.5f), {214, 120, 853, 480}},
        {"zoom 8 is 5", ptzSettings(8), {512, 288, 256, 144}},
        {"fit view", ptzSettings(1, 0, 0, 960, 720), {160, 0, 960, 720}},
        {"fit view, zoom 0.5 is 1", ptzSettings(0.5f, 0, 0, 960, 720), {160, 0, 960, 720}},
        {"fit view the frame size", ptzSettings(1, 0, 0, 1280, 720), {}},
        {"no zoom", ptzSettings(1), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PTZ::window(hd, c.settings), c.window) << c.name;
}

TEST(PTZTest, ProcessCutsADeepCopyOfTheWindow) {
    PTZ ptz;
    _FrameShareData share;
    const cv::Mat frame = positionFrame(1280, 720);
    for (bool umat : {false, true}) {
        SCOPED_TRACE(umat);
        cv::Mat out;
        if (umat) {
            cv::UMat umatOut;
            ASSERT_TRUE(ptz.process(frame.getUMat(cv::ACCESS_READ), umatOut, ptzSettings(2, 10), share));
            // Cloned because the mapped view depends on umatOut, which ends with this block.
            out = umatOut.getMat(cv::ACCESS_READ).clone();
        } else {
            ASSERT_TRUE(ptz.process(frame, out, ptzSettings(2, 10), share));
            EXPECT_FALSE(out.datastart >= frame.datastart && out.datastart < frame.dataend) << "not a view";
        }
        ASSERT_EQ(out.size(), cv::Size(640, 360));
        EXPECT_EQ(out.at<cv::Vec2w>(0, 0), cv::Vec2w(640, 180));
        // The last pixel of the cut is column 640 + 639 and row 180 + 359 of the frame.
        EXPECT_EQ(out.at<cv::Vec2w>(359, 639), cv::Vec2w(1279, 539));
    }
    cv::Mat untouched;
    // A fit view of the frame's own size leaves nothing to cut: process returns false and does not
    // touch the output.
    EXPECT_FALSE(ptz.process(frame, untouched, ptzSettings(1, 0, 0, 1280, 720), share));
    EXPECT_TRUE(untouched.empty());
}

class PTZPipelineTest : public lutransforms_test::LoggedTest {};

TEST_F(PTZPipelineTest, FitViewTallerThanTheFramePassesTheFrameWithOneWarning) {
    // 1000 rows cannot be cut from 720. The frame must come through unchanged, with one warning
    // for the three frames and no error.
    TransformSettings settings = ptzSettings(1, 0, 0, 960, 1000);
    tqlu::qlm::Transformer transformer;
    transformer.init(settings, false);
    _FrameShareData share;
    const cv::Mat frame = positionFrame(1280, 720);
    transformer.onStartStreaming(settings, share);
    cv::Mat out;
    for (int i = 0; i < 3; ++i) {
        transformer.onPreTransform(settings, share);
        transformer.transform(frame, out, settings, share);
        EXPECT_EQ(cv::norm(out, frame, cv::NORM_INF), 0);
    }
    EXPECT_TRUE(lutransforms_test::Messages(plog::error).empty());
    EXPECT_EQ(lutransforms_test::CountContaining("leaves the frame"), 1);

    // The refused window must not put the step out of action: a usable zoom works on the very next
    // frame.
    settings = ptzSettings(2);
    transformer.onPreTransform(settings, share);
    transformer.transform(frame, out, settings, share);
    EXPECT_EQ(out.size(), cv::Size(640, 360));
}

} // namespace
