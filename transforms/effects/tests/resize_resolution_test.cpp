/*
 * Checks how ResizeResolution scales a processed picture back to the frame size held in the shared
 * frame data and moves the framed faces with it. The fixture supplies a 1280x720 frame; the tests
 * hand process() pictures of other sizes, then look at the output, the faces in the share and the
 * captured error lines. A false return means the frame was left alone, with the output still
 * empty.
 */
#include "face_fixtures.h"
#include "resize_resolution.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace {

using tqlu::qlm::_FaceData;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::ResizeResolution;
using tqlu::qlm::TransformSettings;

_FaceData faceAt(int x, int y, int width, int height) {
    return face_fixtures::faceAt({x, y, width, height});
}

class ResizeResolutionTest : public lutransforms_test::LoggedTest {
protected:
    ResizeResolutionTest() {
        share.frameWidth = 1280;
        share.frameHeight = 720;
        // The once-only state of the ratio warning is reached through a static call, so it
        // outlives a single ResizeResolution; rearming it keeps the logging test independent of
        // what ran before.
        ResizeResolution::rearmRatioWarning();
    }
    ResizeResolution resize;
    TransformSettings settings;
    _FrameShareData share;
};

TEST_F(ResizeResolutionTest, EnabledByFramingOrZoomUnlessFitView) {
    EXPECT_FALSE(resize.isEnabled(settings, share));
    // A zoom this close to 1 still counts as no zoom.
    settings.zoomMultiple = 1.0005f;
    EXPECT_FALSE(resize.isEnabled(settings, share));
    settings.zoomMultiple = 2;
    EXPECT_TRUE(resize.isEnabled(settings, share));
    // The zoom of 2 is still set here, so this shows that fit view overrides it.
    settings.fitViewStatus = true;
    settings.fitViewWidth = 960;
    settings.fitViewHeight = 720;
    EXPECT_FALSE(resize.isEnabled(settings, share));
    // Fresh settings drop both the zoom and the fit view, so autoFrameSwitch alone has to enable
    // the resize.
    settings = TransformSettings{};
    settings.autoFrameSwitch = true;
    EXPECT_TRUE(resize.isEnabled(settings, share));
}

TEST_F(ResizeResolutionTest, ZoomWindowIsScaledBackWithItsFaces) {
    // 640x360 to 1280x720 is a factor of 2 on both axes: the box (100,50,80,80) becomes
    // (200,100,160,160) and the landmark (120.5,60.25) becomes (241,120.5).
    cv::Mat window(360, 640, CV_8UC3, cv::Scalar(10, 20, 30));
    window(cv::Rect(0, 0, 320, 180)).setTo(cv::Scalar(200, 100, 50));
    _FaceData face = faceAt(100, 50, 80, 80);
    face.landmarks = {{120.5f, 60.25f}};
    face.faceMask = cv::Mat::zeros(360, 640, CV_8UC1);
    _FaceData edge = faceAt(600, 300, 100, 100); // its scaled right part leaves the frame
    share.framedFaces = {face, edge};
    share.faces = {face};
    cv::Mat out;
    ASSERT_TRUE(resize.process(window, out, settings, share));
    cv::Mat expected;
    cv::resize(window, expected, cv::Size(1280, 720), 0, 0, cv::INTER_LINEAR);
    EXPECT_EQ(cv::norm(out, expected, cv::NORM_INF), 0);

    const _FaceData& moved = share.framedFaces[0];
    EXPECT_EQ(cv::Rect(moved.x, moved.y, moved.width, moved.height), cv::Rect(200, 100, 160, 160));
    EXPECT_EQ(moved.landmarks, (std::vector<cv::Point2f>{{241.f, 120.5f}}));
    EXPECT_EQ(moved.faceMask.size(), cv::Size(1280, 720));
    EXPECT_TRUE(moved.faceMaskGpu.empty());
    const _FaceData& clipped = share.framedFaces[1];
    // The box is scaled but not cut: it runs from 1200 to 1400, past the frame width of 1280.
    EXPECT_EQ(cv::Rect(clipped.x, clipped.y, clipped.width, clipped.height), cv::Rect(1200, 600, 200, 200));
    EXPECT_TRUE(clipped.faceMask.empty());
    EXPECT_EQ(share.faces[0].x, 100) << "the input-frame list stays as it is";
    EXPECT_TRUE(lutransforms_test::Messages(plog::error).empty());
}

TEST_F(ResizeResolutionTest, OpenCLMasksAreScaledOnTheDevice) {
    settings.sysInfo.bUseOpenCL = true;
    _FaceData face = faceAt(10, 10, 20, 20);
    face.faceMask = cv::Mat::zeros(360, 640, CV_8UC1);
    face.faceMaskGpu = cv::UMat(360, 640, CV_8UC1, cv::Scalar(255));
    share.framedFaces = {face};
    cv::UMat window(360, 640, CV_8UC3, cv::Scalar::all(7)), out;
    ASSERT_TRUE(resize.process(window, out, settings, share));
    EXPECT_EQ(out.size(), cv::Size(1280, 720));
    EXPECT_EQ(share.framedFaces[0].faceMaskGpu.size(), cv::Size(1280, 720));
    // With OpenCL on, just the UMat mask follows the new size; the Mat mask keeps its 640x360.
    EXPECT_EQ(share.framedFaces[0].faceMask.size(), cv::Size(640, 360));
}

TEST_F(ResizeResolutionTest, LargerPicturesAndSkippedFramesPassUnchanged) {
    share.framedFaces = {faceAt(100, 50, 80, 80)};
    cv::Mat out;
    EXPECT_FALSE(resize.process(cv::Mat::zeros(1080, 1920, CV_8UC3), out, settings, share));
    // The next picture is smaller than the frame and would be scaled, so its false return comes
    // from this flag.
    share.skipResize = true;
    EXPECT_FALSE(resize.process(cv::Mat::zeros(360, 640, CV_8UC3), out, settings, share));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(share.framedFaces[0].x, 100);

    share = _FrameShareData{}; // frame size not set yet
    EXPECT_FALSE(resize.process(cv::Mat::zeros(360, 640, CV_8UC3), out, settings, share));
    EXPECT_TRUE(lutransforms_test::Messages(plog::error).empty());
}

TEST_F(ResizeResolutionTest, WrongAspectRatioIsLoggedOnceAndScaledAnyway) {
    cv::Mat out;
    // 640/480 is 1.33333 against 1280/720 = 1.77778. All three passes scale to the full frame, yet
    // they leave a single line.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(resize.process(cv::Mat::zeros(480, 640, CV_8UC3), out, settings, share));
    EXPECT_EQ(out.size(), cv::Size(1280, 720));
    EXPECT_EQ(lutransforms_test::Messages(plog::error),
              std::vector<std::string>{
                  "Ratio error, output Mat(w, h)==(640,480), ratio:1.33333; input Mat(w,h)=(1280,720), ratio:1.77778"});
}

} // namespace
