/*
 * Checks AutoFraming from its static geometry up to whole streams. The first tests call retarget,
 * sizeFine, positionFine and fitCropWindow directly with fixed rectangles. The fixture then plays
 * frames through process on a clock it moves itself, so delays of several seconds need no waiting.
 * Its tests compare target, the window aimed at, with crop, the window used for the current frame,
 * which follows the target over several frames.
 */
#include "auto_framing.h"
#include "face_fixtures.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using tqlu::qlm::_FaceData;
using tqlu::qlm::_FrameShareData;
using tqlu::qlm::AutoFraming;
using tqlu::qlm::TransformSettings;

constexpr int64_t kFrameNanos = 1'000'000'000 / 30;

// The single landmark lies at a fixed offset from the face corner, with a half pixel in x, so a
// test can see that remapping keeps fractions.
_FaceData faceAt(const cv::Rect& r) {
    _FaceData face = face_fixtures::faceAt(r);
    face.landmarks = {{static_cast<float>(r.x) + 10.5f, static_cast<float>(r.y) + 20.f}};
    return face;
}

// The small windows are 544x306, the 16:9 of the picture, centred across on the face: 590 + 50 =
// 640 = 368 + 272. The face at the bottom right would put the window beyond the edges, so it is
// pushed back to x 1280 - 544 = 736 and y 720 - 306 = 414.
TEST(AutoFramingRetarget, WindowsKeepThePictureAspectAroundTheFace) {
    const cv::Size hd(1280, 720);
    const struct {
        const char* name;
        cv::Rect request;
        float aspect;
        int partOfBody;
        cv::Rect expected;
    } cases[] = {
        {"head and shoulders", {590, 200, 100, 120}, 1.f, 2, {368, 157, 544, 306}},
        {"upper body of a tall face keeps the picture", {590, 200, 100, 250}, 1.f, 1, {0, 0, 1280, 720}},
        {"upper body", {600, 300, 80, 100}, 1.f, 1, {368, 269, 544, 306}},
        {"head only", {600, 300, 100, 200}, 1.f, 3, {378, 254, 544, 306}},
        {"a wide face reaches higher", {600, 300, 200, 100}, 2.f, 2, {428, 128, 544, 306}},
        {"at the right and bottom edge", {1200, 650, 80, 60}, 1.f, 2, {736, 414, 544, 306}},
        {"zoom-out request", {0, 0, 1280, 720}, 1.f, 2, {0, 0, 1280, 720}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoFraming::retarget(c.request, c.aspect, c.partOfBody, hd), c.expected) << c.name;
}

TEST(AutoFramingChecks, SizeBoundsByFraming) {
    const cv::Rect target(0, 0, 1000, 400);
    const struct {
        cv::Rect face;
        int partOfBody;
        bool fine;
    } cases[] = {
        {{0, 0, 200, 200}, 2, true},                             // 10 %
        {{0, 0, 199, 200}, 2, false},                            // 9 %
        {{0, 0, 200, 510}, 2, true},                             // 25.5 % counts as 25
        {{0, 0, 200, 520}, 2, false},                            // 26 %
        {{0, 0, 200, 520}, 3, true},  {{0, 0, 10, 10}, 4, true}, // no bounds but 0 %
        {{0, 0, 100, 100}, 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutoFraming::sizeFine(c.face, target, c.partOfBody), c.fine) << c.face << " " << c.partOfBody;
    EXPECT_TRUE(AutoFraming::sizeFine({0, 0, 10, 10}, {0, 0, 400, 300}, 2)) << "small windows have no lower bound";
}

TEST(AutoFramingChecks, FaceCentreInTheMiddleAndTopInTheUpperThird) {
    const cv::Size hd(1280, 720);
    const cv::Rect target(300, 150, 600, 300); // thirds: x 500..700, y 250..350
    EXPECT_TRUE(AutoFraming::positionFine({550, 220, 100, 100}, target, hd));
    EXPECT_FALSE(AutoFraming::positionFine({550, 260, 100, 100}, target, hd)) << "top below the upper third";
    EXPECT_FALSE(AutoFraming::positionFine({350, 220, 100, 100}, target, hd)) << "centre left of the middle";
    // A window at the picture's left edge takes its left two thirds.
    EXPECT_TRUE(AutoFraming::positionFine({100, 220, 100, 100}, {0, 150, 600, 300}, hd));
}

class AutoFramingCrop : public lutransforms_test::LoggedTest {};

// The corrections run in a fixed order, size before position on each axis and x before y, and each
// warning prints the window as it stands at that moment. With {500,300,200,100}, x first becomes
// 640 - 200 = 440, so the second warning already shows 440 before y becomes 260. An empty window
// turns into the whole picture.
TEST_F(AutoFramingCrop, WindowsOutsideThePictureAreCorrectedWithAWarningEach) {
    const cv::Size picture(640, 360);
    const struct {
        cv::Rect window;
        cv::Rect fitted;
        std::vector<std::string> warnings;
    } cases[] = {
        {{10, 20, 300, 200}, {10, 20, 300, 200}, {}},
        {{0, 0, 0, 100},
         {0, 0, 640, 360},
         {"Wrong Cropping Box: source image info (h,w):(360,640),Crop Rect Info(x,y,w,h):(0,0,0,100)"}},
        {{-5, 10, 700, 100},
         {0, 10, 640, 100},
         {"Width out-of-bounds: source image info (h,w):(360,640),Crop Rect Info(x,y,w,h):(-5,10,700,100)",
          "X less than 0: source image info (h,w):(360,640),Crop Rect Info(x,y,w,h):(-5,10,640,100)"}},
        {{500, 300, 200, 100},
         {440, 260, 200, 100},
         {"X out-of-bounds: source image info (h,w):(360,640),Crop Rect Info(x,y,w,h):(500,300,200,100)",
          "Y out-of-bounds: source image info (h,w):(360,640),Crop Rect Info(x,y,w,h):(440,300,200,100)"}},
        {{0, -3, 100, 400},
         {0, 0, 100, 360},
         {"Height out-of-bounds: source image info (h,w):(360,640),Crop Rect Info(x,y,w,h):(0,-3,100,400)",
          "Y less than 0: source image info (h,w):(360,640),Crop Rect Info(x,y,w,h):(0,-3,100,360)"}},
    };
    for (const auto& c : cases) {
        // The log collects across cases, so it is emptied to leave only this window's warnings.
        lutransforms_test::TestLog().clear();
        EXPECT_EQ(AutoFraming::fitCropWindow(c.window, picture), c.fitted) << c.window;
        EXPECT_EQ(lutransforms_test::Messages(plog::warning), c.warnings) << c.window;
    }
}

class AutoFramingTest : public lutransforms_test::LoggedTest {
protected:
    AutoFramingTest() {
        settings.autoFrameSwitch = true;
        settings.autoFrameMultiPeople = false;
        share.faceInterval = 60;
    }
    // One frame, a frame interval later.
    bool step() {
        // The clock moves before process runs, so consecutive calls are never at the same instant.
        now += kFrameNanos;
        // Without this, the picture of an earlier frame could pass for the output of a frame that
        // wrote none.
        out.release();
        return framing.process(frame, out, settings, share);
    }
    void showFaces(std::initializer_list<cv::Rect> rects) {
        share.faces.clear();
        for (const cv::Rect& r : rects)
            share.faces.push_back(faceAt(r));
    }

    // Declared before framing, whose clock reads it, so it has its value by the time framing is
    // constructed.
    int64_t now = 1'000'000'000;
    AutoFraming framing{[this] { return now; }};
    TransformSettings settings;
    _FrameShareData share;
    cv::Mat frame = cv::Mat(720, 1280, CV_8UC3, cv::Scalar(1, 2, 3));
    cv::Mat out;
};

TEST_F(AutoFramingTest, FirstFaceJumpsToItsWindowAndRemapsTheFaces) {
    const cv::Rect head(590, 200, 100, 120);
    showFaces({head, {1100, 600, 100, 100}});
    EXPECT_FALSE(step()) << "the first frame only starts the frame meter";
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(step());
    // The first target is taken at once, without gliding from the full picture.
    EXPECT_EQ(framing.crop(), cv::Rect(368, 157, 544, 306));
    EXPECT_TRUE(framing.isEngaged());
    ASSERT_EQ(out.size(), cv::Size(544, 306));
    // at takes row before column, so this marks the window's top left corner, (368, 157) in the
    // frame.
    frame.at<cv::Vec3b>(157, 368) = {9, 9, 9};
    step();
    EXPECT_EQ(out.at<cv::Vec3b>(0, 0), cv::Vec3b(9, 9, 9)) << "the output is the window of this frame";

    ASSERT_EQ(share.framedFaces.size(), 1u) << "the face outside the window is dropped";
    const _FaceData& framed = share.framedFaces[0];
    // Window coordinates are frame coordinates minus the window's corner: 590 - 368 = 222 and 200
    // - 157 = 43. The landmark moves the same way, from (600.5, 220) to (232.5, 63).
    EXPECT_EQ(cv::Rect(framed.x, framed.y, framed.width, framed.height), cv::Rect(222, 43, 100, 120));
    EXPECT_EQ(framed.landmarks[0], cv::Point2f(232.5f, 63.f));
    EXPECT_EQ(share.faces[0].x, 590) << "the input-frame list stays";
}

TEST_F(AutoFramingTest, FaceLeavingTheWindowRetargetsAndTheWindowGlides) {
    showFaces({{590, 200, 100, 120}});
    step();
    step();
    const cv::Rect first = framing.target();
    showFaces({{80, 380, 100, 120}});
    int frames = 0;
    // The loop ends on the very frame that changes the target, so the checks below see the glide
    // just begun. The limit of 15 frames, half a second, keeps a window that never retargets from
    // looping forever.
    while (framing.target() == first && frames < 15) {
        step();
        ++frames;
    }
    ASSERT_NE(framing.target(), first);
    const cv::Rect second = framing.target();
    EXPECT_LT(framing.crop().x, first.x) << "moving";
    EXPECT_GT(framing.crop().x, second.x) << "not jumping";
    // Five seconds let the glide settle; the checks allow 2 pixels because the window need not
    // land exactly on the target.
    for (int i = 0; i < 150; ++i)
        step();
    EXPECT_LE(std::abs(framing.crop().x - framing.target().x), 2);
    EXPECT_LE(std::abs(framing.crop().y - framing.target().y), 2);
    EXPECT_EQ(out.size(), framing.crop().size());
}

TEST_F(AutoFramingTest, NoFaceForFiveSecondsZoomsOut) {
    showFaces({{590, 200, 100, 120}});
    step();
    step();
    ASSERT_TRUE(framing.isEngaged());
    showFaces({});
    for (int i = 0; i < 140; ++i) // 4.7 s
        step();
    EXPECT_EQ(framing.target(), cv::Rect(368, 157, 544, 306));
    // 140 frames are about 4.67 s and 152 about 5.07 s, so the five-second limit falls within
    // these twelve.
    for (int i = 0; i < 12; ++i)
        step();
    EXPECT_EQ(framing.target(), cv::Rect(0, 0, 1280, 720));
    for (int i = 0; i < 150; ++i)
        step();
    EXPECT_GE(framing.crop().width, 1278);
}

TEST_F(AutoFramingTest, BadSizeWaitsTwoSecondsBeforeRetargeting) {
    showFaces({{560, 190, 150, 170}}); // well framed by its first window
    step();
    step();
    const cv::Rect first = framing.target();
    // The face covers 150 * 170 of 544 * 306 pixels, about 15 %, which is inside the 10 to 25 %
    // allowed, so the 90 frames that follow must not move the target.
    ASSERT_EQ(first, cv::Rect(363, 147, 544, 306));
    for (int i = 0; i < 90; ++i)
        step();
    EXPECT_EQ(framing.target(), first);
    showFaces({{520, 170, 230, 260}}); // too large, still inside the window
    // The larger face covers about 36 % of the window. After 55 frames, 1.8 s, the wait is still
    // on; 40 more bring it to about 3.2 s, past the two seconds.
    for (int i = 0; i < 55; ++i)
        step();
    EXPECT_EQ(framing.target(), first);
    for (int i = 0; i < 40; ++i)
        step();
    EXPECT_NE(framing.target(), first);
}

TEST_F(AutoFramingTest, MultiPeopleSwitchChangesTheSelectionWithoutRetargeting) {
    settings.autoFrameMultiPeople = true;
    showFaces({{300, 200, 100, 120}, {800, 220, 90, 110}});
    step();
    step(); // targets the largest face; the multi-people setting is taken on the next frame
    const cv::Rect single = framing.target();
    EXPECT_EQ(single, AutoFraming::retarget({300, 200, 100, 120}, 1.f, 2, {1280, 720}));
    step();
    EXPECT_EQ(framing.target(), single);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_NE(framing.target(), single) << "both faces now leave the window";
    // The faces span x 300 to 890, so a window holding both is at least 590 wide.
    EXPECT_GE(framing.target().width, 590);
}

TEST_F(AutoFramingTest, SmallPicturesAndResetsPassUnchanged) {
    frame = cv::Mat(300, 640, CV_8UC3);
    showFaces({{100, 100, 50, 50}});
    EXPECT_FALSE(step());
    // A second false shows that the small picture itself is passed over, since the first could be
    // just the starting frame.
    EXPECT_FALSE(step());
    frame = cv::Mat(720, 1280, CV_8UC3);
    EXPECT_FALSE(step()) << "a new size resets the meter";
    EXPECT_TRUE(step());
    framing.onSwitchChanged(true);
    // Switching on drops the window and starts over, so the next frame again only prepares.
    EXPECT_FALSE(step());
    EXPECT_FALSE(framing.isEngaged());
}

} // namespace
