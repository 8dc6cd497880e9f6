/*
 * Pins down how AutoCamera scores a frame and when it publishes the score. The static functions
 * scoreFrame and periodFramesFor are checked with worked numbers, and the fixture then drives
 * process frame by frame with a share record that lives across the calls. The first frame of a
 * stream only resets, so a period's frames are counted from the second one.
 */
#include "auto_camera.h"
#include "face_fixtures.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using tqlu::qlm::_FaceData;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::AutoCamera;
using tqlu::qlm::TransformSettings;

_FaceData faceAt(int x, int y, int width, int height, double pitch = 0, double yaw = 0, double roll = 0) {
    _FaceData face = face_fixtures::faceAt({x, y, width, height});
    face.pitch = pitch;
    face.yaw = yaw;
    face.roll = roll;
    return face;
}

// Setting a weight to 0 removes its term, so a case can look at one part of the score alone.
TransformSettings weights(float area, float centre, float pitch, float yaw, float roll) {
    TransformSettings s;
    s.autoCameraAreaWeight = area;
    s.autoCameraCenterWeight = centre;
    s.autoCameraPitchWeight = pitch;
    s.autoCameraYawWeight = yaw;
    s.autoCameraRollWeight = roll;
    return s;
}

// The shared face covers 20 * 50 of 10000 pixels, a tenth, and its centre is (50, 50). Yaw and
// roll fall off over 90 degrees: 45 gives 0.5 and a roll of -30 gives 2/3, whatever its sign.
// Pitch works the other way round, with 90 facing the camera and 0 scoring nothing. The last case
// adds a centre term of 1 per face and the better yaw once, so 2 + 1 = 3.
TEST(AutoCameraScore, WorkedExamplesAndSingleTerms) {
    const cv::Size picture(100, 100);
    const TransformSettings defaults;
    const struct {
        const char* name;
        std::vector<_FaceData> faces;
        TransformSettings settings;
        float expected;
    } cases[] = {
        {"centred face on a tenth of the picture, facing the camera", {faceAt(40, 25, 20, 50, 90)}, defaults, 7.8f},
        {"no face", {}, defaults, 0.f},
        {"no pose data: pitch 0, yaw and roll 1", {faceAt(40, 25, 20, 50)}, weights(0, 0, 1, 1, 1), 2.f},
        {"turned by 45 degrees", {faceAt(40, 25, 20, 50, 90, 45)}, weights(0, 0, 0, 1, 0), 0.5f},
        {"tilted by 30 degrees", {faceAt(40, 25, 20, 50, 90, 0, -30)}, weights(0, 0, 0, 0, 1), 2.f / 3.f},
        {"face in the corner", {faceAt(-10, -10, 20, 20)}, weights(0, 1, 0, 0, 0), 0.f},
        {"faces covering more than the picture",
         {faceAt(0, 0, 100, 100), faceAt(0, 0, 50, 50)},
         weights(1, 0, 0, 0, 0),
         1.f},
        {"two centred faces count the centre twice, the best angles once",
         {faceAt(40, 25, 20, 50, 90, 45), faceAt(40, 25, 20, 50, 90, 0)},
         weights(0, 1, 0, 1, 0),
         3.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(AutoCamera::scoreFrame(c.faces, picture, c.settings), c.expected, 1e-5) << c.name;
}

// The expected values follow 30 frames a second: 3 s at interval 1 is 90, and at interval 20 it is
// 4.5, which becomes 5. Intervals of 0 and below count as 1.
TEST(AutoCameraScore, PeriodInDetectionFrames) {
    const std::tuple<int, int, int> cases[] = {{3, 1, 90}, {3, 20, 5}, {1, 1, 30}, {3, 60, 2}, {3, 0, 90}, {3, -4, 90}};
    for (const auto& [period, interval, expected] : cases)
        EXPECT_EQ(AutoCamera::periodFramesFor(period, interval), expected) << period << " s at " << interval;
}

class AutoCameraTest : public lutransforms_test::LoggedTest {
protected:
    // One second at interval 1 makes a period of 30 detection frames.
    AutoCameraTest() {
        settings.autoCameraSwitch = true;
        settings.autoCameraPeriod = 1;
        share.faceInterval = 1;
    }
    void frame(bool detected, const std::vector<_FaceData>& faces) {
        share.facesUpdated = detected;
        share.framedFaces = faces;
        EXPECT_FALSE(camera.process(picture, out, settings, share));
    }

    AutoCamera camera;
    TransformSettings settings;
    _FrameShareData share;
    cv::Mat picture = cv::Mat::zeros(100, 100, CV_8UC3), out;
};

TEST_F(AutoCameraTest, ScoreIsPublishedWhenAPeriodCompletes) {
    // A leftover value shows that the reset really clears the score.
    share.autoCameraScore = 5;
    frame(true, {faceAt(40, 25, 20, 50, 90)});
    EXPECT_EQ(share.autoCameraScore, 0) << "the first frame only resets";
    for (int i = 0; i < 29; ++i) {
        frame(true, {faceAt(40, 25, 20, 50, 90)});
        frame(false, {}); // frames without a detection are not scored
    }
    EXPECT_EQ(share.autoCameraScore, 0);
    // The 30th scored frame completes the period; the 29 undetected ones in between did not count.
    frame(true, {faceAt(40, 25, 20, 50, 90)});
    EXPECT_NEAR(share.autoCameraScore, 7.8, 1e-5);
    for (int i = 0; i < 29; ++i)
        frame(true, {});
    EXPECT_NEAR(share.autoCameraScore, 7.8, 1e-5) << "kept until the next period completes";
    // This ends a period in which no frame had a face, so the average is 0.
    frame(true, {});
    EXPECT_EQ(share.autoCameraScore, 0);
    EXPECT_TRUE(out.empty());
    ASSERT_FALSE(share.debugItems.empty());
    EXPECT_EQ(share.debugItems.back().label, "AutoCameraScore");
    EXPECT_EQ(std::get<std::string>(share.debugItems.back().value), "0.000000");
}

TEST_F(AutoCameraTest, EndOfStreamStartsOver) {
    frame(true, {});
    // Thirty frames after the resetting one complete a period, so there is a score to lose.
    for (int i = 0; i < 30; ++i)
        frame(true, {faceAt(40, 25, 20, 50, 90)});
    ASSERT_GT(share.autoCameraScore, 7);
    camera.onEndStreaming();
    frame(true, {faceAt(40, 25, 20, 50, 90)});
    EXPECT_EQ(share.autoCameraScore, 0);
    share.faceInterval = 0; // never divides by zero
    frame(true, {});
}

} // namespace
